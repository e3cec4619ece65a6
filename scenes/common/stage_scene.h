#pragma once
// StageScene: a hidden-object scene with a stage after its search. Once all
// ten are found the countdown stops for good and the puzzle opening covers the
// picture: a continue panel, then the solve prompt, whose button lays out the
// scene kind's stage with touch input off for its first 0.5 s.
//
// Touch began, after the skeleton's tests (see HiddenObjectScene):
//   continue button | solve button (gated by puzzle_state where asked) | stage_tests()
// Both buttons are tested in every phase; each reacts only while on screen,
// and one touch may press both (the solve button at its new spot).
#include <string>

#include "scenes/common/hidden_object_scene.h"

/// The puzzle opening of one scene.
struct OpeningContent {
  /// False: no opening is built (the all-found check leads on by itself), only
  /// the puzzle background, parked.
  bool enabled = true;
  std::string puzzle_background;
  std::string continue_panel;
  /// The solve button is taken only while puzzle_state is 0, and sets it to 1.
  bool gate = false;
  /// The all-found check parks the found-count and "/10 " labels too.
  bool parks_count_labels = false;
};

/// What every scene with a stage adds to SceneContent.
struct StageContent : SceneContent {
  OpeningContent opening;
};

class StageScene : public HiddenObjectScene {
 public:
  explicit StageScene(const StageContent& content);

  const StageContent& stage_content() const { return stage_content_; }

  /// Switches this scene's touch input on; requested once, 0.5 s after the
  /// solve button.
  virtual void settouch_true();

  /// Where a finished stage sends its nodes, in design points: (20000, 2000)
  /// in window points at 1024 x 768.
  static constexpr eng::Vec2 far_away{20000, 2000};
  /// far_away in this window, carried by its scale (see GameLayer::off_screen).
  eng::Vec2 far_away_point() const { return off_screen(far_away); }

  /// 0 at build; the gated solve button sets 1 (a scan then moves on to 2).
  int puzzle_state = 0;

  // The opening's sprites, built parked in this order (close button at z 10,
  // the others at z 0). Null where the scene has no opening, but puzzle_bg.
  eng::Sprite* puzzle_bg = nullptr;
  eng::Sprite* continue_panel = nullptr;
  eng::Sprite* continue_button = nullptr;
  eng::Sprite* close_button = nullptr;
  eng::Sprite* solve_panel = nullptr;
  eng::Sprite* solve_button = nullptr;

 protected:
  // --- hooks of the stage kinds -------------------------------------------------
  /// The stage's own sprites, right after the opening's and before the result nodes.
  virtual void build_stage_sprites() {}
  /// What the solve button lays out (touch is already off, the prompt parked).
  virtual void lay_out_stage() = 0;
  /// Touch began, last: the stage's own tests, after the two button tests.
  virtual void stage_tests() {}

  /// The opening: puzzle background, continue panel and button on screen.
  void all_found_outcome() override;
  /// The search controls leave (the count labels only where the opening says);
  /// the countdown stops for good.
  void end_search() override;

 private:
  void build_stage_nodes() final;
  void stage_touch_tests() final;
  void continue_test();
  void solve_test();

  const StageContent& stage_content_;
};
