# kelpa_add_program(NAME name [SOURCES file...] [LIBS target...] [MODULE])
#
# An executable of the project, built with the project's flags, that links
# what LIBS names and nothing else: Kelpa::Program brings the class
# library's entry point (which runs theApp) and the program's resources,
# GTest::gtest_main GoogleTest's entry point. MODULE makes a module that a
# program loads while it runs instead.
function(kelpa_add_program)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "MODULE" "NAME" "SOURCES;LIBS")
  if(NOT ARG_NAME)
    message(FATAL_ERROR "kelpa_add_program needs a NAME")
  endif()
  if(ARG_MODULE)
    add_library(${ARG_NAME} MODULE ${ARG_SOURCES})
  else()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE kelpa_build_flags ${ARG_LIBS})
endfunction()
