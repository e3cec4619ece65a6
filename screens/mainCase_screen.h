#pragma once
// The case-selection screen: slot k opens case k's level-selection screen;
// case k >= 2 opens once case k - 1 is solved.
#include <memory>

#include "screens/selection_screen.h"

class mainCase_screen : public SelectionScreen {
 public:
  mainCase_screen();
  static std::unique_ptr<eng::Scene> scene() { return make_scene<mainCase_screen>("mainCase_screen"); }
  static const SelectionLayout& table();
};
