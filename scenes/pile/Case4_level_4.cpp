/*
 * Fills the content table for a search followed by a pile of paper balls. The pile is written out
 * piece by piece instead of through cover_pieces(), because the spots are its own and the bands
 * are not all equal.
 */
#include "scenes/pile/Case4_level_4.h"

PileContent Case4_level_4::table() {
  PileContent c;
  c.class_name = "Case4_level_4";
  c.case_no = 4;
  c.scene_no = 4;
  c.background = "Case_04_bg_04.png";
  c.objects = {{
      {"Case_04_BG_04_Hiden_objects_01.png", {27, 466}, "Case_04_BG_04_Panle_Objects_01.png"},
      {"Case_04_BG_04_Hiden_objects_02.png", {895, 175}, "Case_04_BG_04_Panle_Objects_02.png"},
      {"Case_04_BG_04_Hiden_objects_03.png", {777, 131}, "Case_04_BG_04_Panle_Objects_03.png"},
      {"Case_04_BG_04_Hiden_objects_04.png", {709, 663}, "Case_04_BG_04_Panle_Objects_04.png"},
      {"Case_04_BG_04_Hiden_objects_05.png", {340, 199}, "Case_04_BG_04_Panle_Objects_05.png", FlyOff{}.delayed(0.8)},
      {"Case_04_BG_04_Hiden_objects_06.png", {191, 358}, "Case_04_BG_04_Panle_Objects_06.png"},
      {"Case_04_BG_04_Hiden_objects_07.png", {999, 140}, "Case_04_BG_04_Panle_Objects_07.png"},
      {"Case_04_BG_04_Hiden_objects_08.png", {978, 585}, "Case_04_BG_04_Panle_Objects_08.png"},
      {"Case_04_BG_04_Hiden_objects_09.png", {631, 558}, "Case_04_BG_04_Panle_Objects_09.png"},
      {"Case_04_BG_04_Hiden_objects_10.png", {529, 296}, "Case_04_BG_04_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  // Object 5 is highlighted; its spot {340, 199} is repeated below and its entry has the 0.8
  // delay, so the three change together.
  c.highlighted = 5;
  c.highlight_picture = "BG_02_Hidden_Object_10_High_Light.png";
  c.highlight_spot = {340, 199};
  c.highlight_pop = HighlightPop::C;
  c.sparkle = {0.5, false};
  // One more than the z of 10 that StageScene gives the close button.
  c.failed_z = 11;

  c.opening.puzzle_background = "Case_044_Paper_Puzzle-BG.png";
  c.opening.continue_panel = "Case_044_Countinue_Panle.png";
  c.opening.gate = true;
  c.evidence = {{"Evidence_In-Paper.png", {480, 380}}};
  // The second number is the right side: `wide` reaches 3 there where `band` reaches 2. Only
  // pieces 6 and 14 use it.
  const ClearBand band{2, 2}, wide{2, 3};
  // Two pictures make up all fourteen balls, the first used eight times and the second six, so
  // replacing one picture file changes many pieces. The spots surround the evidence at {480, 380},
  // from 396 to 627 across and 257 to 480 up.
  c.pieces = {{
      {"Paper_Ball_01.png", {440, 395}, band},
      {"Paper_Ball_01.png", {535, 381}, band},
      {"Paper_Ball_02.png", {458, 480}, band},
      {"Paper_Ball_01.png", {558, 472}, band},
      {"Paper_Ball_02.png", {627, 402}, band},
      {"Paper_Ball_01.png", {587, 321}, wide},
      {"Paper_Ball_02.png", {488, 318}, band},
      {"Paper_Ball_01.png", {501, 435}, band},
      {"Paper_Ball_02.png", {396, 318}, band},
      {"Paper_Ball_01.png", {460, 373}, band},
      {"Paper_Ball_02.png", {543, 257}, band},
      {"Paper_Ball_01.png", {580, 416}, band},
      {"Paper_Ball_02.png", {516, 308}, band},
      {"Paper_Ball_01.png", {547, 358}, wide},
  }};
  return c;
}
