#include "scenes/barcode/level_3.h"

#include "app/progress.h"

BarcodeContent level_3::table() {
  BarcodeContent c;
  c.class_name = "level_3";
  c.case_no = 1;
  c.scene_no = 4;
  c.background = "BG_3_BG.png";
  c.objects = {{
      {"BG_03_Hidden_Object_01.png", {538, 277}, "BG_03_Panle_Objects (1).png"},
      {"BG_03_Hidden_Object_02.png", {805, 233}, "BG_03_Panle_Objects (2).png"},
      {"BG_03_Hidden_Object_03.png", {371, 481}, "BG_03_Panle_Objects (3).png"},
      {"BG_03_Hidden_Object_04.png", {500, 540}, "BG_03_Panle_Objects (4).png"},
      {"BG_03_Hidden_Object_05.png", {60, 119}, "BG_03_Panle_Objects (5).png"},
      {"BG_03_Hidden_Object_06.png", {116, 274}, "BG_03_Panle_Objects (6).png"},
      {"BG_03_Hidden_Object_07.png", {915, 202}, "BG_03_Panle_Objects (7).png"},
      {"BG_03_Hidden_Object_08.png", {878, 383}, "BG_03_Panle_Objects (8).png"},
      {"BG_03_Hidden_Object_09.png", {989, 380}, "BG_03_Panle_Objects (9).png"},
      {"BG_03_Hidden_Object_10.png", {917, 452}, "BG_03_Panle_Objects (10).png", FlyOff{}.paused()},
  }};
  c.highlight_spot = {917, 452};
  c.solved_spots.share_button = {630, 305};

  c.opening.puzzle_background = "1BG_04_Puzzle_BG.png";
  c.opening.continue_panel = "Countinue_Panle3.png";
  c.scan.item = "Bardoce_Scan_Bottle.png";
  c.barcode = "case1Bottle_BarCode_Find.png";
  c.pieces = {"Barcode_Puzzle_Button_01.png", "Barcode_Puzzle_Button_02.png", "Barcode_Puzzle_Button_03.png",
              "Barcode_Puzzle_Button_04.png"};
  // One unit below the barcode, and slot 2 one unit right of where it waits.
  c.slots = {{{"70A_Right_Ans.png", 388, {388, 539}}, {"D8N_Right_Ans.png", 655, {656, 539}}}};
  return c;
}

// Both answers stay at 1 here, so picking stays closed and every later touch
// end comes back to this: the same values written again, `finish` requested
// again (a pending request adds nothing).
void level_3::completed() {
  code_piece[piece_a]->set_opacity(250);
  clear_selection();
  progress::complete(1, 4);
  schedule_once("finish", 2.0, [this](float) { finish(); });
}

void level_3::finish() { show_solved(); }
