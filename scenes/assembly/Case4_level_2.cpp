/*
 * Describes a search for ten objects followed by a four-piece shoe puzzle, as data for
 * AssemblyScene. table() builds the content from the type's defaults and returns it by value, so a
 * field not assigned here keeps its default. Several values are tied to each other by hand, and no
 * code checks that they agree.
 */
#include "scenes/assembly/Case4_level_2.h"

AssemblyContent Case4_level_2::table() {
  AssemblyContent c;
  c.class_name = "Case4_level_2";
  c.case_no = 4;
  c.scene_no = 2;
  c.background = "Case_04_bg_02.png";
  c.objects = {{
      {"Case_04_BG_02_Hiden_objects_01.png", {783, 225}, "Case_04_BG_02_Panle_Objects_01.png"},
      {"Case_04_BG_02_Hiden_objects_02.png", {696, 181}, "Case_04_BG_02_Panle_Objects_02.png"},
      {"Case_04_BG_02_Hiden_objects_03.png", {293, 419}, "Case_04_BG_02_Panle_Objects_03.png"},
      {"Case_04_BG_02_Hiden_objects_04.png", {952, 392}, "Case_04_BG_02_Panle_Objects_04.png"},
      {"Case_04_BG_02_Hiden_objects_05.png", {292, 488}, "Case_04_BG_02_Panle_Objects_05.png"},
      {"Case_04_BG_02_Hiden_objects_06.png", {493, 211}, "Case_04_BG_02_Panle_Objects_06.png"},
      {"Case_04_BG_02_Hiden_objects_07.png", {652, 225}, "Case_04_BG_02_Panle_Objects_07.png"},
      {"Case_04_BG_02_Hiden_objects_08.png", {995, 293}, "Case_04_BG_02_Panle_Objects_08.png"},
      {"Case_04_BG_02_Hiden_objects_09.png", {44, 424}, "Case_04_BG_02_Panle_Objects_09.png"},
      {"Case_04_BG_02_Hiden_objects_10.png", {541, 336}, "Case_04_BG_02_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  c.page2_spots[4] = {842, 35};
  // Objects are numbered from 1, so 6 means the sixth row, and the spot below is that row's {493,
  // 211}. Change number and spot together.
  c.highlighted = 6;
  c.highlight_spot = {493, 211};
  c.highlight_pop = HighlightPop::B;
  c.sparkle = {0.5, false};
  // The four points are matched by position, so they depend on the order in which the type of
  // solved_spots declares its members.
  c.solved_spots = {{512, 384}, {512, 384}, {400, 300}, {600, 300}};

  c.opening.puzzle_background = "Case_4_BG_02_Puzzle_BG.png";
  c.opening.continue_panel = "Case_04_bg_02_Countinue_Panle.png";
  c.pieces = assembly_pieces({
      {"shoesNew_Paper_Puzzle_01.png", {462, 364}},
      {"shoesNew_Paper_Puzzle_02.png", {514, 484}},
      {"shoesNew_Paper_Puzzle_03.png", {775, 370}},
      {"shoesNew_Paper_Puzzle_04.png", {726, 439}},
  });
  c.solved_delay = 2.0;
  c.solved_parks_count_labels = true;
  return c;
}
