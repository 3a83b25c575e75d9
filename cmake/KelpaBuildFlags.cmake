# kelpa_build_flags: what every target of ours is compiled and linked with,
# the warnings and, with KELPA_SANITIZE or KELPA_FUZZ, the sanitizers. Each target links it
# PRIVATE; link options still reach the programs through static libraries.
add_library(kelpa_build_flags INTERFACE)
# A switch over an enum that misses one of its values does not compile: a
# format added to analysis/ExportFormats.h, say, needs its encoder first.
target_compile_options(kelpa_build_flags INTERFACE -Wall -Wextra
  -Werror=switch)
# Position-independent code throughout, so that any of our libraries can go
# into a loadable module (the exporter's picture module).
set_property(TARGET kelpa_build_flags
  PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
if(KELPA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR
    "KELPA_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++-14")
endif()
if(KELPA_SANITIZE OR KELPA_FUZZ)
  set(kelpa_sanitizers address,undefined)
  if(KELPA_FUZZ)
    # The code the fuzz targets run is instrumented for libFuzzer's
    # coverage too; only the targets link libFuzzer itself.
    set(kelpa_sanitizers fuzzer-no-link,${kelpa_sanitizers})
  endif()
  target_compile_options(kelpa_build_flags INTERFACE
    -fsanitize=${kelpa_sanitizers} -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(kelpa_build_flags INTERFACE -fsanitize=address,undefined)
endif()
