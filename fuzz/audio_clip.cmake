if(TARGET engine_audio)
  unread_fuzz(audio_clip_fuzz ${CMAKE_CURRENT_LIST_DIR}/audio_clip_fuzz.cpp engine_audio)
endif()
