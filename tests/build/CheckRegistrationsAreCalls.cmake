# Hooks, resource modules and the window layer's calls are registered by
# calls that code makes, at start-up or as the object that needs them is
# made, never by a static initialiser: no source of the program, the
# framework or the build keeps the result of a registration in a variable.
# (The program's own resources are the executable's, as a resource section
# is, and are not searched for.)
#   cmake -DSOURCE_DIR=... -P CheckRegistrationsAreCalls.cmake
set(folders analysis cmake dialogs document files framework res shell tools
  view)
set(sources)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.cpp"
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cmake"
    "${SOURCE_DIR}/${folder}/*.in")
  list(APPEND sources ${found})
endforeach()
if(sources STREQUAL "")
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}")
endif()

set(registrations "AfxAddClassMessageHooks|AfxAddResourceModule|AddResourceModule|SetDocumentCalls|SetPrintPageCalls|RegisterGraphAdditions")
set(kept "=[ \t\r\n]*(afx::)?(${registrations})[ \t\r\n]*\\(")
set(failures "")
foreach(source IN LISTS sources)
  file(READ "${source}" text)
  string(REGEX MATCHALL "[^\n;{}]*${kept}" hits "${text}")
  foreach(hit IN LISTS hits)
    string(APPEND failures "\n  ${source}: ${hit}")
  endforeach()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "registrations kept by static initialisers:${failures}")
endif()

# And the calls are where the program is put together.
foreach(caller IN ITEMS shell/Kelpa.cpp tools/KelpaExportPictures.cpp)
  file(READ "${SOURCE_DIR}/${caller}" text)
  if(NOT text MATCHES "\n[ \t]+RegisterGraphAdditions\\(\\);")
    message(FATAL_ERROR "${caller} does not call RegisterGraphAdditions()")
  endif()
endforeach()
list(LENGTH sources count)
message(STATUS "${count} sources register nothing by a static initialiser")
