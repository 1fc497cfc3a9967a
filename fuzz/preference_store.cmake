if(TARGET engine_io)
  unread_fuzz(preference_store_fuzz ${CMAKE_CURRENT_LIST_DIR}/preference_store_fuzz.cpp engine_io)
endif()
