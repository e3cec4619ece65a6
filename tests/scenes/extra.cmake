# The play-through tests run the real game through detective-headless.
if(TARGET scenes_tests AND TARGET detective-headless)
  target_compile_definitions(scenes_tests PRIVATE DETECTIVE_HEADLESS="$<TARGET_FILE:detective-headless>")
  add_dependencies(scenes_tests detective-headless)
endif()
