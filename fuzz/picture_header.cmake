if(TARGET engine_render)
  unread_fuzz(picture_header_fuzz ${CMAKE_CURRENT_LIST_DIR}/picture_header_fuzz.cpp engine_render)
endif()
