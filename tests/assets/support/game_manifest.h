#pragma once
// The game's manifest and the folder its files are generated into.
#include <string>

#include "assets/manifest.h"

namespace asset_fixture {

const assets::Manifest& game_manifest();
std::string asset_file(const std::string& name);
std::string read_bytes(const std::string& path);

}  // namespace asset_fixture
