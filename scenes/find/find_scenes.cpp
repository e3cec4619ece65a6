/*
 * Gathers the entries of the five search scenes in case order, built on the first call and shared
 * by reference for the rest of the program.
 */
#include "scenes/find/find_scenes.h"

#include "scenes/find/case2_level_1.h"
#include "scenes/find/case3_level_1.h"
#include "scenes/find/case4_level_1.h"
#include "scenes/find/case5_level_1.h"
#include "scenes/find/level_1.h"

const std::array<SceneEntry, 5>& find_scenes() {
  static const std::array<SceneEntry, 5> entries{level_1::entry(), case2_level_1::entry(), case3_level_1::entry(),
                                                 case4_level_1::entry(), case5_level_1::entry()};
  return entries;
}
