/*
 * Supplies the data of case 4's arrest scene and its own way into the lineup. With the opening
 * switched off, the table names no continue panel and no scan item; the override at the end asks
 * for the lineup directly.
 */
#include "scenes/arrest/Case4_level_5.h"

ArrestContent Case4_level_5::table() {
  ArrestContent c;
  c.class_name = "Case4_level_5";
  c.case_no = 4;
  c.background = "Case_04_bg_05.png";
  c.objects = {{
      {"Case_04_BG_05_Hiden_objects_01.png", {698, 313}, "Case_04_BG_05_Panle_Objects_01.png", FlyOff{}.delayed(0.8)},
      {"Case_04_BG_05_Hiden_objects_02.png", {898, 127}, "Case_04_BG_05_Panle_Objects_02.png"},
      {"Case_04_BG_05_Hiden_objects_03.png", {287, 277}, "Case_04_BG_05_Panle_Objects_03.png"},
      {"Case_04_BG_05_Hiden_objects_04.png", {397, 376}, "Case_04_BG_05_Panle_Objects_04.png"},
      {"Case_04_BG_05_Hiden_objects_05.png", {827, 471}, "Case_04_BG_05_Panle_Objects_05.png"},
      {"Case_04_BG_05_Hiden_objects_06.png", {949, 364}, "Case_04_BG_05_Panle_Objects_06.png"},
      {"Case_04_BG_05_Hiden_objects_07.png", {137, 246}, "Case_04_BG_05_Panle_Objects_07.png"},
      {"Case_04_BG_05_Hiden_objects_08.png", {790, 278}, "Case_04_BG_05_Panle_Objects_08.png"},
      {"Case_04_BG_05_Hiden_objects_09.png", {498, 387}, "Case_04_BG_05_Panle_Objects_09.png"},
      {"Case_04_BG_05_Hiden_objects_10.png", {923, 223}, "Case_04_BG_05_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  // Assigning the list replaces whatever it held, so the background, the objects and the highlight
  // have to be named again around the animation. The six frames come from four pictures, with 03
  // and 04 shown twice.
  c.layer = {LayerItem::background(),
             LayerItem::animated("Animation_01.png", {611, 323},
                                 {"Animation_01.png", "Animation_02.png", "Animation_03.png", "Animation_04.png",
                                  "Animation_03.png", "Animation_04.png"},
                                 0.2)};
  // Objects 1 to 10, both ends included, come after the animation and before the highlight.
  for (const LayerItem& item : hidden_objects(1, 10)) c.layer.push_back(item);
  c.layer.push_back(LayerItem::highlight());
  // Object 1; the spot below repeats its point (698, 313), so the two settings change together.
  c.highlighted = 1;
  c.highlight_spot = {698, 313};

  c.opening.enabled = false;
  c.opening.parks_count_labels = true;
  c.lineup.suspects = {"Case_04_Suspect_01.png", "Case_04_Suspect_02.png", "Case_04_Suspect_03.png"};
  c.lineup.culprit = 1;
  c.lineup.evidence = {"Case_04_evidance_Suspect_Buttomn01.png", "Case_04_evidance_Suspect_Buttomn02.png",
                       "Case_04_evidance_Suspect_Buttomn03.png", "Case_04_evidance_Suspect_Buttomn04.png"};
  c.jail_suspects = "Case_04_Jail_Suspects.png";
  c.solved_parks_scanner = false;
  return c;
}

// Replaces the base class's outcome and does not call it, so whatever should follow the last find
// in this scene has to be started here.
void Case4_level_5::all_found_outcome() { request_lineup(0.1, 0.3); }
