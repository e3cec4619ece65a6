/*
 * Gathers the entries of the barcode scenes into one table, ordered from case 1 to case 5.
 */
#include "scenes/barcode/barcode_scenes.h"

#include "scenes/barcode/Case2_level_3.h"
#include "scenes/barcode/Case3_level_3.h"
#include "scenes/barcode/Case4_level_3.h"
#include "scenes/barcode/Case5_level_3.h"
#include "scenes/barcode/level_3.h"

const std::array<SceneEntry, 5>& barcode_scenes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<SceneEntry, 5> entries{level_3::entry(), Case2_level_3::entry(), Case3_level_3::entry(),
                                                 Case4_level_3::entry(), Case5_level_3::entry()};
  return entries;
}
