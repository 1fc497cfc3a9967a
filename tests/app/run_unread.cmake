# Runs unread (under EMULATOR, when cross-built) with ARGS in a fresh working and data folder; checks the exit status and that the
# combined output matches OUTPUT.
# With SAVES, the data folder starts with those files; with ARGS2, a second run (a restart)
# follows on the same data folder and must match OUTPUT2.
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
  if(NOT status STREQUAL EXPECT_EXIT)
    message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_EXIT}\n${all}")
  endif()
  if(NOT all MATCHES "${expected_output}")
    message(FATAL_ERROR "output does not match '${expected_output}':\n${all}")
  endif()
endfunction()

run_once("${ARGS}" "${OUTPUT}")
if(ARGS2)
  run_once("${ARGS2}" "${OUTPUT2}")
endif()
