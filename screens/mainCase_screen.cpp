/*
 * Fills the layout for choosing a case and leaves the building, unlock checks and touch handling
 * to SelectionScreen. The constructor passes on a static table, built at the first call, so each
 * visit to the screen uses the same layout.
 */
#include "screens/mainCase_screen.h"

#include "app/progress.h"
#include "screens/Case1_level_screen.h"
#include "screens/Case2_level_screen.h"
#include "screens/Case3_level_screen.h"
#include "screens/Case4_level_screen.h"
#include "screens/Case5_level_screen.h"
#include "screens/HelloWorld.h"

namespace {

// The layout stores the addresses of these entries, so they must be static, and their order is the
// slot order.
const SceneLink case_screens[5] = {
    {"Case1_level_screen", &Case1_level_screen::scene}, {"Case2_level_screen", &Case2_level_screen::scene},
    {"Case3_level_screen", &Case3_level_screen::scene}, {"Case4_level_screen", &Case4_level_screen::scene},
    {"Case5_level_screen", &Case5_level_screen::scene},
};

// Every slot's stored unlock restarts the pop-up on each frame of its delay.
constexpr SlotGuard while_hidden{.unselected = false, .hidden = true, .delay = 0.3};

SelectionLayout make_table() {
  SelectionLayout t;
  t.pictures = {"Case_01.png", "Case_02.png", "Case_03.png", "Case_04.png", "Case_05.png"};
  t.titles = {"Case_01_Text.png", "Case_02_Text.png", "Case_03_Text.png", "Case_04_Text.png", "Case_05_Text.png"};
  // Case 1's level-selection screen uses the same lock pictures, so a change to one of them shows
  // on both screens.
  t.locks = {nullptr, "Case_01_Level_02_Lock.png", "Case_01_Level_03_Lock.png", "Case_01_Level_04_Lock.png",
             "Case_01_Level_05_Lock.png"};
  // A slot depends on the last scene of the case before it: slot 3 pairs case_var2 with the key
  // "level_2_5".
  t.unlock_flags = {nullptr, &case_var1, &case_var2, &case_var3, &case_var4};
  t.unlock_keys = {nullptr, "level_1_5", "level_2_5", "level_3_5", "level_4_5"};
  t.guards = {SlotGuard{}, while_hidden, while_hidden, while_hidden, while_hidden};
  t.targets = {&case_screens[0], &case_screens[1], &case_screens[2], &case_screens[3], &case_screens[4]};
  t.play_sound = "bomb.mp3";
  t.previous = {"HelloWorld", &HelloWorld::scene};
  // While case 2 is unlocked in this run, touches on its picture before its
  // button grows start further pop-ups.
  t.reselect_slot = 2;
  return t;
}

}  // namespace

const SelectionLayout& mainCase_screen::table() {
  static const SelectionLayout t = make_table();
  return t;
}

mainCase_screen::mainCase_screen() : SelectionScreen(table()) {}
