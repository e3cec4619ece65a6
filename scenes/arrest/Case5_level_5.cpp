/*
 * Supplies the data of case 5's arrest scene in the same form as the other cases, with a raised
 * panel strip and a lineup whose pictures are out of file order. It only fills in fields; no
 * behaviour is overridden.
 */
#include "scenes/arrest/Case5_level_5.h"

ArrestContent Case5_level_5::table() {
  ArrestContent c;
  c.class_name = "Case5_level_5";
  c.case_no = 5;
  c.background = "Case_05_bg_05.png";
  // Half of the 1024-unit design width, so the strip stays centred and only its height differs.
  c.panel_strip = {512, 55};
  c.objects = {{
      {"Case_05_BG_05_Hiden_objects_01.png", {841, 178}, "Case_05_BG_05_Panle_Objects_01.png"},
      {"Case_05_BG_05_Hiden_objects_02.png", {1009, 321}, "Case_05_BG_05_Panle_Objects_02.png"},
      {"Case_05_BG_05_Hiden_objects_03.png", {624, 183}, "Case_05_BG_05_Panle_Objects_03.png"},
      {"Case_05_BG_05_Hiden_objects_04.png", {70, 301}, "Case_05_BG_05_Panle_Objects_04.png"},
      {"Case_05_BG_05_Hiden_objects_05.png", {126, 300}, "Case_05_BG_05_Panle_Objects_05.png"},
      {"Case_05_BG_05_Hiden_objects_06.png", {873, 419}, "Case_05_BG_05_Panle_Objects_06.png", FlyOff{}.delayed(0.8)},
      {"Case_05_BG_05_Hiden_objects_07.png", {346, 316}, "Case_05_BG_05_Panle_Objects_07.png"},
      {"Case_05_BG_05_Hiden_objects_08.png", {362, 232}, "Case_05_BG_05_Panle_Objects_08.png"},
      {"Case_05_BG_05_Hiden_objects_09.png", {981, 532}, "Case_05_BG_05_Panle_Objects_09.png"},
      {"Case_05_BG_05_Hiden_objects_10.png", {64, 214}, "Case_05_BG_05_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  // Object 6, the sixth entry, whose fly-off is delayed; the spot repeats its point (873, 419) and
  // must follow if that object moves.
  c.highlighted = 6;
  c.highlight_spot = {873, 419};

  c.opening.continue_panel = "Case_05_Rope_Scan_Countinue_Panle.png";
  c.scan_item = "Rope_Scan.png";
  // The file numbers do not follow the lineup order.
  c.lineup.suspects = {"Case_05_Suspect_02.png", "Case_05_Suspect_01.png", "Case_05_Suspect_03.png"};
  // The third entry, on the right. Here place and file number agree, which they do not for the
  // first two suspects.
  c.lineup.culprit = 3;
  c.lineup.evidence = {"Case_05_evidance_Suspect_Buttomn01.png", "Case_05_evidance_Suspect_Buttomn02.png",
                       "Case_05_evidance_Suspect_Buttomn03.png", "Case_05_evidance_Suspect_Buttomn04.png"};
  c.jail_suspects = "Case_05_Jail_Suspects.png";
  return c;
}
