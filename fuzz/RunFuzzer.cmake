# Runs a fuzzer for the tests of fuzz/CMakeLists.txt (cmake -P).
#   INPUTS set: run each file of that folder once (the kept regressions) and stop.
#   otherwise:  fuzz for $ENV{TESSALY_FUZZ_SECONDS} seconds (default 60) on the work corpus WORK,
#               seeded from SEEDS, with the dictionary DICT, writing failing inputs to FAILURES.
if(DEFINED INPUTS)
  file(GLOB inputs LIST_DIRECTORIES false "${INPUTS}/*")
  list(FILTER inputs EXCLUDE REGEX "/README[^/]*$")
  if(NOT inputs)
    message(STATUS "No kept inputs in ${INPUTS}")
    return()
  endif()
  execute_process(COMMAND "${FUZZER}" -runs=1 ${inputs} RESULT_VARIABLE result)
else()
  set(seconds 60)
  if(DEFINED ENV{TESSALY_FUZZ_SECONDS} AND NOT "$ENV{TESSALY_FUZZ_SECONDS}" STREQUAL "")
    set(seconds "$ENV{TESSALY_FUZZ_SECONDS}")
  endif()
  file(MAKE_DIRECTORY "${WORK}" "${FAILURES}")
  file(GLOB seeds LIST_DIRECTORIES false "${SEEDS}/*")
  if(seeds)
    file(COPY ${seeds} DESTINATION "${WORK}")
  endif()
  execute_process(
    COMMAND "${FUZZER}" -max_total_time=${seconds} -timeout=30 -rss_limit_mb=4096 -dict=${DICT}
            -print_final_stats=1 -artifact_prefix=${FAILURES} "${WORK}"
    RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer failed (${result})")
endif()
