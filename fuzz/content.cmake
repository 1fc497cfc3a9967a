if(TARGET game_content_tool)
  unread_fuzz(content_fuzz ${CMAKE_CURRENT_LIST_DIR}/content_fuzz.cpp game_content_tool)
endif()
