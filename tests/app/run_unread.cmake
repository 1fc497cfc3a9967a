# Runs unread (under EMULATOR, when cross-built) with ARGS in a fresh working and data folder;
# checks the exit status and that the combined output matches OUTPUT.
# With SAVES, the data folder starts with those files; with ARGS2, a second run (a restart)
# follows on the same data folder and must match OUTPUT2. With ONCE, that text must stand in the
# first run's output exactly once.
include(${CMAKE_CURRENT_LIST_DIR}/check_run.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
if(SAVES)
  file(GLOB saves ${SAVES}/*)
  file(COPY ${saves} DESTINATION ${WORK}/data)
endif()

function(run_once arguments_text expected_output)
  separate_arguments(arguments UNIX_COMMAND "${arguments_text}")
  execute_process(COMMAND ${EMULATOR} ${EXE} ${arguments} --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  check_run("${status}" "${all}" "${expected_output}")
  set(all "${all}" PARENT_SCOPE)
endfunction()

run_once("${ARGS}" "${OUTPUT}")
if(ONCE)
  string(REPLACE "${ONCE}" "" without "${all}")
  string(LENGTH "${all}" with_length)
  string(LENGTH "${without}" without_length)
  string(LENGTH "${ONCE}" once_length)
  math(EXPR times "(${with_length} - ${without_length}) / ${once_length}")
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "'${ONCE}' stands ${times} times in the output, not once:\n${all}")
  endif()
endif()
if(ARGS2)
  run_once("${ARGS2}" "${OUTPUT2}")
endif()
