if(TARGET engine_ui)
  unread_fuzz(font_list_fuzz ${CMAKE_CURRENT_LIST_DIR}/font_list_fuzz.cpp engine_ui)
endif()
