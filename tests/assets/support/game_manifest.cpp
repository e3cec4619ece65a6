/*
 * Loads the game's manifest once, on first use, and gives tests the paths and raw bytes of
 * generated files.
 */
#include "game_manifest.h"

#include <fstream>
#include <sstream>

namespace asset_fixture {

const assets::Manifest& game_manifest() {
  static const assets::Manifest m = assets::Manifest::load(std::string(DETECTIVE_SOURCE_DIR) + "/assets/manifest.tsv");
  return m;
}

std::string asset_file(const std::string& name) { return std::string(DETECTIVE_ASSET_DIR) + "/" + name; }

std::string read_bytes(const std::string& path) {
  // A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace asset_fixture
