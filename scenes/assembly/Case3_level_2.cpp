/*
 * Describes a scene in which ten objects are searched for and a four-piece paper is put together.
 * table() starts from a default AssemblyContent, fills in the search part, then the opening panel
 * and the pieces, and returns it by value. No behaviour is added here, so the scene runs on what
 * AssemblyScene does with this data.
 */
#include "scenes/assembly/Case3_level_2.h"

AssemblyContent Case3_level_2::table() {
  AssemblyContent c;
  c.class_name = "Case3_level_2";
  c.case_no = 3;
  c.scene_no = 2;
  c.background = "Case_03_bg_02.png";
  c.objects = {{
      {"Case_03_BG_02_Hiden_objects_01.png", {40, 528}, "Case_03_BG_02_Panle_Objects_01.png"},
      {"Case_03_BG_02_Hiden_objects_02.png", {542, 256}, "Case_03_BG_02_Panle_Objects_02.png"},
      {"Case_03_BG_02_Hiden_objects_03.png", {172, 179}, "Case_03_BG_02_Panle_Objects_03.png"},
      {"Case_03_BG_02_Hiden_objects_04.png", {553, 122}, "Case_03_BG_02_Panle_Objects_04.png"},
      {"Case_03_BG_02_Hiden_objects_05.png", {975, 421}, "Case_03_BG_02_Panle_Objects_05.png"},
      {"Case_03_BG_02_Hiden_objects_06.png", {517, 306}, "Case_03_BG_02_Panle_Objects_06.png"},
      {"Case_03_BG_02_Hiden_objects_07.png", {68, 416}, "Case_03_BG_02_Panle_Objects_07.png"},
      {"Case_03_BG_02_Hiden_objects_08.png", {47, 160}, "Case_03_BG_02_Panle_Objects_08.png"},
      {"Case_03_BG_02_Hiden_objects_09.png", {628, 305}, "Case_03_BG_02_Panle_Objects_09.png"},
      {"Case_03_BG_02_Hiden_objects_10.png", {667, 435}, "Case_03_BG_02_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  c.page2_spots[4] = {842, 35};
  // Repeats object 10's point; edit the two together, or the highlight ends up beside its object.
  c.highlight_spot = {667, 435};
  c.highlight_pop = HighlightPop::B;
  c.sparkle = {0.5, false};

  c.opening.puzzle_background = "Puzzle_BG.png";
  c.opening.continue_panel = "Case_03_bg_02_Countinue_Panle.png";
  c.pieces = assembly_pieces({
      {"New_Paper_Puzzle_01.png", {408, 470}},
      {"New_Paper_Puzzle_02.png", {460, 574}},
      {"New_Paper_Puzzle_03.png", {529, 376}},
      {"New_Paper_Puzzle_04.png", {608, 525}},
  });
  return c;
}
