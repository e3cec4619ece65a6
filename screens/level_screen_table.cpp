/*
 * Turns one table row per case into the layout that its level-selection screen runs on.
 * make_layout copies the row and adds the guards, scene links and settings, and
 * level_screen_layout keeps the five results in a static array and hands out references to them.
 * The rows hold the addresses of the unlock flags, not their values, so a flag that changes after
 * the layouts are built is still read correctly.
 */
#include "screens/level_screen_table.h"

#include "app/progress.h"
#include "screens/mainCase_screen.h"

#ifndef DETECTIVE_AD_UNIT_ID
#error "DETECTIVE_AD_UNIT_ID is set by the build (CMake cache variable of the same name)"
#endif

namespace {

// Stored-unlock guards (besides the touch lying in the slot's picture).
constexpr SlotGuard once{.unselected = true, .hidden = false, .delay = 0.3};
// Both conditions must pass: the slot has not been selected yet and its play button is still
// hidden.
constexpr SlotGuard once_while_hidden{.unselected = true, .hidden = true, .delay = 0.3};
// Restarts the pop-up on every frame before the button starts to grow.
constexpr SlotGuard while_hidden{.unselected = false, .hidden = true, .delay = 0.3};
// Restarts the pop-up on every frame for as long as the touch point stays there.
constexpr SlotGuard every_frame{.unselected = false, .hidden = false, .delay = 0.1};

constexpr std::array<const char*, 5> captions = {"Level_01_Text.png", "Level_02_Text.png", "Level_03_Text.png",
                                                 "Level_04_Text.png", "Level_05_Text.png"};
// Five null pointers; SelectionScreen::init creates no caption for a null title.
constexpr std::array<const char*, 5> no_captions = {};

// Index 0 is slot 1, which has no lock, flag or key, so those entries are null. The loops in
// SelectionScreen that read locks and keys start at index 1 for that reason.
struct LevelScreenRow {
  const char* class_name;
  std::array<const char*, 5> pictures;
  std::array<const char*, 5> titles;
  std::array<const char*, 5> locks;
  std::array<int*, 5> unlock_flags;
  std::array<const char*, 5> unlock_keys;
  SlotGuard slot2_guard;
  SlotGuard later_guard;  // slots 3, 4 and 5
};

// The rows must stay in case order, because they are looked up by case_no - 1. Entries at the same
// index belong together: in case 3, index 2 pairs the lock picture of slot 3 with case3_lock2 and
// "level_3_2".
const LevelScreenRow rows[5] = {
    {"Case1_level_screen",
     {"Case_01_Level_01.png", "Case_01_Level_02.png", "Case_01_Level_03.png", "Case_01_Level_04.png",
      "Case_01_Level_05.png"},
     captions,
     {nullptr, "Case_01_Level_02_Lock.png", "Case_01_Level_03_Lock.png", "Case_01_Level_04_Lock.png",
      "Case_01_Level_05_Lock.png"},
     {nullptr, &case1_lock1, &case1_lock2, &case1_lock3, &case1_lock4},
     {nullptr, "level_1_1", "level_1_2", "level_1_3", "level_1_4"},
     once,
     once_while_hidden},
    {"Case2_level_screen",
     {"Case_02_Level_01.png", "Case_02_Level_02.png", "Case_02_Level_03.png", "Case_02_Level_04.png",
      "Case_02_Level_05.png"},
     captions,
     {nullptr, "Case_02_Level_02_Lock.png", "Case_02_Level_03_Lock.png", "Case_02_Level_04_Lock.png",
      "Case_02_Level_05_Lock.png"},
     {nullptr, &case2_lock1, &case2_lock2, &case2_lock3, &case2_lock4},
     {nullptr, "level_2_1", "level_2_2", "level_2_3", "level_2_4"},
     once_while_hidden,
     while_hidden},
    {"Case3_level_screen",
     {"Case_03_Level_01.png", "Case_03_Level_02.png", "Case_03_Level_03.png", "Case_03_Level_04.png",
      "Case_03_Level_05.png"},
     captions,
     {nullptr, "Case_03_Level_02_Lock.png", "Case_03_Level_03_Lock.png", "Case_03_Level_04_Lock.png",
      "Case_03_Level_05_Lock.png"},
     {nullptr, &case3_lock1, &case3_lock2, &case3_lock3, &case3_lock4},
     {nullptr, "level_3_1", "level_3_2", "level_3_3", "level_3_4"},
     once_while_hidden,
     while_hidden},
    {"Case4_level_screen",
     {"Case_04_Level_01.png", "Case_04_Level_02.png", "Case_04_Level_03.png", "Case_04_Level_04.png",
      "Case_04_Level_05.png"},
     no_captions,
     {nullptr, "Case_04_Level_02_Lock.png", "Case_04_Level_03_Lock.png", "Case_04_Level_04_Lock.png",
      "Case_04_Level_05_Lock.png"},
     {nullptr, &case4_lock1, &case4_lock2, &case4_lock3, &case4_lock4},
     {nullptr, "level_4_1", "level_4_2", "level_4_3", "level_4_4"},
     every_frame,
     while_hidden},
    {"Case5_level_screen",
     {"Case_05_Level_01.png", "Case_05_Level_02.png", "Case_05_Level_03.png", "Case_05_Level_04.png",
      "Case_05_Level_05.png"},
     captions,
     {nullptr, "Case_05_Level_02_Lock.png", "Case_05_Level_03_Lock.png", "Case_05_Level_04_Lock.png",
      "Case_05_Level_05_Lock.png"},
     {nullptr, &case5_lock1, &case5_lock2, &case5_lock3, &case5_lock4},
     {nullptr, "level_5_1", "level_5_2", "level_5_3", "level_5_4"},
     every_frame,
     while_hidden},
};

// Keeps the table index in range: 0 gives case 1 and 9 gives case 5.
int clamp_case(int case_no) { return case_no < 1 ? 1 : case_no > 5 ? 5 : case_no; }

// Indexes the rows without clamping, so case_no must be 1 to 5.
SelectionLayout make_layout(int case_no) {
  const LevelScreenRow& row = rows[case_no - 1];
  SelectionLayout t;
  t.pictures = row.pictures;
  t.titles = row.titles;
  t.locks = row.locks;
  t.unlock_flags = row.unlock_flags;
  t.unlock_keys = row.unlock_keys;
  // Slot 1 gets a default guard that is not consulted, since inapp_chack starts at slot 2.
  t.guards = {SlotGuard{}, row.slot2_guard, row.later_guard, row.later_guard, row.later_guard};
  // Slots count from 1 and the array from 0, so slot 3 goes to targets[2]. The layout keeps the
  // address of the link, which must therefore outlive it.
  for (int k = 1; k <= 5; ++k) t.targets[k - 1] = &scene_link(case_no, k);
  t.play_sound = "button.mp3";
  t.previous = {"mainCase_screen", &mainCase_screen::scene};
  // A non-null build_url makes SelectionScreen::init open it each time such a screen is built.
  t.build_url = ad_unit_id();
  return t;
}

}  // namespace

const char* ad_unit_id() { return DETECTIVE_AD_UNIT_ID; }

const SelectionLayout& level_screen_layout(int case_no) {
  // All five layouts are built at the first call, whichever case is asked for, and stay valid
  // until the program ends.
  static const SelectionLayout layouts[5] = {make_layout(1), make_layout(2), make_layout(3), make_layout(4),
                                             make_layout(5)};
  return layouts[clamp_case(case_no) - 1];
}

// Reads the row directly, so asking for a name does not build the layouts.
const char* level_screen_name(int case_no) { return rows[clamp_case(case_no) - 1].class_name; }
