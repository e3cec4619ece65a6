# The desktop tests also drive the SDL backend and the `detective` program.
if(TARGET desktop_tests AND TARGET desktop_platform)
  target_link_libraries(desktop_tests PRIVATE desktop_platform)
  # The tests write their own PNGs (a huge picture from a small file).
  pkg_check_modules(DESKTOP_TEST_PNG REQUIRED IMPORTED_TARGET libpng)
  target_link_libraries(desktop_tests PRIVATE PkgConfig::DESKTOP_TEST_PNG)
  add_dependencies(desktop_tests detective)
  target_compile_definitions(desktop_tests PRIVATE DETECTIVE_DESKTOP_PROGRAM="$<TARGET_FILE:detective>")
endif()
