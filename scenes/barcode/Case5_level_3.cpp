/*
 * Describes a search for ten objects followed by the barcode puzzle of a water bottle, as data for
 * BarcodeScene. table() overwrites the defaults of a new BarcodeContent and returns it by value.
 * No behaviour is added here.
 */
#include "scenes/barcode/Case5_level_3.h"

BarcodeContent Case5_level_3::table() {
  BarcodeContent c;
  c.class_name = "Case5_level_3";
  c.case_no = 5;
  c.scene_no = 3;
  c.background = "Case_05_bg_03.png";
  // Object 5's picture says Case_005 where the others say Case_05.
  c.objects = {{
      {"Case_05_BG_03_Hiden_objects_01.png", {288, 129}, "Case_05_BG_03_Panle_Objects_01.png"},
      {"Case_05_BG_03_Hiden_objects_02.png", {599, 588}, "Case_05_BG_03_Panle_Objects_02.png"},
      {"Case_05_BG_03_Hiden_objects_03.png", {693, 424}, "Case_05_BG_03_Panle_Objects_03.png"},
      {"Case_05_BG_03_Hiden_objects_04.png", {737, 224}, "Case_05_BG_03_Panle_Objects_04.png"},
      {"Case_005_BG_03_Hiden_objects_05.png", {890, 130}, "Case_05_BG_03_Panle_Objects_05.png", FlyOff{}.slow_rise()},
      {"Case_05_BG_03_Hiden_objects_06.png", {1005, 422}, "Case_05_BG_03_Panle_Objects_06.png", FlyOff{}.delayed(0.8)},
      {"Case_05_BG_03_Hiden_objects_07.png", {898, 656}, "Case_05_BG_03_Panle_Objects_07.png"},
      {"Case_05_BG_03_Hiden_objects_08.png", {897, 383}, "Case_05_BG_03_Panle_Objects_08.png"},
      {"Case_05_BG_03_Hiden_objects_09.png", {423, 227}, "Case_05_BG_03_Panle_Objects_09.png"},
      {"Case_05_BG_03_Hiden_objects_10.png", {32, 205}, "Case_05_BG_03_Panle_Objects_10.png"},
  }};
  c.page2_spots[3] = {675, 30};
  // Counted from 1, object 8 is the row at {897, 383}; the highlight spot below repeats that
  // point, so both change together.
  c.highlighted = 8;
  c.highlight_spot = {897, 383};

  c.opening.puzzle_background = "Case_5_BG_04_Puzzle_BG.png";
  c.opening.continue_panel = "Case_05_bg_03_Countinue_Panle.png";
  c.scan.item = "Water_bottle_Scan_Box.png";
  c.barcode = "Water_Bottle_BarCode_Find.png";
  // The names run 01, 04, 03, 02, so the second and fourth are swapped against the file numbers;
  // sorting them would change which picture takes those places.
  c.pieces = {"Case_05_BG_03_Barcode_Puzzle_Button_01.png", "Case_05_BG_03_Barcode_Puzzle_Button_04.png",
              "Case_05_BG_03_Barcode_Puzzle_Button_03.png", "Case_05_BG_03_Barcode_Puzzle_Button_02.png"};
  // The first slot's number is 392 here, against 390 in the tables of cases 2 to 4, so it cannot
  // be copied from them.
  c.slots = {{{"S4P_Right_Ans.png", 392, {393, 540}}, {"0U5_Right_Ans.png", 645, {650, 540}}}};
  return c;
}
