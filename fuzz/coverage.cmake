if(TARGET game_content)
  unread_fuzz(coverage_fuzz ${CMAKE_CURRENT_LIST_DIR}/coverage_fuzz.cpp game_content)
endif()
