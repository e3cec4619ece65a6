/*
 * Maps a case number, and for the level button also a scene number, to a newly made scene that the
 * caller owns.
 */
#include "scenes/common/navigation.h"

#include "screens/Case1_level_screen.h"
#include "screens/Case2_level_screen.h"
#include "screens/Case3_level_screen.h"
#include "screens/Case4_level_screen.h"
#include "screens/Case5_level_screen.h"
#include "screens/mainCase_screen.h"

std::unique_ptr<eng::Scene> case_level_screen(int case_no) {
  switch (case_no) {
    case 1: return Case1_level_screen::scene();
    case 2: return Case2_level_screen::scene();
    case 3: return Case3_level_screen::scene();
    case 4: return Case4_level_screen::scene();
    case 5: return Case5_level_screen::scene();
    // A case number outside 1 to 5 gives a null pointer, so callers with unchecked numbers must
    // test the result.
    default: return nullptr;
  }
}

// Scene 5 is decided before the case number is looked at.
std::unique_ptr<eng::Scene> level_button_target(int case_no, int scene_no) {
  // The level button of a case's last scene leads back to case selection.
  if (scene_no == 5) return mainCase_screen::scene();
  return case_level_screen(case_no);
}
