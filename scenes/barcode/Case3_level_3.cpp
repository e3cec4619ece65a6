/*
 * Describes a search for ten objects followed by the barcode puzzle of a box, as data for
 * BarcodeScene. table() overwrites the defaults of a new BarcodeContent and returns it by value.
 * No behaviour is added here.
 */
#include "scenes/barcode/Case3_level_3.h"

BarcodeContent Case3_level_3::table() {
  BarcodeContent c;
  c.class_name = "Case3_level_3";
  c.case_no = 3;
  c.scene_no = 3;
  c.background = "Case_03_bg_03.png";
  // Object 5's picture says Case3_03 where the others say Case_03.
  c.objects = {{
      {"Case_03_BG_03_Hiden_objects_01.png", {369, 616}, "Case_03_BG_03_Panle_Objects_01.png"},
      {"Case_03_BG_03_Hiden_objects_02.png", {672, 296}, "Case_03_BG_03_Panle_Objects_02.png"},
      {"Case_03_BG_03_Hiden_objects_03.png", {957, 557}, "Case_03_BG_03_Panle_Objects_03.png"},
      {"Case_03_BG_03_Hiden_objects_04.png", {526, 466}, "Case_03_BG_03_Panle_Objects_04.png"},
      {"Case3_03_BG_03_Hiden_objects_05.png", {440, 374}, "Case_03_BG_03_Panle_Objects_05.png",
       FlyOff{}.delayed(0.8).slow_rise()},
      {"Case_03_BG_03_Hiden_objects_06.png", {191, 336}, "Case_03_BG_03_Panle_Objects_06.png"},
      {"Case_03_BG_03_Hiden_objects_07.png", {936, 206}, "Case_03_BG_03_Panle_Objects_07.png"},
      {"Case_03_BG_03_Hiden_objects_08.png", {156, 526}, "Case_03_BG_03_Panle_Objects_08.png"},
      {"Case_03_BG_03_Hiden_objects_09.png", {741, 246}, "Case_03_BG_03_Panle_Objects_09.png"},
      {"Case_03_BG_03_Hiden_objects_10.png", {45, 504}, "Case_03_BG_03_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  // Object 5, counted from 1, stands at {440, 374}; the highlight spot repeats that point and has
  // to follow if the object moves.
  c.highlighted = 5;
  c.highlight_spot = {440, 374};
  c.all_found_delay = 3.0;

  c.opening.puzzle_background = "3BG_03_Puzzle_BG.png";
  c.opening.continue_panel = "Case_03_bg_03_Countinue_Panle.png";
  c.scan.item = "Bardoce_Scan_Box.png";
  c.barcode = "Box_BarCode_Find.png";
  // The names run 02, 01, 04, 03, with both pairs swapped against the file numbers; sorting them
  // would give every place a different picture.
  c.pieces = {"bBarcode_Puzzle_Button_02.png", "bBarcode_Puzzle_Button_01.png", "bBarcode_Puzzle_Button_04.png",
              "bBarcode_Puzzle_Button_03.png"};
  c.slots = {{{"M0W_Right_Ans.png", 390, {411, 540}}, {"R28_Right_Ans.png", 645, {642, 540}}}};
  // No other barcode table sets this flag; they keep the default of BarcodeContent.
  c.finish_parks_count_labels = false;
  return c;
}
