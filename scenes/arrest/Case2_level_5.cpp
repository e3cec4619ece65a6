/*
 * Supplies the data of case 2's arrest scene: ten hidden objects with their places and panel
 * pictures, then the opening, the scan, the lineup and the jail picture. The table is built anew
 * on each call and returned by value, and a field not set here keeps its default.
 */
#include "scenes/arrest/Case2_level_5.h"

ArrestContent Case2_level_5::table() {
  ArrestContent c;
  c.class_name = "Case2_level_5";
  c.case_no = 2;
  c.background = "Case_02_bg_05.png";
  c.objects = {{
      {"Case_02_BG_05_Hiden_objects_01.png", {328, 247}, "Case_02_BG_05_Panle_Objects_01.png"},
      {"Case_02_BG_05_Hiden_objects_02.png", {351, 391}, "Case_02_BG_05_Panle_Objects_02.png"},
      {"Case_02_BG_05_Hiden_objects_03.png", {776, 475}, "Case_02_BG_05_Panle_Objects_03.png"},
      {"Case_02_BG_05_Hiden_objects_04.png", {901, 317}, "Case_02_BG_05_Panle_Objects_04.png"},
      {"Case_02_BG_05_Hiden_objects_05.png", {12, 168}, "Case_02_BG_05_Panle_Objects_05.png"},
      {"Case_02_BG_05_Hiden_objects_06.png", {586, 188}, "Case_02_BG_05_Panle_Objects_06.png"},
      {"Case_02_BG_05_Hiden_objects_07.png", {870, 394}, "Case_02_BG_05_Panle_Objects_07.png"},
      {"Case_02_BG_05_Hiden_objects_08.png", {22, 497}, "Case_02_BG_05_Panle_Objects_08.png"},
      {"Case_02_BG_05_Hiden_objects_09.png", {27, 286}, "Case_02_BG_05_Panle_Objects_09.png"},
      {"Case_02_BG_05_Hiden_objects_10.png", {816, 486}, "Case_02_BG_05_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  // Repeats the point of object 10, so moving that object means changing both places.
  c.highlight_spot = {816, 486};
  c.solved_spots.share_button = {630, 305};

  c.opening.continue_panel = "Case_02_bg_05_Countinue_Panle.png";
  c.scan_item = "Big_Scan_Seascer.png";
  c.lineup.suspects = {"case2_Suspect_01.png", "case2_Suspect_02.png", "case2_Suspect_03.png"};
  // Counted from 1, so 2 is the middle one of the three suspects.
  c.lineup.culprit = 2;
  c.lineup.evidence = {"case2_evidance_Suspect_Buttomn01.png", "case2_evidance_Suspect_Buttomn02.png",
                       "case2_evidance_Suspect_Buttomn03.png", "case2_evidance_Suspect_Buttomn04.png"};
  c.lineup.opening_parks_scanner = true;
  c.jail_suspects = "case2_Jail_Suspects.png";
  // Goes with the switch above: the lineup has already taken the scanner away when it opened.
  c.solved_parks_scanner = false;
  return c;
}
