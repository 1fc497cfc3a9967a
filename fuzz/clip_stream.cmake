if(TARGET engine_audio)
  unread_fuzz(clip_stream_fuzz ${CMAKE_CURRENT_LIST_DIR}/clip_stream_fuzz.cpp engine_audio)
endif()
