# kelpa_build_flags: what every target of ours is compiled and linked with,
# the warnings and, with KELPA_SANITIZE, the sanitizers. Each target links it
# PRIVATE; link options still reach the programs through static libraries.
add_library(kelpa_build_flags INTERFACE)
target_compile_options(kelpa_build_flags INTERFACE -Wall -Wextra)
if(KELPA_SANITIZE)
  target_compile_options(kelpa_build_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(kelpa_build_flags INTERFACE -fsanitize=address,undefined)
endif()
