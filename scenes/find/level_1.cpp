/*
 * Describes the bathroom scene as a content table and adds a few hooks to FindScene. The table
 * lists its layers one by one because still pictures and animations are mixed in among the hidden
 * objects. The hooks build five extra parked sprites, play a click for the share button and write
 * two values to the log; none of them changes the course of the search.
 */
#include "scenes/find/level_1.h"

#include "engine/core/backend.h"
#include "engine/core/log.h"
#include "engine/core/sound.h"

SceneContent level_1::table() {
  SceneContent c;
  c.class_name = "level_1";
  c.case_no = 1;
  c.background = "BG.png";
  c.objects = {{
      {"BG_01_Hidden_Object_01.png", {750, 372}, "BG_01_Panle_Objects (1).png"},
      {"BG_01_Hidden_Object_02.png", {660, 218}, "BG_01_Panle_Objects (2).png"},
      {"BG_01_Hidden_Object_03.png", {355, 385}, "BG_01_Panle_Objects (3).png"},
      {"BG_01_Hidden_Object_04.png", {35, 543}, "BG_01_Panle_Objects (4).png"},
      {"BG_01_Hidden_Object_05.png", {541, 290}, "BG_01_Panle_Objects (5).png"},
      {"BG_01_Hidden_Object_06.png", {599, 252}, "BG_01_Panle_Objects (6).png"},
      {"BG_01_Hidden_Object_07.png", {562, 519}, "BG_01_Panle_Objects (7).png"},
      {"BG_01_Hidden_Object_08.png", {830, 299}, "BG_01_Panle_Objects (8).png"},
      {"BG_01_Hidden_Object_09.png", {778, 583}, "BG_01_Panle_Objects (9).png"},
      {"", {247, 430}, "Full_Body.png"},
  }};
  // Object numbers start at 1, so this is the last entry above. It has to follow the assignment to
  // c.objects, which would overwrite it.
  c.object(10).panel_scale = {0.2, true};
  c.has_body_pair = true;
  // The two flags are the reverse of those in case2_level_1, so the pair behaves differently
  // there; do not copy one line over the other.
  c.body_pair = {"Half_Body.png", "Full_Body.png", true, false};
  using L = LayerItem;
  // The order matters where a picture belongs to an object: the "Down" picture comes just before
  // object 3 and the "Up" picture just after object 8. Object 10 has no item of its own, since the
  // half and full body take its place.
  c.layer = {
      L::background(),
      L::animated("Water_Ani_Bath_Tub_Tap_01.png", {323, 509},
                  {"Water_Ani_Bath_Tub_Tap_01.png", "Water_Ani_Bath_Tub_Tap_02.png", "Water_Ani_Bath_Tub_Tap_01.png",
                   "Water_Ani_Bath_Tub_Tap_02.png", "Water_Ani_Bath_Tub_Tap_01.png", "Water_Ani_Bath_Tub_Tap_02.png",
                   "Water_Ani_Bath_Tub_Tap_01.png", "Water_Ani_Bath_Tub_Tap_02.png"},
                  0.1),
      L::still("tube.png", {274, 385}),
      L::still("Brush.png", {431, 215}),
      L::still("Apple.png", {105, 406}),
      L::half_body(),
      L::full_body(),
      L::animated("Water_Ani_Bathroom_Bath_Tub (1).png", {286, 431},
                  {"Water_Ani_Bathroom_Bath_Tub (1).png", "Water_Ani_Bathroom_Bath_Tub (2).png",
                   "Water_Ani_Bathroom_Bath_Tub (3).png", "Water_Ani_Bathroom_Bath_Tub (4).png",
                   "Water_Ani_Bathroom_Bath_Tub (5).png", "Water_Ani_Bathroom_Bath_Tub (6).png",
                   "Water_Ani_Bathroom_Bath_Tub (7).png", "Water_Ani_Bathroom_Bath_Tub (8).png",
                   "Water_Ani_Bathroom_Bath_Tub (9).png"},
                  0.1),
      L::still("Demo_Exra_objects.png", {512, 384}),
      L::hidden_object(1),
      L::hidden_object(2),
      L::still("BG_01_Hidden_Object_03_Down.png", {359, 380}),
      L::hidden_object(3),
      L::hidden_object(4),
      L::hidden_object(5),
      L::hidden_object(6),
      L::hidden_object(7),
      L::hidden_object(8),
      L::still("BG_01_Hidden_Object_08_Up.png", {826, 282}),
      L::hidden_object(9),
      L::highlight(),
      L::animated("Sigi_Steam_Ani_01.png", {528, 229},
                  {"Sigi_Steam_Ani_01.png", "Sigi_Steam_Ani_02.png", "Sigi_Steam_Ani_03.png", "Sigi_Steam_Ani_04.png",
                   "Sigi_Steam_Ani_05.png", "Sigi_Steam_Ani_06.png", "Sigi_Steam_Ani_07.png", "Sigi_Steam_Ani_08.png",
                   "Sigi_Steam_Ani_09.png", "Sigi_Steam_Ani_10.png"},
                  0.2),
  };
  c.page2_spots[4] = {842, 35};
  // Close to object 10 but not on it: {250, 450} against {247, 430}.
  c.highlight_spot = {250, 450};
  c.solved_z = 6;
  c.failed_z = 6;
  c.level_button_z = 6;
  c.intro = true;
  return c;
}

// Static, with the layer passed in, so that another scene can call it without a level_1 object.
void level_1::settouch_true(eng::Layer& layer) { layer.set_touch_enabled(true); }

void level_1::build_stage_nodes() {
  // The base builds its own nodes first; leaving out this call would drop them, as the override
  // replaces the base version.
  FindScene::build_stage_nodes();
  continue_panel = add_parked("Countinue_Panle1.png");
  continue_button = add_parked("Continue.png");
  close_button = add_parked("Close.png", 10);
  solve_panel = add_parked("Slove_Puzzle_Panle.png");
  solve_button = add_parked("Slove_Puzzle.png");
}

void level_1::first_touch_tests() {
  if (touched(*share_button)) eng::sound().play_effect("click.mp3");
}

void level_1::page1_tested() { eng::log("%d", panel_page2); }

// The cast gives %d the int it needs and drops the fraction, so 59.9 is logged as 59.
void level_1::tick_started() { eng::log("%d", static_cast<int>(time_left)); }
