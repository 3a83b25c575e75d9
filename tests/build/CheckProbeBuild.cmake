# Configures the project afresh with GENERATOR in BUILD_DIR, builds the view
# probe alone there and runs it.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DGENERATOR=... -P CheckProbeBuild.cmake
file(REMOVE_RECURSE "${BUILD_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BUILD_DIR}"
          -G "${GENERATOR}" -DKELPA_BUILD_TESTS=ON
          -DKELPA_BUILD_BENCHMARKS=OFF
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring with ${GENERATOR} failed:\n${output}")
endif()
# As many jobs as the machine has cores: Make alone builds one file at a
# time, which made this the suite's slowest test by far.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(
  COMMAND ${CMAKE_COMMAND} --build "${BUILD_DIR}" --target view_probe
          --parallel ${cores}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building the probe with ${GENERATOR} failed:\n${output}")
endif()
execute_process(
  COMMAND "${BUILD_DIR}/tests/build/probe/view_probe"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "drawn")
  message(FATAL_ERROR "the probe built with ${GENERATOR} failed:\n${output}")
endif()
message(STATUS "the probe builds and draws with ${GENERATOR}")
file(REMOVE_RECURSE "${BUILD_DIR}")
