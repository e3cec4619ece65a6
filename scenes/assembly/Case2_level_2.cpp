/*
 * Supplies the data for one hidden-object and jigsaw scene and links it to its successor. table()
 * starts from the defaults of AssemblyContent, overwrites what differs here and returns the result
 * by value. The pictures and points are plain data; the one piece of behaviour is
 * solved_started(), which opens the next scene.
 */
#include "scenes/assembly/Case2_level_2.h"

#include "app/scene_table.h"

AssemblyContent Case2_level_2::table() {
  AssemblyContent c;
  c.class_name = "Case2_level_2";
  c.case_no = 2;
  c.scene_no = 2;
  c.background = "BG_4_BG.png";
  c.objects = {{
      {"BG_04_Hidden_Object_01.png", {287, 250}, "BG_04_Panle_Objects (1).png"},
      {"BG_04_Hidden_Object_02.png", {783, 111}, "BG_04_Panle_Objects (2).png"},
      {"BG_04_Hidden_Object_03.png", {1000, 213}, "BG_04_Panle_Objects (3).png"},
      {"BG_04_Hidden_Object_04.png", {254, 609}, "BG_04_Panle_Objects (4).png"},
      {"BG_04_Hidden_Object_05.png", {866, 313}, "BG_04_Panle_Objects (5).png"},
      {"BG_04_Hidden_Object_06.png", {716, 408}, "BG_04_Panle_Objects (6).png"},
      {"BG_04_Hidden_Object_07.png", {517, 571}, "BG_04_Panle_Objects (7).png"},
      {"BG_04_Hidden_Object_08.png", {170, 188}, "BG_04_Panle_Objects (8).png"},
      {"BG_04_Hidden_Object_09.png", {612, 311}, "BG_04_Panle_Objects (9).png"},
      {"BG_04_Hidden_Object_10.png", {958, 406}, "BG_04_Panle_Objects (10).png", FlyOff{}.paused()},
  }};
  c.page2_spots[4] = {842, 35};
  // Object 10's own point from the list above, so moving that object means changing this pair too.
  c.highlight_spot = {958, 406};
  c.highlight_pop = HighlightPop::B;
  c.sparkle = {0.5, false};
  c.solved_z = 6;

  c.opening.puzzle_background = "pent_Puzzle_BG.png";
  c.opening.continue_panel = "Countinue_Panle4.png";
  c.pieces = assembly_pieces({
      {"pent_Puzzle_01.png", {441, 543}},
      {"pent_Puzzle_02.png", {504, 547}},
      {"pent_Puzzle_03.png", {407, 397}},
      {"pent_Puzzle_04.png", {526, 407}},
      {"pent_Puzzle_05.png", {385, 212}},
      {"pent_Puzzle_06.png", {561, 258}},
  });
  return c;
}

// The arguments are case and scene number, matching the case_no 2 and scene_no 3 that
// Case2_level_3 sets in its table.
void Case2_level_2::solved_started() { open_scene(scene_link(2, 3)); }
