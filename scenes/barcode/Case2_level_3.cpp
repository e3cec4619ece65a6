/*
 * Describes a search for ten objects followed by a barcode puzzle, with its own layer list for the
 * animated scenery. table() fills a new BarcodeContent and returns it by value. The two overrides
 * log the running found count and change no state.
 */
#include "scenes/barcode/Case2_level_3.h"

#include "engine/core/log.h"

BarcodeContent Case2_level_3::table() {
  BarcodeContent c;
  c.class_name = "Case2_level_3";
  c.case_no = 2;
  c.scene_no = 3;
  c.background = "Case_02_bg_03.png";
  c.objects = {{
      {"Case_02_BG_03_Hiden_objects_01.png", {703, 620}, "Case_02_BG_03_Panle_Objects_01.png"},
      {"Case_02_BG_03_Hiden_objects_02.png", {571, 211}, "Case_02_BG_03_Panle_Objects_02.png"},
      {"Case_02_BG_03_Hiden_objects_03.png", {72, 257}, "Case_02_BG_03_Panle_Objects_03.png"},
      {"Case_02_BG_03_Hiden_objects_04.png", {933, 623}, "Case_02_BG_03_Panle_Objects_04.png"},
      {"Case_02_BG_03_Hiden_objects_05.png", {559, 487}, "Case_02_BG_03_Panle_Objects_05.png",
       FlyOff{}.delayed(0.8).slow_rise()},
      {"Case_02_BG_03_Hiden_objects_06.png", {75, 486}, "Case_02_BG_03_Panle_Objects_06.png"},
      {"Case_02_BG_03_Hiden_objects_07.png", {230, 436}, "Case_02_BG_03_Panle_Objects_07.png"},
      {"Case_02_BG_03_Hiden_objects_08.png", {467, 656}, "Case_02_BG_03_Panle_Objects_08.png"},
      {"Case_02_BG_03_Hiden_objects_09.png", {272, 369}, "Case_02_BG_03_Panle_Objects_09.png"},
      {"Case_02_BG_03_Hiden_objects_10.png", {758, 417}, "Case_02_BG_03_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  // The lamp and the TV screen animate under every hidden object.
  c.layer = {LayerItem::background(),
             LayerItem::animated("Lamp_Ani_01.png", {299, 529},
                                 {"Lamp_Ani_01.png", "Lamp_Ani_02.png", "Lamp_Ani_03.png", "Lamp_Ani_04.png"}, 0.1),
             LayerItem::animated("TV_Screen_Ani_01.png", {107, 590},
                                 {"TV_Screen_Ani_01.png", "TV_Screen_Ani_02.png", "TV_Screen_Ani_03.png"}, 0.3)};
  // The assignment above replaces the whole layer list, so the hidden objects and the highlight
  // have to be appended by hand. They go last, in this order, to come after the scenery.
  for (const LayerItem& item : hidden_objects(1, 10)) c.layer.push_back(item);
  c.layer.push_back(LayerItem::highlight());
  // Row 5 of the objects, counted from 1; its point {559, 487} is repeated in the highlight spot.
  c.highlighted = 5;
  c.highlight_spot = {559, 487};

  c.opening.puzzle_background = "2BG_03_Puzzle_BG.png";
  c.opening.continue_panel = "Case_02_bg_03_Countinue_Panle.png";
  c.scan.item = "Bardoce_Scan_Passport.png";
  c.barcode = "passport_BarCode_Find.png";
  // Not in file-number order: 04 stands third and 03 fourth, so sorting the names would change
  // which picture takes which place.
  c.pieces = {"passBarcode_Puzzle_Button_01.png", "passBarcode_Puzzle_Button_02.png",
              "passBarcode_Puzzle_Button_04.png", "passBarcode_Puzzle_Button_03.png"};
  c.slots = {{{"5UC_Right_Ans.png", 390, {396, 540}}, {"D8N_Right_Ans.png", 645, {643, 540}}}};
  return c;
}

// Both ends count: objects 3, 4 and 5 log a line, 2 and 6 do not. The base version is not called
// from here.
void Case2_level_3::find_done(int i) {
  if (i >= 3 && i <= 5) eng::log("%d", found_count);
}

// Logs for whichever object is passed, so the index is left unnamed.
void Case2_level_3::found_dimmed(int) { eng::log("%d", found_count); }
