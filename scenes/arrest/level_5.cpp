/*
 * Supplies the data of case 1's arrest scene. Its pictures carry no case prefix, "Suspect_01.png"
 * where case 3 has "Case_03_Suspect_01.png", and its panel names have a number in brackets after a
 * space. They are file names, so an odd spelling can be changed only together with the file.
 */
#include "scenes/arrest/level_5.h"

ArrestContent level_5::table() {
  ArrestContent c;
  c.class_name = "level_5";
  c.case_no = 1;
  c.background = "BG_05_BG.png";
  // Object 10's picture is spelled with "Objects".
  c.objects = {{
      {"BG_05_Hidden_Object_01.png", {886, 548}, "BG_05_Panle_Objects (1).png"},
      {"BG_05_Hidden_Object_02.png", {291, 255}, "BG_05_Panle_Objects (2).png"},
      {"BG_05_Hidden_Object_03.png", {944, 267}, "BG_05_Panle_Objects (3).png"},
      {"BG_05_Hidden_Object_04.png", {237, 228}, "BG_05_Panle_Objects (4).png"},
      {"BG_05_Hidden_Object_05.png", {837, 376}, "BG_05_Panle_Objects (5).png"},
      {"BG_05_Hidden_Object_06.png", {329, 283}, "BG_05_Panle_Objects (6).png"},
      {"BG_05_Hidden_Object_07.png", {748, 268}, "BG_05_Panle_Objects (7).png"},
      {"BG_05_Hidden_Object_08.png", {615, 610}, "BG_05_Panle_Objects (8).png"},
      {"BG_05_Hidden_Object_09.png", {964, 188}, "BG_05_Panle_Objects (9).png"},
      {"BG_05_Hidden_Objects_10.png", {855, 247}, "BG_05_Panle_Objects (10).png", FlyOff{}.paused()},
  }};
  // The same point as object 10's, to be changed along with it.
  c.highlight_spot = {855, 247};

  c.opening.continue_panel = "Countinue_Panle5.png";
  c.scan_item = "Big_kife.png";
  c.lineup.suspects = {"Suspect_01.png", "Suspect_02.png", "Suspect_03.png"};
  // Counted from 1, so this is the last of the three suspects.
  c.lineup.culprit = 3;
  c.lineup.evidence = {"evidance_Suspect_Buttomn01.png", "evidance_Suspect_Buttomn02.png",
                       "evidance_Suspect_Buttomn03.png", "evidance_Suspect_Buttomn04.png"};
  // This setting, the two below it and the two solved-screen switches at the end are set for this
  // case alone; cases 2 to 5 keep the defaults.
  c.lineup.sweeps = {5, 3, 10};
  c.lineup.left_tap_places_line = true;
  c.lineup.opening_parks_scan_line = false;
  c.jail_suspects = "Jail_Suspects.png";
  c.solved_raises_backdrop = true;
  c.solved_puzzle_bg_by_design = true;
  return c;
}
