# Opens the game in a real window on a virtual display for 30 frames and keeps the last one.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 720x1280x24" ${EMULATOR} ${EXE} --frames 30 --window 405x720
          --screenshot ${WORK}/title.png --assets ${ASSETS} --data-dir ${WORK}/data
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${out}${err}")
endif()
if(NOT EXISTS ${WORK}/title.png)
  message(FATAL_ERROR "no screenshot was written\n${out}${err}")
endif()
file(SIZE ${WORK}/title.png size)
if(size LESS 2000)
  message(FATAL_ERROR "the screenshot is suspiciously small (${size} bytes)")
endif()
if(NOT "${out}${err}" MATCHES "Entered the Title State")
  message(FATAL_ERROR "the title state was not entered:\n${out}${err}")
endif()
