# The settings store's crash test kills this program mid-flush, over and over.
add_executable(store_kill_child ${CMAKE_CURRENT_LIST_DIR}/store_kill_child.cpp)
target_link_libraries(store_kill_child PRIVATE engine_core detective_warnings)
if(TARGET engine_tests)
  add_dependencies(engine_tests store_kill_child)
  target_compile_definitions(engine_tests PRIVATE STORE_KILL_CHILD="$<TARGET_FILE:store_kill_child>")
endif()
