/*
 * Gathers the five arrest scenes into one list and finds an entry in it by class name.
 */
#include "scenes/arrest/arrest_scenes.h"

#include <stdexcept>
#include <string>

#include "scenes/arrest/Case2_level_5.h"
#include "scenes/arrest/Case3_level_5.h"
#include "scenes/arrest/Case4_level_5.h"
#include "scenes/arrest/Case5_level_5.h"
#include "scenes/arrest/level_5.h"

const std::vector<SceneEntry>& arrest_scenes() {
  // Built on the first call and kept until the program ends, so references to its entries stay
  // valid.
  static const std::vector<SceneEntry> entries{level_5::entry(), Case2_level_5::entry(), Case3_level_5::entry(),
                                               Case4_level_5::entry(), Case5_level_5::entry()};
  return entries;
}

// Compares the text of the names, not their pointers.
const SceneEntry& arrest_scene(const char* class_name) {
  for (const SceneEntry& e : arrest_scenes())
    if (std::string(e.content().class_name) == class_name) return e;
  throw std::invalid_argument(std::string("no arrest scene ") + class_name);
}
