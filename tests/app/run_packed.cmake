# Plays a headless playthrough twice with the same seed: from the assets folder, and from the
# packed tree as the Android package holds it, started in the tree's top with only the index
# named, as on the device. Both must pass and leave the same save files, byte for byte.
#   -DEXE -DEMULATOR -DASSETS -DPACKED -DSCRIPT -DOUTPUT -DWORK
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder ${WORK}/packed)

function(play name working_directory)
  execute_process(COMMAND ${EMULATOR} ${EXE} --headless --fast --script ${SCRIPT} ${ARGN}
                          --data-dir ${WORK}/${name}
    WORKING_DIRECTORY ${working_directory} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES "${OUTPUT}")
    message(FATAL_ERROR "the ${name} run ended with ${status}, expected 0 and '${OUTPUT}':\n${out}${err}")
  endif()
  file(REMOVE ${WORK}/${name}/unread.lock)
endfunction()

play(folder ${WORK} --assets ${ASSETS})
play(packed ${PACKED} --asset-index asset-index.txt)

file(GLOB saves RELATIVE ${WORK}/folder ${WORK}/folder/*)
file(GLOB packed_saves RELATIVE ${WORK}/packed ${WORK}/packed/*)
if(NOT saves STREQUAL packed_saves OR NOT saves)
  message(FATAL_ERROR "different files: '${saves}' from the folder, '${packed_saves}' packed")
endif()
foreach(save IN LISTS saves)
  file(SHA256 ${WORK}/folder/${save} from_folder)
  file(SHA256 ${WORK}/packed/${save} from_package)
  if(NOT from_folder STREQUAL from_package)
    file(READ ${WORK}/folder/${save} a)
    file(READ ${WORK}/packed/${save} b)
    message(FATAL_ERROR "${save} differs:\nfolder: ${a}\npacked: ${b}")
  endif()
endforeach()
message(STATUS "the same ${saves} from the folder and from the packed tree")
