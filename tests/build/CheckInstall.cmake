# cmake -DBUILD_DIR=... -DPREFIX=... -DGZIP=... -DREADELF=... -P CheckInstall.cmake
# Installs the build into an empty PREFIX and checks that every file a
# desktop installation needs is there, the manual pages compressed; and that
# a stripped install leaves no .comment section in a binary, as Debian's
# packages have none.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
  bin/kelpa
  bin/kelpa-export
  libexec/kelpa/kelpa-export-pictures.so
  share/applications/kelpa.desktop
  share/icons/hicolor/16x16/apps/kelpa.png
  share/icons/hicolor/32x32/apps/kelpa.png
  share/icons/hicolor/48x48/apps/kelpa.png
  share/icons/hicolor/64x64/apps/kelpa.png
  share/icons/hicolor/128x128/apps/kelpa.png
  share/icons/hicolor/256x256/apps/kelpa.png
  share/icons/hicolor/scalable/apps/kelpa.svg
  share/metainfo/example.kelpa.Kelpa.metainfo.xml
  share/man/man1/kelpa.1.gz
  share/man/man1/kelpa-export.1.gz
  share/bash-completion/completions/kelpa-export
  share/zsh/vendor-completions/_kelpa-export
  share/doc/kelpa/copyright
  share/doc/kelpa/changelog.gz)
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "cmake --install did not install ${path}")
  endif()
endforeach()
# The installed exporter runs on its own, without the build folder, and
# draws through the module it finds in its installed place.
execute_process(COMMAND ${PREFIX}/bin/kelpa-export --help
  RESULT_VARIABLE status OUTPUT_VARIABLE help)
if(NOT status EQUAL 0 OR NOT help MATCHES "^Usage: kelpa-export")
  message(FATAL_ERROR "the installed kelpa-export --help failed: ${status}")
endif()
execute_process(COMMAND ${PREFIX}/bin/kelpa-export ${PREFIX}/graph.png
  RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT EXISTS ${PREFIX}/graph.png)
  message(FATAL_ERROR "the installed kelpa-export drew no picture: ${error}")
endif()

# A compressed page starts with gzip's magic bytes and holds the page.
file(READ ${PREFIX}/share/man/man1/kelpa-export.1.gz magic LIMIT 2 HEX)
if(NOT magic STREQUAL "1f8b")
  message(FATAL_ERROR "kelpa-export.1.gz is not gzip data")
endif()
execute_process(COMMAND ${GZIP} -dc ${PREFIX}/share/man/man1/kelpa-export.1.gz
  OUTPUT_VARIABLE page)
if(NOT page MATCHES "\\.TH KELPA-EXPORT 1")
  message(FATAL_ERROR "kelpa-export.1.gz does not hold the manual page")
endif()
file(REMOVE_RECURSE ${PREFIX})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  --strip RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install --strip failed: ${status}")
endif()
foreach(binary bin/kelpa bin/kelpa-export libexec/kelpa/kelpa-export-pictures.so)
  execute_process(COMMAND ${READELF} -S -W ${PREFIX}/${binary}
    RESULT_VARIABLE status OUTPUT_VARIABLE sections)
  if(NOT status EQUAL 0 OR NOT sections MATCHES "\\.text")
    message(FATAL_ERROR "readelf cannot read ${binary}: ${status}")
  endif()
  if(sections MATCHES "\\.comment")
    message(FATAL_ERROR "the stripped ${binary} keeps its .comment section")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
