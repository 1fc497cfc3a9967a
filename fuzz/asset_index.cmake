if(TARGET engine_io)
  unread_fuzz(asset_index_fuzz ${CMAKE_CURRENT_LIST_DIR}/asset_index_fuzz.cpp engine_io)
endif()
