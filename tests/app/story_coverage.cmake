# Plays every playthrough script of PLAYTHROUGHS (*.script, in name order) with unread under
# EMULATOR, each headless and fast on a fresh data folder and recording its coverage, then
# merges the records with unread-content and requires all of the story of ASSETS to be
# reached: every conversation, message, answer, gallery picture and call. The report is
# printed either way; with OUTPUT it must match that too. CONTINUES ("later:earlier,...") names
# scripts played on the data folder an earlier one (before it in name order) leaves, not a fresh
# one.
# Without scripts it prints "SKIPPED: ..." with what is missing (the test takes that as a skip).
file(GLOB scripts ${PLAYTHROUGHS}/*.script)
list(SORT scripts)
if(NOT scripts)
  message("SKIPPED: there is no whole-story playthrough set yet: ${PLAYTHROUGHS} holds no "
          "*.script. Add the scripts that together play all of the story (see the README "
          "there); until then nothing says whether the playthroughs reach all of it.")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(records "")
string(REPLACE "," ";" continues "${CONTINUES}")
foreach(script ${scripts})
  get_filename_component(name ${script} NAME_WE)
  set(data ${WORK}/${name})
  foreach(pair ${continues})
    if(pair MATCHES "^${name}:(.+)$")
      set(data ${WORK}/${CMAKE_MATCH_1})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${data})
  execute_process(COMMAND ${EMULATOR} ${UNREAD} --headless --fast --assets ${ASSETS}
      --data-dir ${data} --script ${script} --coverage ${WORK}/${name}.json
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} did not pass (exit status ${status}):\n${out}${err}")
  endif()
  list(APPEND records ${WORK}/${name}.json)
endforeach()

execute_process(COMMAND ${EMULATOR} ${CONTENT} --assets ${ASSETS} coverage --fail-under 100
    ${records}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE err)
message("${report}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the playthroughs of ${PLAYTHROUGHS} do not reach all of the story")
endif()
if(OUTPUT AND NOT report MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the report does not match '${OUTPUT}'")
endif()
