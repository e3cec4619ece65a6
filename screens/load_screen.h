#pragma once
// The loading screen, the first scene: a timed show (portrait and counter plate
// slide up, the bar fills in steps of 4 %, then everything shrinks away and the
// play button slides in). Nothing is loaded; it is timing only.
//
//   0.0 s  build; progressbar_come requested for 1.0 s
//   1.0 s  portrait, plate and number come up; progressbar_start for 2.0 s
//   2.0 s  progress_done every 0.2 s: tick n (n = 1..25) shows 4n %
//   7.2 s  tick 26: stop, shrink in 0.5 s, play button moves 1.0 s later
//   9.2 s  play button at (512,354)
#include <memory>

#include "screens/menu_screen.h"
#include "engine/core/sprite.h"

class load_screen : public MenuScreen {
 public:
  static std::unique_ptr<eng::Scene> scene() { return make_scene<load_screen>("load_screen"); }

  bool init() override;
  void touches_began(const eng::TouchSet& touches) override;
  void touches_ended(const eng::TouchSet& touches) override;
  void key_back() override;

  void progressbar_come();
  void progressbar_start();
  void progress_done();
  void more_come();

  eng::Sprite* background = nullptr;
  eng::Sprite* play_button = nullptr;
  eng::Sprite* more_button = nullptr;
  eng::Sprite* portrait = nullptr;
  eng::Sprite* counter_plate = nullptr;
  /// Null when the indicator could not be created.
  eng::ProgressTimer* loading_bar = nullptr;
  eng::Label* percent_label = nullptr;
  int percent_count = 0;
};
