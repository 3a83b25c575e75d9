# cmake -DBUILD_DIR=... -DPREFIX=... -P CheckCompose.cmake
# Installs the build into an empty PREFIX and has AppStream compose the
# software centre's catalogue from it, as a distribution's tooling does:
# the metadata, the desktop entry and an icon of 64 px or more must agree.
# Exits with 77 (skipped) where the compose addon is not installed.
find_program(APPSTREAMCLI appstreamcli)
if(NOT APPSTREAMCLI OR NOT EXISTS /usr/libexec/appstreamcli-compose)
  message("appstreamcli compose is not installed (appstream-compose)")
  cmake_language(EXIT 77)
endif()
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}/usr
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} compose --no-color --origin=kelpa
    --prefix=/usr --result-root=${PREFIX}-catalogue ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${PREFIX} ${PREFIX}-catalogue)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli compose failed (${status}):\n${out}${err}")
endif()
