# cmake -DEXPORTER=... -DSHELL=bash|zsh -DOUTPUT=... -P WriteCompletion.cmake
# Writes the exporter's completion script for SHELL, failing the build
# where the exporter fails.
execute_process(COMMAND ${EXPORTER} --completion ${SHELL}
  OUTPUT_FILE ${OUTPUT}.new RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.new)
  message(FATAL_ERROR "${EXPORTER} --completion ${SHELL} failed: ${status}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
