# The three save-file loaders, one target each, over one source.
if(TARGET game_save)
  foreach(pair "message_data;Messages" "gallery_data;Gallery" "background_data;Background")
    list(GET pair 0 file)
    list(GET pair 1 kind)
    unread_fuzz(save_${file}_fuzz ${CMAKE_CURRENT_LIST_DIR}/save_files_fuzz.cpp game_save)
    target_compile_definitions(save_${file}_fuzz PRIVATE UNREAD_SAVE_FILE_KIND=${kind})
  endforeach()
endif()
