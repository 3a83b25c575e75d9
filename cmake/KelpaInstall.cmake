# Install rules for files that installed systems keep compressed: gzip at
# the highest level, without a file name or time stamp in the header, so
# that the same file always gives the same bytes (as Debian asks). Each file
# is compressed at build time by a target of its own, built by default.
#
# kelpa_install_man_page(PAGE file.N)
#   installs the manual page into share/man/manN.
# kelpa_install_compressed(FILE file DESTINATION dir)
#   installs file.gz into dir.
# kelpa_install_binary(TARGET target DESTINATION dir)
#   installs a program or a loadable module into dir. A stripped install
#   (cmake --install --strip, and cpack with CPACK_STRIP_FILES) also removes
#   the .comment and .note sections, as Debian's own packaging does: they
#   name only the compilers.
find_program(GZIP_PROGRAM gzip REQUIRED)
include(GNUInstallDirs)

# Sets ${out_var} to the compressed copy of source in the binary folder.
function(kelpa_compress source out_var)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(GET source FILENAME name)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP_PROGRAM} -9 -n -f ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "compressed_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  set(${out_var} ${copy}.gz PARENT_SCOPE)
endfunction()

function(kelpa_install_man_page)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "PAGE" "")
  if(NOT ARG_PAGE)
    message(FATAL_ERROR "kelpa_install_man_page needs a PAGE")
  endif()
  cmake_path(GET ARG_PAGE EXTENSION LAST_ONLY section)
  string(SUBSTRING "${section}" 1 -1 section)
  if(NOT section MATCHES "^[1-9]$")
    message(FATAL_ERROR "kelpa_install_man_page: ${ARG_PAGE} has no section")
  endif()
  kelpa_compress(${ARG_PAGE} compressed)
  install(FILES ${compressed}
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

function(kelpa_install_compressed)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "FILE;DESTINATION" "")
  if(NOT ARG_FILE OR NOT ARG_DESTINATION)
    message(FATAL_ERROR "kelpa_install_compressed needs FILE and DESTINATION")
  endif()
  kelpa_compress(${ARG_FILE} compressed)
  install(FILES ${compressed} DESTINATION ${ARG_DESTINATION})
endfunction()

function(kelpa_install_binary)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;DESTINATION" "")
  if(NOT ARG_TARGET OR NOT ARG_DESTINATION)
    message(FATAL_ERROR "kelpa_install_binary needs TARGET and DESTINATION")
  endif()
  install(TARGETS ${ARG_TARGET}
    RUNTIME DESTINATION ${ARG_DESTINATION}
    LIBRARY DESTINATION ${ARG_DESTINATION})
  set(installed
    "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ARG_DESTINATION}/$<TARGET_FILE_NAME:${ARG_TARGET}>")
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
        --remove-section=.comment --remove-section=.note \"${installed}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endfunction()
