// Writes seed files for the store fuzz target into DIR: stores as the game
// writes them (with their checksum), a file from before the checksum, and an
// empty one.
#include <fstream>
#include <string>

#include "engine/core/settings_store.h"

int main(int argc, char** argv) {
  if (argc != 2) return 64;
  const std::string dir = argv[1];
  const auto copy = [&](const std::string& from, const std::string& name) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream(dir + "/" + name, std::ios::binary) << in.rdbuf();
  };
  {
    eng::SettingsStore store;
    store.open(dir + "/work/settings.xml");
    store.set_bool("IsLaunchFirst", true);
    if (!store.flush()) return 1;
    copy(dir + "/work/settings.xml", "first-launch.xml");
    for (int c = 1; c <= 5; ++c)
      for (int l = 1; l <= 5; ++l) store.set_int("level_" + std::to_string(c) + "_" + std::to_string(l), 1);
    store.set_int("odd key <&\"'>", -7);
    if (!store.flush()) return 1;
    copy(dir + "/work/settings.xml", "every-scene.xml");
  }
  std::ofstream(dir + "/before-checksum.xml")
      << "<?xml version=\"1.0\"?>\n<settings version=\"1\">\n  <int key=\"level_1_1\" value=\"1\" />\n"
         "  <bool key=\"IsLaunchFirst\" value=\"true\" />\n</settings>\n";
  std::ofstream(dir + "/empty.xml");
  return 0;
}
