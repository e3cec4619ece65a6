/*
 * Fills the content table for a search of ten hidden objects, two of which have their own fly-off:
 * a delayed one for the highlighted object and a shrinking one for the last.
 */
#include "scenes/find/case5_level_1.h"

SceneContent case5_level_1::table() {
  SceneContent c;
  c.class_name = "case5_level_1";
  c.case_no = 5;
  c.background = "Case_05_bg_01.png";
  c.objects = {{
      {"Case_05_BG_01_Hiden_objects_01.png", {361, 436}, "Case_05_BG_01_Panle_Objects_01.png"},
      {"Case_05_BG_01_Hiden_objects_02.png", {580, 445}, "Case_05_BG_01_Panle_Objects_02.png"},
      {"Case_05_BG_01_Hiden_objects_03.png", {123, 133}, "Case_05_BG_01_Panle_Objects_03.png"},
      {"Case_05_BG_01_Hiden_objects_04.png", {102, 354}, "Case_05_BG_01_Panle_Objects_04.png"},
      {"Case_05_BG_01_Hiden_objects_05.png", {861, 372}, "Case_05_BG_01_Panle_Objects_05.png"},
      {"Case_05_BG_01_Hiden_objects_06.png", {656, 382}, "Case_05_BG_01_Panle_Objects_06.png",
       FlyOff{}.delayed(0.8)},
      {"Case_05_BG_01_Hiden_objects_07.png", {990, 269}, "Case_05_BG_01_Panle_Objects_07.png"},
      {"Case_05_BG_01_Hiden_objects_08.png", {147, 535}, "Case_05_BG_01_Panle_Objects_08.png"},
      {"Case_05_BG_01_Hiden_objects_09.png", {345, 120}, "Case_05_BG_01_Panle_Objects_09.png"},
      {"Case_05_BG_01_Hiden_objects_10.png", {438, 456}, "Case_05_BG_01_Panle_Objects_10.png",
       FlyOff{}.shrinking()},
  }};
  // Number, spot and delay go together: object 6 stands at {656, 382} and is the entry with the
  // 0.8 delay. Highlighting another object means changing all three.
  c.highlighted = 6;
  c.highlight_spot = {656, 382};
  return c;
}
