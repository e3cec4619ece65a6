/*
 * Supplies the content table and the stage behaviour of a scene in which leaves cover a lens. The
 * sprites are created parked, lay_out_stage puts them at their spots, and stage_tests then reads
 * each touch and marks a picked leaf in piece_selected. stage_touches_moved moves the marked leaf,
 * and its new x is what lens_open tests, so the sprite positions themselves record how far the
 * player has come.
 */
#include "scenes/pile/level_2.h"

#include "app/progress.h"
#include "engine/core/action.h"

StageContent level_2::table() {
  StageContent c;
  c.class_name = "level_2";
  c.case_no = 1;
  c.scene_no = 3;
  c.background = "BG_02_BG.png";
  c.objects = {{
      {"BG_02_Hidden_Object_01.png", {569, 480}, "BG_02_Panle_Objects (1).png"},
      {"BG_02_Hidden_Object_02.png", {759, 269}, "BG_02_Panle_Objects (2).png"},
      {"BG_02_Hidden_Object_03.png", {940, 486}, "BG_02_Panle_Objects (3).png"},
      {"BG_02_Hidden_Object_04.png", {704, 519}, "BG_02_Panle_Objects (4).png"},
      {"BG_02_Hidden_Object_05.png", {866, 461}, "BG_02_Panle_Objects (5).png"},
      {"BG_02_Hidden_Object_06.png", {594, 606}, "BG_02_Panle_Objects (6).png"},
      {"BG_02_Hidden_Object_07.png", {166, 392}, "BG_02_Panle_Objects (7).png"},
      {"BG_02_Hidden_Object_08.png", {550, 219}, "BG_02_Panle_Objects (8).png"},
      {"BG_02_Hidden_Object_09.png", {496, 324}, "BG_02_Panle_Objects (9).png"},
      {"BG_02_Hidden_Object_10.png", {390, 145}, "BG_02_Panle_Objects (10).png", FlyOff{}.paused()},
  }};
  // Only the fifth entry is set here; the others keep what StageContent gives them.
  c.page2_spots[4] = {842, 35};
  c.highlight_picture = "BG_02_Hidden_Object_10_High_Light.png";
  c.highlight_spot = {390, 145};
  c.highlight_pop = HighlightPop::C;
  c.sparkle = {0.5, false};
  c.solved_z = 6;
  c.level_button_z = 6;

  c.opening.puzzle_background = "Leaf_Puzzle_BG.png";
  c.opening.continue_panel = "Countinue_Panle2.png";
  return c;
}

void level_2::build_stage_sprites() {
  lens = add_parked("Eye_Lence.png");
  for (eng::Sprite*& leaf : fixed_leaf) leaf = add_parked("Leaf.png");
  for (eng::Sprite*& leaf : drag_leaf) leaf = add_parked("Leaf.png");
}

void level_2::lay_out_stage() {
  for (size_t k = 0; k < fixed_leaf.size(); ++k) place(fixed_leaf[k], fixed_leaf_spots[k]);
  for (size_t k = 0; k < drag_leaf.size(); ++k) place(drag_leaf[k], drag_leaf_spots[k]);
  place(lens, lens_spot);
}

// Only x counts: a leaf dragged straight up or down still keeps the lens shut, and one brought
// back to its exact start x shuts it again. On a window 1536 wide scale_x is 1.5, so leaf A is
// placed at 750, and 750 / 1.5 gives 500 again.
bool level_2::lens_open() const {
  // Exact: W / 1024 is a short binary fraction, so a whole design x placed on
  // any window and divided back by scale_x comes back unchanged.
  for (size_t k = 0; k < drag_leaf.size(); ++k)
    if (drag_leaf[k]->position().x / scale_x == drag_leaf_spots[k].x) return false;
  return true;
}

void level_2::stage_tests() {
  for (size_t k = 0; k < drag_leaf.size(); ++k) {
    if (!touched(*drag_leaf[k])) continue;
    // Clearing first leaves a single mark, so one drag cannot move two overlapping leaves.
    piece_selected.fill(0);
    piece_selected[k] = 1;
  }
  if (!lens_open()) return;
  lens->run_action(eng::repeat_forever(eng::sequence(eng::scale_to(0.5, 1.0f), eng::scale_to(0.5, 1.3f))));
  if (touched(*lens)) solve();
}

void level_2::solve() {
  for (eng::Sprite* leaf : fixed_leaf) park(leaf);
  for (eng::Sprite* leaf : drag_leaf) park(leaf);
  park(lens);
  park(count_label);
  park(total_label);
  park(puzzle_bg);
  show_result(solved_panel, scene_content().solved_spots);
  progress::complete(scene_content().case_no, scene_content().scene_no);
}

void level_2::stage_touches_moved() {
  // The leaf takes the touch point itself, with no grab offset, so it jumps to the finger on the
  // first move.
  for (size_t k = 0; k < drag_leaf.size(); ++k)
    if (piece_selected[k] == 1) drag_leaf[k]->set_position(touch_point);
}

// Without this, a later touch that begins beside the leaves would drag the previous leaf.
void level_2::stage_touches_ended() { piece_selected.fill(0); }
