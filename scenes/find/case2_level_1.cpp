/*
 * Fills the content table for a search of ten objects, nine of them ordinary hidden pictures and
 * the tenth a pair of body pictures, and spells out the layer order itself.
 */
#include "scenes/find/case2_level_1.h"

SceneContent case2_level_1::table() {
  SceneContent c;
  c.class_name = "case2_level_1";
  c.case_no = 2;
  c.background = "Case_02_bg_01.png";
  c.objects = {{
      {"Case_02_BG_01_Hiden_objects_01.png", {209, 646}, "Case_02_BG_01_Panle_Objects_01.png"},
      {"Case_02_BG_01_Hiden_objects_02.png", {880, 213}, "Case_02_BG_01_Panle_Objects_02.png"},
      {"Case_02_BG_01_Hiden_objects_03.png", {95, 630}, "Case_02_BG_01_Panle_Objects_03.png"},
      {"Case_02_BG_01_Hiden_objects_04.png", {230, 230}, "Case_02_BG_01_Panle_Objects_04.png"},
      {"Case_02_BG_01_Hiden_objects_05.png", {952, 420}, "Case_02_BG_01_Panle_Objects_05.png"},
      {"Case_02_BG_01_Hiden_objects_06.png", {737, 497}, "Case_02_BG_01_Panle_Objects_06.png"},
      {"Case_02_BG_01_Hiden_objects_07.png", {371, 352}, "Case_02_BG_01_Panle_Objects_07.png"},
      {"Case_02_BG_01_Hiden_objects_08.png", {393, 446}, "Case_02_BG_01_Panle_Objects_08.png"},
      {"Case_02_BG_01_Hiden_objects_09.png", {104, 102}, "Case_02_BG_01_Panle_Objects_09.png"},
      {"", {589, 271}, "Case_02_BG_01_Panle_Body.png"},
  }};
  // The pair stands in for object 10, which is why the layer list below names the two bodies and
  // no hidden object 10.
  c.has_body_pair = true;
  c.body_pair = {"Case_02_BG_01_Half_Body.png", "Case_02_BG_01_Full_Body.png", false, true};
  c.layer = {LayerItem::background(), LayerItem::half_body(), LayerItem::full_body()};
  // Appending keeps objects 1 to 9 after both bodies and before the highlight; a new layer item
  // has to be pushed at the position it should hold.
  for (const LayerItem& item : hidden_objects(1, 9)) c.layer.push_back(item);
  c.layer.push_back(LayerItem::highlight());
  // Set apart from object 10's own spot: {630, 310} against {589, 271}, so moving one does not
  // move the other.
  c.highlight_spot = {630, 310};
  c.solved_spots.share_button = {630, 305};
  return c;
}
