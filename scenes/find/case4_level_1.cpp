/*
 * Fills the content table for a search of ten hidden objects whose highlight belongs to the first
 * object instead of the default one.
 */
#include "scenes/find/case4_level_1.h"

SceneContent case4_level_1::table() {
  SceneContent c;
  c.class_name = "case4_level_1";
  c.case_no = 4;
  c.background = "Case_04_bg_01.png";
  // Object 10 shrinks as it flies off and, unlike its counterpart in case3_level_1, has no delay
  // set.
  c.objects = {{
      {"Case_04_BG_01_Hiden_objects_01.png", {170, 495}, "Case_04_BG_01_Panle_Objects_01.png"},
      {"Case_04_BG_01_Hiden_objects_02.png", {231, 388}, "Case_04_BG_01_Panle_Objects_02.png"},
      {"Case_04_BG_01_Hiden_objects_03.png", {677, 443}, "Case_04_BG_01_Panle_Objects_03.png"},
      {"Case_04_BG_01_Hiden_objects_04.png", {922, 270}, "Case_04_BG_01_Panle_Objects_04.png"},
      {"Case_04_BG_01_Hiden_objects_05.png", {729, 112}, "Case_04_BG_01_Panle_Objects_05.png"},
      {"Case_04_BG_01_Hiden_objects_06.png", {290, 128}, "Case_04_BG_01_Panle_Objects_06.png"},
      {"Case_04_BG_01_Hiden_objects_07.png", {327, 428}, "Case_04_BG_01_Panle_Objects_07.png"},
      {"Case_04_BG_01_Hiden_objects_08.png", {859, 88}, "Case_04_BG_01_Panle_Objects_08.png"},
      {"Case_04_BG_01_Hiden_objects_09.png", {991, 173}, "Case_04_BG_01_Panle_Objects_09.png"},
      {"Case_04_BG_01_Hiden_objects_10.png", {367, 190}, "Case_04_BG_01_Panle_Objects_10.png",
       FlyOff{}.shrinking()},
  }};
  // The number and the spot are set separately and have to agree: object 1 stands at {170, 495},
  // so choosing another object means copying its spot too.
  c.highlighted = 1;
  c.highlight_spot = {170, 495};
  return c;
}
