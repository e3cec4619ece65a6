/*
 * Fills the content table for a search followed by a cloth pile to clear. It overrides no hooks,
 * so the whole course of the scene comes from PileClearingScene and StageScene, and clearing the
 * pile leads to no extra stage as it does in Case2_level_4.
 */
#include "scenes/pile/Case3_level_4.h"

PileContent Case3_level_4::table() {
  PileContent c;
  c.class_name = "Case3_level_4";
  c.case_no = 3;
  c.scene_no = 4;
  c.background = "Case_03_bg_04.png";
  c.objects = {{
      {"Case_03_BG_04_Hiden_objects_01.png", {618, 237}, "Case_03_BG_04_Panle_Objects_01.png"},
      {"Case_03_BG_04_Hiden_objects_02.png", {882, 600}, "Case_03_BG_04_Panle_Objects_02.png"},
      {"Case_03_BG_04_Hiden_objects_03.png", {780, 624}, "Case_03_BG_04_Panle_Objects_03.png"},
      {"Case_03_BG_04_Hiden_objects_04.png", {221, 215}, "Case_03_BG_04_Panle_Objects_04.png"},
      {"Case_03_BG_04_Hiden_objects_05.png", {934, 132}, "Case_03_BG_04_Panle_Objects_05.png"},
      {"Case_03_BG_04_Hiden_objects_06.png", {145, 193}, "Case_03_BG_04_Panle_Objects_06.png"},
      {"Case_03_BG_04_Hiden_objects_07.png", {522, 203}, "Case_03_BG_04_Panle_Objects_07.png", FlyOff{}.delayed(0.5)},
      {"Case_03_BG_04_Hiden_objects_08.png", {393, 195}, "Case_03_BG_04_Panle_Objects_08.png"},
      {"Case_03_BG_04_Hiden_objects_09.png", {675, 194}, "Case_03_BG_04_Panle_Objects_09.png"},
      {"Case_03_BG_04_Hiden_objects_10.png", {779, 175}, "Case_03_BG_04_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  // Object 7 is highlighted, so its spot {522, 203} is repeated below and its entry carries the
  // 0.5 delay; keep the three together.
  c.highlighted = 7;
  c.highlight_picture = "BG_02_Hidden_Object_10_High_Light.png";
  c.highlight_spot = {522, 203};
  c.highlight_pop = HighlightPop::C;
  c.sparkle = {0.5, false};

  c.opening.puzzle_background = "3_Paper_Puzzle4-BG.png";
  c.opening.continue_panel = "Case_03_bg_04_Countinue_Panle.png";
  // Lets the solve button work once: its first press moves puzzle_state from 0 to 1, and the gate
  // refuses it from then on.
  c.opening.gate = true;
  c.evidence = {{"Bullets_01.png", {480, 380}}, {"Bullets_02.png", {480, 250}}};
  // Only the pictures are this scene's own. The start spots and the band {0, 2} match
  // Case2_level_4, and each picture is used once.
  c.pieces = cover_pieces({"3Cloth_01.png", "3Cloth_02.png", "3Cloth_03.png", "3Cloth_04.png", "3Cloth_05.png",
                           "3Cloth_06.png", "3Cloth_07.png", "3Cloth_08.png", "3Cloth_09.png", "3Cloth_10.png",
                           "3Cloth_11.png", "3Cloth_12.png", "3Cloth_13.png", "3Cloth_14.png"},
                          cloth_pile_starts, {0, 2});
  return c;
}
