# kelpa_add_resources(TARGET name RC file.rc SYMBOL symbol [PROGRAM]
#                     [DEPENDS file...])
#
# Compiles a resource script into the standard binary .res format and makes
# an object library TARGET that defines its bytes as
#   extern "C" const unsigned char SYMBOL[];
#   extern "C" const std::size_t SYMBOLSize;
# Link TARGET where that symbol is used. With PROGRAM the bytes are the
# program's own resources and register themselves with the resource chain
# as the program starts: link TARGET into the program itself. The C++
# compiler's preprocessor resolves the script's #include and #define lines
# against the project root (headers it reads are tracked on their own);
# llvm-rc then reads plain resource statements, with file names relative
# to the script's folder.
# DEPENDS lists what the script reads by name, such as its images.
find_program(LLVM_RC NAMES llvm-rc llvm-rc-14 REQUIRED)
set(KELPA_EMBED_FILE ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(kelpa_add_resources)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "PROGRAM" "TARGET;RC;SYMBOL" "DEPENDS")
  if(NOT ARG_TARGET OR NOT ARG_RC OR NOT ARG_SYMBOL)
    message(FATAL_ERROR "kelpa_add_resources needs TARGET, RC and SYMBOL")
  endif()
  cmake_path(ABSOLUTE_PATH ARG_RC BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(GET ARG_RC PARENT_PATH rc_dir)
  cmake_path(GET ARG_RC STEM rc_name)

  set(out ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET})
  set(preprocessed ${out}/${rc_name}.rc.i)
  set(res ${out}/${rc_name}.res)
  set(cpp ${out}/${rc_name}Res.cpp)
  file(MAKE_DIRECTORY ${out})

  # The "--" keeps an input path such as /check/... from being read as
  # llvm-rc's /C option.
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${CMAKE_CXX_COMPILER} -E -P -x c -DRC_INVOKED
            -I${PROJECT_SOURCE_DIR} -MD -MF ${res}.d -MT ${res}
            ${ARG_RC} -o ${preprocessed}
    COMMAND ${LLVM_RC} /no-preprocess /C 65001 /I ${rc_dir}
            /FO ${res} -- ${preprocessed}
    DEPENDS ${ARG_RC} ${ARG_DEPENDS}
    DEPFILE ${res}.d
    COMMENT "Compiling resource script ${rc_name}.rc"
    VERBATIM)

  add_custom_command(
    OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${res} -DOUTPUT=${cpp}
            -DSYMBOL=${ARG_SYMBOL} -DPROGRAM=${ARG_PROGRAM}
            -P ${KELPA_EMBED_FILE}
    DEPENDS ${res} ${KELPA_EMBED_FILE}
    VERBATIM)

  # An object library, so that the bytes are in every program that links it.
  add_library(${ARG_TARGET} OBJECT ${cpp})
  target_link_libraries(${ARG_TARGET} PRIVATE kelpa_build_flags)
  if(ARG_PROGRAM)
    target_link_libraries(${ARG_TARGET} PRIVATE Kelpa::Resources)
  endif()
endfunction()
