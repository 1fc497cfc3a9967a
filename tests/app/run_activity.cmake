# The Android entry started as SDL's activity starts it (tests/app/activity_launch.cpp), in the
# packed tree's top with no assets named and no data folder given: a scripted playthrough, then,
# in the same process, a start in a window on SDL's dummy drivers. The progress must be in SDL's
# preference path (here under XDG_DATA_HOME, the app's private files folder on a device).
#   -DLAUNCH -DEMULATOR -DPACKED -DSCRIPT -DOUTPUT -DWORK
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data-home)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=UNREAD_DATA_DIR XDG_DATA_HOME=${WORK}/data-home
          SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${EMULATOR} ${LAUNCH} --headless --fast --script ${SCRIPT} -- --frames 5
  WORKING_DIRECTORY ${PACKED} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${all}")
endif()
foreach(expected "${OUTPUT}" "start 1 ended with 0; SDL subsystems left running: 0x0"
                 "start 2 ended with 0; SDL subsystems left running: 0x0")
  if(NOT all MATCHES "${expected}")
    message(FATAL_ERROR "the output does not hold '${expected}':\n${all}")
  endif()
endforeach()
foreach(save messageData.json preferences.json)
  if(NOT EXISTS ${WORK}/data-home/Unread/Unread/${save})
    message(FATAL_ERROR "${save} is not in SDL's preference path:\n${all}")
  endif()
endforeach()
