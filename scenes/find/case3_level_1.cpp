/*
 * Fills the content table for a search of ten ordinary hidden objects, leaving the layer list and
 * the number of the highlighted object at their SceneContent defaults.
 */
#include "scenes/find/case3_level_1.h"

SceneContent case3_level_1::table() {
  SceneContent c;
  c.class_name = "case3_level_1";
  c.case_no = 3;
  c.background = "Case_03_bg_01.png";
  // Object 5's picture says BG_03 where the others say BG_01.
  c.objects = {{
      {"Case_03_BG_01_Hiden_objects_01.png", {134, 402}, "Case_03_BG_01_Panle_Objects_01.png"},
      {"Case_03_BG_01_Hiden_objects_02.png", {412, 457}, "Case_03_BG_01_Panle_Objects_02.png"},
      {"Case_03_BG_01_Hiden_objects_03.png", {273, 559}, "Case_03_BG_01_Panle_Objects_03.png"},
      {"Case_03_BG_01_Hiden_objects_04.png", {511, 312}, "Case_03_BG_01_Panle_Objects_04.png"},
      {"Case_03_BG_03_Hiden_objects_05.png", {590, 455}, "Case_03_BG_01_Panle_Objects_05.png"},
      {"Case_03_BG_01_Hiden_objects_06.png", {513, 383}, "Case_03_BG_01_Panle_Objects_06.png"},
      {"Case_03_BG_01_Hiden_objects_07.png", {928, 357}, "Case_03_BG_01_Panle_Objects_07.png"},
      {"Case_03_BG_01_Hiden_objects_08.png", {912, 164}, "Case_03_BG_01_Panle_Objects_08.png"},
      {"Case_03_BG_01_Hiden_objects_09.png", {475, 618}, "Case_03_BG_01_Panle_Objects_09.png"},
      {"Case_03_BG_01_Hiden_objects_10.png", {379, 345}, "Case_03_BG_01_Panle_Objects_10.png",
       FlyOff{}.delayed(0.5).shrinking()},
  }};
  // Repeats object 10's spot by hand, {379, 345}; if that object moves, this has to be changed
  // with it.
  c.highlight_spot = {379, 345};
  return c;
}
