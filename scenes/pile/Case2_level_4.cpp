/*
 * Runs two drag stages on the same touch events: the cloth pile of the base class, then four paper
 * pieces held by `paper`. Each touch handler lets the pile act first and the paper second.
 * paper_stage keeps the paper from being laid out twice, and piece_placed decides when the scene
 * is complete.
 */
#include "scenes/pile/Case2_level_4.h"

#include "app/progress.h"

PileContent Case2_level_4::table() {
  PileContent c;
  c.class_name = "Case2_level_4";
  c.case_no = 2;
  c.scene_no = 4;
  c.background = "Case_02_bg_04.png";
  c.objects = {{
      {"Case_02_BG_04_Hiden_objects_01.png", {174, 200}, "Case_02_BG_04_Panle_Objects_01.png"},
      {"Case_02_BG_04_Hiden_objects_02.png", {37, 174}, "Case_02_BG_04_Panle_Objects_02.png"},
      {"Case_02_BG_04_Hiden_objects_03.png", {297, 144}, "Case_02_BG_04_Panle_Objects_03.png"},
      {"Case_02_BG_04_Hiden_objects_04.png", {974, 184}, "Case_02_BG_04_Panle_Objects_04.png"},
      {"Case_02_BG_04_Hiden_objects_05.png", {167, 391}, "Case_02_BG_04_Panle_Objects_05.png"},
      {"Case_02_BG_04_Hiden_objects_06.png", {888, 381}, "Case_02_BG_04_Panle_Objects_06.png"},
      {"Case_02_BG_04_Hiden_objects_07.png", {787, 355}, "Case_02_BG_04_Panle_Objects_07.png"},
      {"Case_02_BG_04_Hiden_objects_08.png", {372, 333}, "Case_02_BG_04_Panle_Objects_08.png"},
      {"Case_02_BG_04_Hiden_objects_09.png", {994, 424}, "Case_02_BG_04_Panle_Objects_09.png"},
      {"Case_02_BG_04_Hiden_objects_10.png", {786, 194}, "Case_02_BG_04_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  c.highlight_picture = "BG_02_Hidden_Object_10_High_Light.png";
  c.highlight_spot = {786, 194};
  c.highlight_pop = HighlightPop::C;
  c.sparkle = {0.5, false};

  c.opening.puzzle_background = "Paper_Puzzle-BG.png";
  c.opening.continue_panel = "Case_02_bg_04_Countinue_Panle.png";
  c.opening.gate = true;
  c.evidence = {{"Find_Paper_01.png", {470, 350}},
                {"Find_Paper_02.png", {480, 250}},
                {"Find_Paper_03.png", {512, 450}},
                {"Find_Paper_03.png", {350, 350}}};
  // All fourteen cloths share the band {0, 2} and take their starts from cloth_pile_starts, which
  // Case3_level_4 uses too, so a change there moves both piles.
  c.pieces = cover_pieces(
      {"Cloth_01.png", "Cloth_02.png", "Cloth_03.png", "Cloth_04.png", "Cloth_05.png", "Cloth_06.png", "Cloth_07.png",
       "Cloth_08.png", "Cloth_09.png", "Cloth_10.png", "Cloth_11.png", "Cloth_12.png", "Cloth_13.png", "Cloth_14.png"},
      cloth_pile_starts, {0, 2});
  return c;
}

std::vector<PuzzlePiece> Case2_level_4::paper_pieces() {
  // The outline spot comes first, then the start. Piece 1 starts at {350, 527} and belongs at
  // {464, 527}, a drag of 114 to the right.
  return {{"Paper_Puzzle_01.png", {464, 527}, {350, 527}},
          {"Paper_Puzzle_02.png", {554, 503}, {850, 503}},
          {"Paper_Puzzle_03.png", {500, 348}, {200, 348}},
          {"Paper_Puzzle_04.png", {639, 358}, {600, 350}}};
}

void Case2_level_4::build_under_pieces() { paper.build(*this, paper_pieces()); }

void Case2_level_4::suspect() {
  // Later calls stop here; laying the pieces out again would disturb those already dragged.
  if (paper_stage == 1) return;
  park_pile();
  paper.lay_out();
  paper_stage = 1;
}

void Case2_level_4::stage_tests() {
  // A touch that takes a cloth never reaches the paper, so one drag cannot move both.
  if (!pick()) paper.pick(touch_point);
}

void Case2_level_4::stage_touches_moved() {
  PileClearingScene::stage_touches_moved();
  paper.follow(touch_point);
}

void Case2_level_4::stage_touches_ended() {
  PileClearingScene::stage_touches_ended();
  // The drop comes before the loop, so a piece placed by this very release is hidden at once and
  // counts in the check below.
  paper.drop();
  for (int i = 1; i <= paper.count(); ++i)
    if (paper_placed[static_cast<size_t>(i)] != 0) paper_piece[static_cast<size_t>(i)]->set_visible(false);
  if (paper_complete()) schedule_once("finish", 2.0, [this](float) { finish(); });
}

// One unplaced piece is enough for false: with pieces 1 to 3 placed and 4 loose, the loop returns
// at i = 4.
bool Case2_level_4::paper_complete() const {
  for (int i = 1; i <= paper.count(); ++i)
    if (paper_placed[static_cast<size_t>(i)] == 0) return false;
  return true;
}

// Clears the puzzle background and both count labels before the solved panel appears, then records
// case 2, scene 4 as complete.
void Case2_level_4::finish() {
  park(puzzle_bg);
  park(total_label);
  park(count_label);
  show_result(solved_panel, pile_content().solved_spots);
  progress::complete(pile_content().case_no, pile_content().scene_no);
}
