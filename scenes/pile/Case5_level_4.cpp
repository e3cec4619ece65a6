/*
 * Fills the content table for a search followed by a pile of cloths with a bag picture and the
 * evidence. Like Case4_level_4 it writes out its pieces one by one, here because they differ in
 * scale as well as in spot.
 */
#include "scenes/pile/Case5_level_4.h"

PileContent Case5_level_4::table() {
  PileContent c;
  c.class_name = "Case5_level_4";
  c.case_no = 5;
  c.scene_no = 4;
  c.background = "Case_05_bg_04.png";
  c.objects = {{
      {"Case_05_BG_04_Hiden_objects_01.png", {668, 340}, "Case_05_BG_04_Panle_Objects_01.png"},
      {"Case_05_BG_04_Hiden_objects_02.png", {545, 435}, "Case_05_BG_04_Panle_Objects_02.png"},
      {"Case_05_BG_04_Hiden_objects_03.png", {823, 489}, "Case_05_BG_04_Panle_Objects_03.png"},
      {"Case_05_BG_04_Hiden_objects_04.png", {133, 226}, "Case_05_BG_04_Panle_Objects_04.png"},
      {"Case_05_BG_04_Hiden_objects_05.png", {760, 227}, "Case_05_BG_04_Panle_Objects_05.png"},
      {"Case_05_BG_04_Hiden_objects_06.png", {908, 526}, "Case_05_BG_04_Panle_Objects_06.png"},
      {"Case_05_BG_04_Hiden_objects_07.png", {302, 190}, "Case_05_BG_04_Panle_Objects_07.png"},
      {"Case_05_BG_04_Hiden_objects_08.png", {460, 466}, "Case_05_BG_04_Panle_Objects_08.png", FlyOff{}.delayed(0.8)},
      {"Case_05_BG_04_Hiden_objects_09.png", {953, 364}, "Case_05_BG_04_Panle_Objects_09.png"},
      {"Case_05_BG_04_Hiden_objects_10.png", {411, 326}, "Case_05_BG_04_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  c.panel_strip = {512, 55};
  // Object 8 is highlighted; its spot {460, 466} and the 0.8 delay in its entry belong with this
  // number.
  c.highlighted = 8;
  c.highlight_picture = "BG_02_Hidden_Object_10_High_Light.png";
  c.highlight_spot = {460, 466};
  // Differs from the other three pile scenes, which use C.
  c.highlight_pop = HighlightPop::B;
  c.sparkle = {0.5, false};

  c.opening.puzzle_background = "Case_055_Paper_Puzzle-BG.png";
  c.opening.continue_panel = "Case_055_Countinue_Panle.png";
  c.opening.gate = true;
  c.bag = {"Bag.png", {515, 384}};
  c.evidence = {{"Evidence_In-Bag.png", {480, 380}}};
  const ClearBand band{2, 2};
  // The scale follows the picture: each use of cloths 2 and 3 is at full size and the others are
  // at 0.8. A piece given another picture needs the matching scale.
  const ScaleFactor small{0.8, false}, full{1, false};
  // Seven pictures fill fourteen places, so names repeat: cloths 2 and 3 appear three times, 4, 5
  // and 6 twice, 1 and 7 once. A piece is told apart by its place in the list, not by its picture.
  c.pieces = {{
      {"Cloth_01.png", {600, 403}, band, small},
      {"Cloth_02.png", {498, 405}, band, full},
      {"Cloth_03.png", {525, 375}, band, full},
      {"Cloth_04.png", {618, 412}, band, small},
      {"Cloth_05.png", {495, 228}, band, small},
      {"Cloth_06.png", {530, 548}, band, small},
      {"Cloth_07.png", {610, 390}, band, small},
      {"Cloth_02.png", {590, 275}, band, full},
      {"Cloth_03.png", {465, 357}, band, full},
      {"Cloth_02.png", {440, 342}, band, full},
      {"Cloth_03.png", {490, 465}, band, full},
      {"Cloth_04.png", {405, 375}, band, small},
      {"Cloth_05.png", {476, 390}, band, small},
      {"Cloth_06.png", {490, 243}, band, small},
  }};
  // Set in the table here, while Case2_level_4 parks both count labels itself in finish().
  c.solved_parks_count_labels = true;
  return c;
}
