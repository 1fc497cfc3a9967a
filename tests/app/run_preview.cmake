# Runs `unread --preview` (under EMULATOR, when cross-built) with ARGS and the system's temporary
# folder set to a fresh one; checks the exit status, that the output matches OUTPUT, and that the
# preview's scratch data folder is gone afterwards.
include(${CMAKE_CURRENT_LIST_DIR}/check_run.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp)
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp ${EMULATOR} ${EXE} ${arguments}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
check_run("${status}" "${all}" "${OUTPUT}")
file(GLOB left ${WORK}/tmp/*)
if(left)
  message(FATAL_ERROR "the preview left ${left} behind")
endif()
