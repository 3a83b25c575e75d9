# kelpa_add_program(NAME name [SOURCES file...] [LIBS target...]
#                   [ENTRY app|gtest|none]
#                   [WITHOUT_FRAMEWORK] [MODULE])
#
# An executable of the project. It links the framework together with the
# module resources the framework reads (the program's kelpa_resources) and
# its entry point:
#   app    the class library's main function, which runs theApp
#   gtest  GoogleTest's main function
#   none   the sources have their own main (the default)
# WITHOUT_FRAMEWORK makes a program that stands on LIBS alone. MODULE makes
# a module that a program loads while it runs, with no entry point.
function(kelpa_add_program)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "WITHOUT_FRAMEWORK;MODULE"
    "NAME;ENTRY" "SOURCES;LIBS")
  if(NOT ARG_NAME)
    message(FATAL_ERROR "kelpa_add_program needs a NAME")
  endif()
  if(NOT ARG_ENTRY)
    set(ARG_ENTRY none)
  endif()

  if(ARG_MODULE)
    if(NOT ARG_ENTRY STREQUAL "none")
      message(FATAL_ERROR "kelpa_add_program: a MODULE has no ENTRY")
    endif()
    add_library(${ARG_NAME} MODULE ${ARG_SOURCES})
  else()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE kelpa_build_flags ${ARG_LIBS})
  if(NOT ARG_WITHOUT_FRAMEWORK)
    target_link_libraries(${ARG_NAME} PRIVATE kelpa_framework kelpa_resources)
  endif()

  if(ARG_ENTRY STREQUAL "app")
    target_link_libraries(${ARG_NAME} PRIVATE kelpa_app_main)
  elseif(ARG_ENTRY STREQUAL "gtest")
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  elseif(NOT ARG_ENTRY STREQUAL "none")
    message(FATAL_ERROR "kelpa_add_program: unknown ENTRY ${ARG_ENTRY}")
  endif()
endfunction()
