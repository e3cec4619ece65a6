/*
 * Describes a search for ten objects followed by the barcode puzzle of a packet, as data for
 * BarcodeScene. table() overwrites the defaults of a new BarcodeContent and returns it by value.
 * No behaviour is added here.
 */
#include "scenes/barcode/Case4_level_3.h"

BarcodeContent Case4_level_3::table() {
  BarcodeContent c;
  c.class_name = "Case4_level_3";
  c.case_no = 4;
  c.scene_no = 3;
  c.background = "Case_04_bg_03.png";
  c.objects = {{
      {"Case_04_BG_03_Hiden_objects_01.png", {189, 530}, "Case_04_BG_03_Panle_Objects_01.png"},
      {"Case_04_BG_03_Hiden_objects_02.png", {577, 268}, "Case_04_BG_03_Panle_Objects_02.png"},
      {"Case_04_BG_03_Hiden_objects_03.png", {59, 175}, "Case_04_BG_03_Panle_Objects_03.png"},
      {"Case_04_BG_03_Hiden_objects_04.png", {124, 645}, "Case_04_BG_03_Panle_Objects_04.png"},
      {"Case_04_BG_03_Hiden_objects_05.png", {418, 207}, "Case_04_BG_03_Panle_Objects_05.png", FlyOff{}.slow_rise()},
      {"Case_04_BG_03_Hiden_objects_06.png", {164, 209}, "Case_04_BG_03_Panle_Objects_06.png", FlyOff{}.delayed(0.8)},
      {"Case_04_BG_03_Hiden_objects_07.png", {521, 260}, "Case_04_BG_03_Panle_Objects_07.png"},
      {"Case_04_BG_03_Hiden_objects_08.png", {382, 338}, "Case_04_BG_03_Panle_Objects_08.png"},
      {"Case_04_BG_03_Hiden_objects_09.png", {926, 530}, "Case_04_BG_03_Panle_Objects_09.png"},
      {"Case_04_BG_03_Hiden_objects_10.png", {868, 389}, "Case_04_BG_03_Panle_Objects_10.png"},
  }};
  // Index 3 is the fourth spot, as arrays count from 0, while `highlighted` below counts objects
  // from 1.
  c.page2_spots[3] = {675, 30};
  // Object 6 is the row at {164, 209}, repeated as the highlight spot, and also the row with the
  // 0.8 delay.
  c.highlighted = 6;
  c.highlight_spot = {164, 209};
  c.all_found_delay = 3.0;

  c.opening.puzzle_background = "Case_4_BG_04_Puzzle_BG.png";
  c.opening.continue_panel = "Case_04_bg_03_Countinue_Panle.png";
  c.scan.item = "Packet_Scan_Box.png";
  c.barcode = "Bottle_BarCode_Find.png";
  c.pieces = {"boxBarcode_Puzzle_Button_01.png", "boxBarcode_Puzzle_Button_02.png", "boxBarcode_Puzzle_Button_03.png",
              "boxBarcode_Puzzle_Button_04.png"};
  // In each slot the lone number and the x of the point are separate values: 390 beside 393, then
  // 645 beside 650. Neither can be derived from the other.
  c.slots = {{{"OUP_Right_Ans.png", 390, {393, 540}}, {"S45_Right_Ans.png", 645, {650, 540}}}};
  return c;
}
