/*
 * Gathers the entries of five scenes into one static array, built on the first call and returned
 * by reference, so callers share one list.
 */
#include "scenes/pile/pile_scenes.h"

#include "scenes/pile/Case2_level_4.h"
#include "scenes/pile/Case3_level_4.h"
#include "scenes/pile/Case4_level_4.h"
#include "scenes/pile/Case5_level_4.h"
#include "scenes/pile/level_2.h"

const std::array<SceneEntry, 5>& pile_scenes() {
  static const std::array<SceneEntry, 5> entries{level_2::entry(), Case2_level_4::entry(), Case3_level_4::entry(),
                                                 Case4_level_4::entry(), Case5_level_4::entry()};
  return entries;
}
