# Runs unread with ARGS in a fresh working and data folder; checks the exit status and that the
# combined output matches OUTPUT.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${EXE} ${arguments} --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT status STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_EXIT}\n${all}")
endif()
if(NOT all MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match '${OUTPUT}':\n${all}")
endif()
