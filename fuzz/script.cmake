if(TARGET unread_harness)
  unread_fuzz(script_fuzz ${CMAKE_CURRENT_LIST_DIR}/script_fuzz.cpp unread_harness)
endif()
