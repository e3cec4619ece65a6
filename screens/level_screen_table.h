#pragma once
// The five level-selection screens, one family: case C's screen offers the five
// scenes of case C. Slot k >= 2 opens with scene k - 1 of the case completed
// (flag caseC_lock(k-1), key "level_C_(k-1)").
#include "screens/selection_screen.h"

/// Case `case_no`'s level-selection layout (1..5).
const SelectionLayout& level_screen_layout(int case_no);
/// The class name of case `case_no`'s level-selection screen.
const char* level_screen_name(int case_no);
/// The ad-unit identifier every level-selection screen sends at its build.
const char* ad_unit_id();

/// Case C's level-selection screen, by its number: `class Case1_level_screen :
/// public LevelScreen<Case1_level_screen, 1> {};`.
template <class T, int case_no>
class LevelScreen : public SelectionScreen {
 public:
  LevelScreen() : SelectionScreen(level_screen_layout(case_no)) {}
  static std::unique_ptr<eng::Scene> scene() { return make_scene<T>(level_screen_name(case_no)); }
};
