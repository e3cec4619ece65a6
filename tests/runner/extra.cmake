# The runner tests start detective-headless as a subprocess.
if(TARGET runner_tests AND TARGET detective-headless)
  target_compile_definitions(runner_tests PRIVATE DETECTIVE_HEADLESS="$<TARGET_FILE:detective-headless>")
  add_dependencies(runner_tests detective-headless)
endif()
