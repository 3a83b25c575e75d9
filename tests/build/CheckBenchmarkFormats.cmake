# cmake -DBENCH=... -DOUT=... -P CheckBenchmarkFormats.cmake
# Runs the shortest of bench_paint's benchmarks, the floor beside the
# engine at one tap, once for each output format the library offers, as a
# file and on standard output, and checks that each run ends well and
# carries the multiple of the floor.
set(filter "--benchmark_filter=BM_(Floor|ComputeResponse)/1(/|$)")
foreach(format console json csv)
  set(file ${OUT}/bench.${format})
  file(REMOVE ${file})
  execute_process(COMMAND ${BENCH} ${filter} --benchmark_min_time=0.001
      --benchmark_out=${file} --benchmark_out_format=${format}
      --benchmark_format=${format}
    RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "--benchmark_out_format=${format} failed (${status}): ${errors}")
  endif()
  file(READ ${file} written)
  foreach(text IN ITEMS written shown)
    if(NOT "${${text}}" MATCHES "x_floor" OR NOT "${${text}}" MATCHES "BM_ComputeResponse/1")
      message(FATAL_ERROR "${format} (${text}) lacks the runs or their multiple:\n${${text}}")
    endif()
  endforeach()
endforeach()
