/*
 * Supplies the data of case 3's arrest scene, from the hidden objects through the opening and the
 * scan to the lineup and the jail picture. The entries carry no number of their own: their place
 * in the list is what the highlight settings below go by.
 */
#include "scenes/arrest/Case3_level_5.h"

ArrestContent Case3_level_5::table() {
  ArrestContent c;
  c.class_name = "Case3_level_5";
  c.case_no = 3;
  c.background = "Case_03_bg_05.png";
  c.objects = {{
      {"Case_03_BG_05_Hiden_objects_01.png", {679, 249}, "Case_03_BG_05_Panle_Objects_01.png", FlyOff{}.delayed(0.5)},
      {"Case_03_BG_05_Hiden_objects_02.png", {635, 304}, "Case_03_BG_05_Panle_Objects_02.png"},
      {"Case_03_BG_05_Hiden_objects_03.png", {988, 501}, "Case_03_BG_05_Panle_Objects_03.png"},
      {"Case_03_BG_05_Hiden_objects_04.png", {206, 444}, "Case_03_BG_05_Panle_Objects_04.png"},
      {"Case_03_BG_05_Hiden_objects_05.png", {681, 534}, "Case_03_BG_05_Panle_Objects_05.png"},
      {"Case_03_BG_05_Hiden_objects_06.png", {916, 88}, "Case_03_BG_05_Panle_Objects_06.png"},
      {"Case_03_BG_05_Hiden_objects_07.png", {789, 409}, "Case_03_BG_05_Panle_Objects_07.png"},
      {"Case_03_BG_05_Hiden_objects_08.png", {871, 392}, "Case_03_BG_05_Panle_Objects_08.png"},
      {"Case_03_BG_05_Hiden_objects_09.png", {219, 273}, "Case_03_BG_05_Panle_Objects_09.png"},
      {"Case_03_BG_05_Hiden_objects_10.png", {176, 360}, "Case_03_BG_05_Panle_Objects_10.png", FlyOff{}.paused()},
  }};
  // Object 1, the first entry, which is also the one with a delayed fly-off. The spot repeats its
  // point (679, 249); choosing another object means changing the number and the spot together.
  c.highlighted = 1;
  c.highlight_spot = {679, 249};

  c.opening.continue_panel = "Case_03_bg_05_Countinue_Panle.png";
  c.scan_item = "Big_Scan_Gun.png";
  c.lineup.suspects = {"Case_03_Suspect_01.png", "Case_03_Suspect_02.png", "Case_03_Suspect_03.png"};
  // Counted from 1: the first picture in the list, the left-hand suspect.
  c.lineup.culprit = 1;
  c.lineup.evidence = {"Case_03_evidance_Suspect_Buttomn01.png", "Case_03_evidance_Suspect_Buttomn02.png",
                       "Case_03_evidance_Suspect_Buttomn03.png", "Case_03_evidance_Suspect_Buttomn04.png"};
  c.jail_suspects = "Case_03_Jail_Suspects.png";
  return c;
}
