/*
 * Gathers the entries of the assembly scenes into one table, ordered from case 1 to case 5.
 */
#include "scenes/assembly/assembly_scenes.h"

#include "scenes/assembly/Case2_level_2.h"
#include "scenes/assembly/Case3_level_2.h"
#include "scenes/assembly/Case4_level_2.h"
#include "scenes/assembly/Case5_level_2.h"
#include "scenes/assembly/level1_2.h"

const std::array<SceneEntry, 5>& assembly_scenes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<SceneEntry, 5> entries{level1_2::entry(), Case2_level_2::entry(), Case3_level_2::entry(),
                                                 Case4_level_2::entry(), Case5_level_2::entry()};
  return entries;
}
