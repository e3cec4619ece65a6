#pragma once
#include "scenes/common/find_scene.h"
#include "scenes/common/scene_class.h"

/// The first scene of case 1 and of the game: a bathroom. The only scene with
/// an intro (an info panel that starts the countdown when touched) and a
/// share button that answers touches.
class level_1 : public SceneClass<level_1, FindScene> {
 public:
  static SceneContent table();
  /// Switches touch input on for `layer`; the second scene of case 1 requests
  /// it on its own layer after its solve button.
  static void settouch_true(eng::Layer& layer);

  // Stage nodes built parked and never shown or tested in this scene.
  eng::Sprite* continue_panel = nullptr;
  eng::Sprite* continue_button = nullptr;
  eng::Sprite* close_button = nullptr;
  eng::Sprite* solve_panel = nullptr;
  eng::Sprite* solve_button = nullptr;

 protected:
  void build_stage_nodes() override;
  void first_touch_tests() override;
  void page1_tested() override;
  void tick_started() override;
};
