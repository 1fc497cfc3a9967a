if(TARGET engine_data)
  unread_fuzz(scene_loader_fuzz ${CMAKE_CURRENT_LIST_DIR}/scene_loader_fuzz.cpp engine_data)
  # Reads the scene fixtures' templates, so that inputs can instantiate them.
  target_compile_definitions(scene_loader_fuzz PRIVATE
      UNREAD_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
endif()
