/*
 * Moves the opening's sprites on and off screen instead of creating and destroying them, so where
 * a button stands decides whether its test can fire. Finding all ten places the continue panel,
 * the continue button swaps it for the solve prompt, and the solve button swaps that for
 * lay_out_stage().
 */
#include "scenes/common/stage_scene.h"

#include "engine/core/backend.h"
#include "engine/core/sound.h"

// Only a reference is kept, so the content must outlive the scene.
StageScene::StageScene(const StageContent& content) : HiddenObjectScene(content), stage_content_(content) {}

void StageScene::settouch_true() { set_touch_enabled(true); }

void StageScene::build_stage_nodes() {
  const OpeningContent& o = stage_content_.opening;
  puzzle_bg = add_parked(o.puzzle_background);
  if (o.enabled) {
    continue_panel = add_parked(o.continue_panel);
    continue_button = add_parked("Continue.png");
    close_button = add_parked("Close.png", 10);
    solve_panel = add_parked("Slove_Puzzle_Panle.png");
    solve_button = add_parked("Slove_Puzzle.png");
  }
  build_stage_sprites();
}

void StageScene::all_found_outcome() {
  place(puzzle_bg, {512, 384});
  place(continue_panel, {512, 384});
  place(continue_button, {512, 150});
}

void StageScene::end_search() {
  park_search_controls(stage_content_.opening.parks_count_labels, false);
  stop_countdown();
}

void StageScene::stage_touch_tests() {
  // Without an opening both button pointers stay null and the tests dereference them, so this
  // check must match the one in build_stage_nodes().
  if (stage_content_.opening.enabled) {
    continue_test();
    solve_test();
  }
  stage_tests();
}

void StageScene::continue_test() {
  if (!touched(*continue_button)) return;
  eng::sound().play_effect("click.mp3");
  place(solve_panel, {512, 384});
  place(solve_button, {512, 320});
  park(continue_panel);
  park(continue_button);
  park(close_button);
}

void StageScene::solve_test() {
  const bool gated = stage_content_.opening.gate;
  // With the gate, state 0 lets the touch through and 1 or 2 refuses it; without it the state is
  // neither read nor changed.
  if (!touched(*solve_button) || (gated && puzzle_state != 0)) return;
  eng::sound().play_effect("click.mp3");
  if (gated) puzzle_state = 1;
  set_touch_enabled(false);
  park(solve_panel);
  park(solve_button);
  lay_out_stage();
  schedule_once("settouch_true", 0.5, [this](float) { settouch_true(); });
}
