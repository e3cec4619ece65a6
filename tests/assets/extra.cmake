# The asset tests read the manifest through asset_layout and run the
# generator once more to check that it writes the same bytes.
target_link_libraries(assets_tests PRIVATE asset_layout)
target_compile_definitions(assets_tests PRIVATE DETECTIVE_ASSETGEN="$<TARGET_FILE:assetgen>"
                           DETECTIVE_ASSETGEN_FONTS="${DETECTIVE_ASSETGEN_FONT_ARGS}")
target_link_libraries(assets_tests PRIVATE PkgConfig::PUGIXML)
# The hidden-object checks read the built pictures with cairo; the puzzle
# pictures' checks read them with libpng too, colour under alpha and all.
pkg_check_modules(ASSET_TEST_CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(ASSET_TEST_PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(assets_tests PRIVATE PkgConfig::ASSET_TEST_CAIRO PkgConfig::ASSET_TEST_PNG)
# The font checks open the shipped fonts with FreeType.
pkg_check_modules(ASSET_TEST_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(assets_tests PRIVATE PkgConfig::ASSET_TEST_FREETYPE)
