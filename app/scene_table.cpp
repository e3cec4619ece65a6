/*
 * Maps a case and scene number to the scene class to run, and switches the director to it. The
 * table holds only names and function pointers, so looking up a link builds no scene. scene_link()
 * turns the numbers into a row and column; open_scene() takes the link, calls its factory and
 * hands the new scene to the director. Numbers out of range give a link with a null factory, which
 * open_scene() logs and declines, so the result of one can be passed straight to the other.
 */
#include "app/scene_table.h"

#include "engine/core/director.h"
#include "engine/core/backend.h"
#include "engine/core/log.h"
#include "engine/core/sound.h"
#include "scenes/arrest/Case2_level_5.h"
#include "scenes/arrest/Case3_level_5.h"
#include "scenes/arrest/Case4_level_5.h"
#include "scenes/arrest/Case5_level_5.h"
#include "scenes/arrest/level_5.h"
#include "scenes/assembly/Case2_level_2.h"
#include "scenes/assembly/Case3_level_2.h"
#include "scenes/assembly/Case4_level_2.h"
#include "scenes/assembly/Case5_level_2.h"
#include "scenes/assembly/level1_2.h"
#include "scenes/barcode/Case2_level_3.h"
#include "scenes/barcode/Case3_level_3.h"
#include "scenes/barcode/Case4_level_3.h"
#include "scenes/barcode/Case5_level_3.h"
#include "scenes/barcode/level_3.h"
#include "scenes/find/case2_level_1.h"
#include "scenes/find/case3_level_1.h"
#include "scenes/find/case4_level_1.h"
#include "scenes/find/case5_level_1.h"
#include "scenes/find/level_1.h"
#include "scenes/pile/Case2_level_4.h"
#include "scenes/pile/Case3_level_4.h"
#include "scenes/pile/Case4_level_4.h"
#include "scenes/pile/Case5_level_4.h"
#include "scenes/pile/level_2.h"

namespace {

// One line per scene class: its factory and its table.
const SceneLink scene_table[5][5] = {
    {
        {"level_1", &level_1::scene, &level_1::table_content},
        {"level1_2", &level1_2::scene, &level1_2::table_content},
        {"level_2", &level_2::scene, &level_2::table_content},
        {"level_3", &level_3::scene, &level_3::table_content},
        {"level_5", &level_5::scene, &level_5::table_content},
    },
    {
        {"case2_level_1", &case2_level_1::scene, &case2_level_1::table_content},
        {"Case2_level_2", &Case2_level_2::scene, &Case2_level_2::table_content},
        {"Case2_level_3", &Case2_level_3::scene, &Case2_level_3::table_content},
        {"Case2_level_4", &Case2_level_4::scene, &Case2_level_4::table_content},
        {"Case2_level_5", &Case2_level_5::scene, &Case2_level_5::table_content},
    },
    {
        {"case3_level_1", &case3_level_1::scene, &case3_level_1::table_content},
        {"Case3_level_2", &Case3_level_2::scene, &Case3_level_2::table_content},
        {"Case3_level_3", &Case3_level_3::scene, &Case3_level_3::table_content},
        {"Case3_level_4", &Case3_level_4::scene, &Case3_level_4::table_content},
        {"Case3_level_5", &Case3_level_5::scene, &Case3_level_5::table_content},
    },
    {
        {"case4_level_1", &case4_level_1::scene, &case4_level_1::table_content},
        {"Case4_level_2", &Case4_level_2::scene, &Case4_level_2::table_content},
        {"Case4_level_3", &Case4_level_3::scene, &Case4_level_3::table_content},
        {"Case4_level_4", &Case4_level_4::scene, &Case4_level_4::table_content},
        {"Case4_level_5", &Case4_level_5::scene, &Case4_level_5::table_content},
    },
    {
        {"case5_level_1", &case5_level_1::scene, &case5_level_1::table_content},
        {"Case5_level_2", &Case5_level_2::scene, &Case5_level_2::table_content},
        {"Case5_level_3", &Case5_level_3::scene, &Case5_level_3::table_content},
        {"Case5_level_4", &Case5_level_4::scene, &Case5_level_4::table_content},
        {"Case5_level_5", &Case5_level_5::scene, &Case5_level_5::table_content},
    },
};

// The null factory sends open_scene() down its missing branch, and the name gives that log line
// something to print.
const SceneLink no_scene{"(none)", nullptr};

}  // namespace

// Returns a reference to a static constant, so callers may keep it for the whole run.
const SceneLink& scene_link(int case_no, int scene_no) {
  if (case_no < 1 || case_no > 5 || scene_no < 1 || scene_no > 5) return no_scene;
  // Case 2, scene 3 reads [1][2], Case2_level_3. The place in the table decides, not the digits in
  // the class name: case 1, scene 3 is level_2.
  return scene_table[case_no - 1][scene_no - 1];
}

bool open_scene(const SceneLink& link, const char* sound) {
  // Has to come first, because the factory is called through this pointer below.
  if (!link.factory) {
    eng::log("scene %s is missing", link.class_name);
    return false;
  }
  if (sound) eng::sound().play_effect(sound);
  // The factory's unique_ptr goes straight into the call, so ownership leaves with it and nothing
  // here refers to the scene afterwards.
  eng::Director::shared().replace_scene(link.factory());
  // True even if the layer's init() failed inside make_scene(), which then returns a scene without
  // children.
  return true;
}
