# Every path that a guide names exists: each `quoted` token with a slash
# (placeholders such as Dlg<Name>.h and the build folder aside) from the
# project root, each link target from the guide's own folder.
#   cmake -DSOURCE_DIR=... -DGUIDES="docs/ARCHITECTURE.md;..." -P CheckGuidePaths.cmake
set(missing "")
foreach(guide IN LISTS GUIDES)
  set(file ${SOURCE_DIR}/${guide})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${guide} does not exist")
  endif()
  file(READ ${file} text)
  cmake_path(GET file PARENT_PATH folder)
  set(count 0)

  string(REGEX MATCHALL "`[^`\n]+`" quoted "${text}")
  foreach(token IN LISTS quoted)
    string(REGEX REPLACE "^`(.*)`$" "\\1" path "${token}")
    if(NOT path MATCHES "^[A-Za-z0-9_.][A-Za-z0-9_./-]*/[A-Za-z0-9_./-]*$"
        OR path MATCHES "^build/")
      continue()
    endif()
    math(EXPR count "${count} + 1")
    if(NOT EXISTS ${SOURCE_DIR}/${path})
      string(APPEND missing "\n  ${guide}: ${path}")
    endif()
  endforeach()

  # A bracket in a list item would keep the items together.
  string(REPLACE "](" "@LINK@(" text "${text}")
  string(REGEX MATCHALL "@LINK@\\([^)#\n]+\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^@LINK@\\((.*)\\)$" "\\1" path "${link}")
    if(path MATCHES "^[a-z]+:")
      continue()  # an address, not a file
    endif()
    math(EXPR count "${count} + 1")
    if(NOT EXISTS ${folder}/${path})
      string(APPEND missing "\n  ${guide}: ${path}")
    endif()
  endforeach()

  if(count EQUAL 0)
    message(FATAL_ERROR "${guide} names no path: the check found nothing")
  endif()
  message(STATUS "${guide}: ${count} paths")
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "paths named that do not exist:${missing}")
endif()
