/*
 * Describes a search for ten objects followed by a five-piece T-shirt puzzle, and borrows one
 * touch handler from another scene. table() overwrites the defaults of a new AssemblyContent and
 * returns it by value. settouch_true() is the only behaviour defined here, and it hands the scene
 * itself to level_1.
 */
#include "scenes/assembly/level1_2.h"

#include "scenes/find/level_1.h"

AssemblyContent level1_2::table() {
  AssemblyContent c;
  c.class_name = "level1_2";
  c.case_no = 1;
  c.scene_no = 2;
  c.background = "BG_022_BG.png";
  // Object 10 in the picture is made from its own panel picture.
  c.objects = {{
      {"BG_022_Hidden_Object_01.png", {529, 303}, "BG_022_Panle_Objects (1).png"},
      {"BG_022_Hidden_Object_02.png", {40, 157}, "BG_022_Panle_Objects (2).png"},
      {"BG_022_Hidden_Object_03.png", {754, 496}, "BG_022_Panle_Objects (3).png"},
      {"BG_022_Hidden_Object_04.png", {496, 229}, "BG_022_Panle_Objects (4).png"},
      {"BG_022_Hidden_Object_05.png", {326, 233}, "BG_022_Panle_Objects (5).png"},
      {"BG_022_Hidden_Object_06.png", {386, 475}, "BG_022_Panle_Objects (6).png"},
      {"BG_022_Hidden_Object_07.png", {184, 503}, "BG_022_Panle_Objects (7).png"},
      {"BG_022_Hidden_Object_08.png", {779, 184}, "BG_022_Panle_Objects (8).png"},
      {"BG_022_Hidden_Object_09.png", {767, 618}, "BG_022_Panle_Objects (9).png"},
      {"BG_022_Panle_Objects (10).png", {333, 610}, "BG_022_Panle_Objects (10).png",
       FlyOff{}.delayed(0.5).shown().shrinking()},
  }};
  c.page2_spots[4] = {842, 35};
  // Object 1, counted from 1, stands at {529, 303}; the highlight spot below repeats that point,
  // so the number and the spot change together.
  c.highlighted = 1;
  c.highlight_picture = "BG_02_Hidden_Object_10_High_Light.png";
  c.highlight_spot = {529, 303};
  c.solved_z = 6;
  c.level_button_z = 6;

  c.opening.puzzle_background = "Back_Blur_Background.png";
  c.opening.continue_panel = "Countinue_Panle1.png";
  c.opening.parks_count_labels = true;
  c.pieces = assembly_pieces({
      {"T-Shirt_Puzzle_01.png", {384, 500}},
      {"T-Shirt_Puzzle_02.png", {615, 425}},
      {"T-Shirt_Puzzle_03.png", {494, 223}},
      {"T-Shirt_Puzzle_04.png", {476, 234}},
      {"T-Shirt_Puzzle_05.png", {512, 446}},
  });
  c.solved_delay = 1.5;
  return c;
}

// level_1 is not a base of this class: its settouch_true is a static function that takes the scene
// to act on, which is why its header is included above.
void level1_2::settouch_true() { level_1::settouch_true(*this); }
