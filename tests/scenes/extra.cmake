# The overlap check of the scenes' spots uses the asset layout checks.
if(TARGET scenes_tests AND TARGET asset_layout)
  target_link_libraries(scenes_tests PRIVATE asset_layout)
endif()
# The play-through tests run the real game through detective-headless.
if(TARGET scenes_tests AND TARGET detective-headless)
  target_compile_definitions(scenes_tests PRIVATE DETECTIVE_HEADLESS="$<TARGET_FILE:detective-headless>")
  add_dependencies(scenes_tests detective-headless)
endif()
