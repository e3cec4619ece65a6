/*
 * Describes a search for ten objects followed by a four-piece cap puzzle, as data for
 * AssemblyScene. table() overwrites selected defaults of a new AssemblyContent and returns it by
 * value. The sixth object is tied to the highlight settings further down, so the two places have
 * to be kept in step.
 */
#include "scenes/assembly/Case5_level_2.h"

AssemblyContent Case5_level_2::table() {
  AssemblyContent c;
  c.class_name = "Case5_level_2";
  c.case_no = 5;
  c.scene_no = 2;
  c.background = "Case_05_bg_02.png";
  c.objects = {{
      {"Case_05_BG_02_Hiden_objects_01.png", {44, 235}, "Case_05_BG_02_Panle_Objects_01.png"},
      {"Case_05_BG_02_Hiden_objects_02.png", {238, 199}, "Case_05_BG_02_Panle_Objects_02.png"},
      {"Case_05_BG_02_Hiden_objects_03.png", {642, 527}, "Case_05_BG_02_Panle_Objects_03.png"},
      {"Case_05_BG_02_Hiden_objects_04.png", {607, 192}, "Case_05_BG_02_Panle_Objects_04.png"},
      {"Case_05_BG_02_Hiden_objects_05.png", {374, 121}, "Case_05_BG_02_Panle_Objects_05.png"},
      {"Case_05_BG_02_Hiden_objects_06.png", {872, 335}, "Case_05_BG_02_Panle_Objects_06.png", FlyOff{}.delayed(0.8)},
      {"Case_05_BG_02_Hiden_objects_07.png", {119, 270}, "Case_05_BG_02_Panle_Objects_07.png"},
      {"Case_05_BG_02_Hiden_objects_08.png", {186, 372}, "Case_05_BG_02_Panle_Objects_08.png"},
      {"Case_05_BG_02_Hiden_objects_09.png", {882, 460}, "Case_05_BG_02_Panle_Objects_09.png"},
      {"Case_05_BG_02_Hiden_objects_10.png", {797, 230}, "Case_05_BG_02_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  c.page2_spots[4] = {842, 35};
  // Counts from 1: object 6 is the row at {872, 335}, the same point as the highlight spot, and
  // the row whose fly-off is delayed by 0.8.
  c.highlighted = 6;
  c.highlight_spot = {872, 335};
  c.highlight_pop = HighlightPop::B;
  c.sparkle = {0.5, false};

  c.opening.puzzle_background = "Case_5_BG_02_Puzzle_BG.png";
  c.opening.continue_panel = "Case_05_bg_02_Countinue_Panle.png";
  c.pieces = assembly_pieces({
      {"Cap_Puzzle_01.png", {391, 342}},
      {"Cap_Puzzle_02.png", {455, 462}},
      {"Cap_Puzzle_03.png", {563, 300}},
      {"Cap_Puzzle_04.png", {487, 354}},
  });
  // The same 2.0 as in Case4_level_2, where level1_2 takes 1.5; tables that leave it out keep the
  // default.
  c.solved_delay = 2.0;
  c.solved_parks_count_labels = true;
  return c;
}
