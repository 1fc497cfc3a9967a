if(TARGET engine_ui)
  unread_fuzz(rich_text_fuzz ${CMAKE_CURRENT_LIST_DIR}/rich_text_fuzz.cpp engine_ui)
endif()
