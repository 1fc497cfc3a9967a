# unread_fuzz(NAME SOURCE DEPS...)
function(unread_fuzz name source)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${UNREAD_WARNINGS} ${UNREAD_FUZZ_INSTRUMENTATION})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# Targets are added here as their loaders exist, guarded so a partial tree still builds.
file(GLOB fuzz_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cmake)
list(REMOVE_ITEM fuzz_parts ${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
foreach(part ${fuzz_parts})
  include(${part})
endforeach()
