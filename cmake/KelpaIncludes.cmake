# Include folders that hold one folder of the project each, so that a
# target reaches the headers of exactly the libraries it links: an include
# names its folder from the project root ("framework/gdi/DC.h"), and it is
# found only through a library that gives that folder.
#
# kelpa_include_folder(TARGET target FOLDER folder [PRIVATE_TARGET target])
#
#   Gives TARGET (PUBLIC, or INTERFACE for an interface library) a folder of
#   links under the build folder in which the headers of FOLDER (a path
#   from the project root) are found as "FOLDER/Name.h". With
#   PRIVATE_TARGET, the private headers of FOLDER (*_p.h) are left out and
#   found through PRIVATE_TARGET's folder, and TARGET's own sources; without
#   it, FOLDER may hold no private header, and its subfolders are reached
#   too.
set(KELPA_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

function(kelpa_include_folder)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;FOLDER;PRIVATE_TARGET" "")
  if(NOT ARG_TARGET OR NOT ARG_FOLDER)
    message(FATAL_ERROR "kelpa_include_folder needs TARGET and FOLDER")
  endif()
  set(source ${PROJECT_SOURCE_DIR}/${ARG_FOLDER})
  string(MAKE_C_IDENTIFIER "${ARG_FOLDER}" id)
  set(public_root ${KELPA_INCLUDE_ROOT}/${id})
  set(private_root ${KELPA_INCLUDE_ROOT}/${id}_private)
  file(REMOVE_RECURSE ${public_root} ${private_root})

  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
  set(private_headers ${headers})
  list(FILTER private_headers INCLUDE REGEX "_p\\.h$")
  if(ARG_PRIVATE_TARGET)
    file(MAKE_DIRECTORY ${public_root}/${ARG_FOLDER}
      ${private_root}/${ARG_FOLDER})
    foreach(header IN LISTS headers)
      if(header IN_LIST private_headers)
        set(link ${private_root}/${ARG_FOLDER}/${header})
      else()
        set(link ${public_root}/${ARG_FOLDER}/${header})
      endif()
      file(CREATE_LINK ${source}/${header} ${link} SYMBOLIC)
    endforeach()
    target_include_directories(${ARG_PRIVATE_TARGET} INTERFACE ${private_root})
    # The library's own sources reach its private headers too.
    target_include_directories(${ARG_TARGET} PRIVATE ${private_root})
  else()
    if(private_headers)
      message(FATAL_ERROR
        "${ARG_FOLDER} has private headers (${private_headers}): "
        "kelpa_include_folder needs a PRIVATE_TARGET for them")
    endif()
    cmake_path(GET ARG_FOLDER PARENT_PATH parent)
    file(MAKE_DIRECTORY ${public_root}/${parent})
    file(CREATE_LINK ${source} ${public_root}/${ARG_FOLDER} SYMBOLIC)
  endif()

  get_target_property(type ${ARG_TARGET} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${ARG_TARGET} INTERFACE ${public_root})
  else()
    target_include_directories(${ARG_TARGET} PUBLIC ${public_root})
  endif()
endfunction()
