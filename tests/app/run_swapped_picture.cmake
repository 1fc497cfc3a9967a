# Plays a script on a copy of the assets in which one picture file is replaced by another (what
# the game does with a picture it refuses); checks the exit status and that the combined output
# matches OUTPUT. The script's screenshots are left in WORK.
#   -DEXE -DEMULATOR -DASSETS -DORIGINAL -DREPLACEMENT -DREPLACED_AS -DSCRIPT -DOUTPUT -DWORK
# ORIGINAL and REPLACED_AS are paths below the assets folder ("pictures/GalleryImages/Office.jpg").
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
file(REMOVE ${WORK}/assets/${ORIGINAL})
configure_file(${REPLACEMENT} ${WORK}/assets/${REPLACED_AS} COPYONLY)
execute_process(COMMAND ${EMULATOR} ${EXE} --headless --fast --assets ${WORK}/assets
                        --script ${SCRIPT} --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "exit status ${status}, expected 0 and '${OUTPUT}':\n${out}${err}")
endif()
