// The whole game from its first launch, as a player plays it: the 25 scenes in
// order on one progress file, each opened from its slot on its case's
// level-selection screen, every slot unlocked by the scene before it and every
// case by the case before it, with the program restarted after each case. In
// the end every progress key is stored. One line per scene below; the taps and
// drags come from the scene tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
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
#include "scenes/support/headless_game.h"
#include "scenes/support/stage_scripts.h"

#ifdef DETECTIVE_HEADLESS

namespace {

/// One scene of a case's run: its class and its key.
struct Played {
  std::string class_name;
  std::string key;
};

class WholeGame : public HeadlessGame {
 protected:
  /// A new run of the program (the first launch, or a restart), up to case
  /// C's level-selection screen through case selection.
  void start_case(int c) {
    first_launch = c == 1;
    case_no = c;
    played.clear();
    script = to_case_screen() + open_slot_beside(c);
  }
  /// The scene from its slot: the search from its table, then `stage`, then
  /// out by the solved panel's level button (`leave` where it differs).
  void play(const SceneContent& c, const std::string& stage, const std::string& leave = "") {
    ASSERT_EQ(c.case_no, case_no);
    script += "# " + std::string(c.class_name) + "\n" + open_slot_beside(c.scene_no) + find_all_objects(c) + stage +
              (leave.empty() ? tap(c.solved_spots.level_button) + wait(1.5) : leave);
    played.push_back({c.class_name, eng::format("level_%d_%d", c.case_no, c.scene_no)});
  }
  void find(const SceneContent& c) { play(c, ""); }
  void assemble(const AssemblyContent& c, const std::string& leave = "") { play(c, assembly_stage(c), leave); }
  void clear_pile(const SceneContent& c) { play(c, pile_stage(c)); }
  void barcode(const BarcodeContent& c) { play(c, barcode_stage(c)); }
  void arrest(const ArrestContent& c) { play(c, arrest_stage(c)); }

  /// Runs the case and checks each scene's part of the trace: it started
  /// straight from the case's level-selection screen and stored its key
  /// before the next scene started; the last one led to case selection.
  void finish_case() {
    const Trace t = run(script);
    ASSERT_EQ(t.exit_code, 0);
    EXPECT_EQ(t.has("store set IsLaunchFirst true"), first_launch) << "only the first launch finds no progress";
    // The scene changes and store writes, in order.
    std::vector<std::string> events;
    for (const auto& l : t.lines) {
      const std::string text = l.substr(l.find("] ") + 2);
      if (text.starts_with("scene ") || text.starts_with("store set level_")) events.push_back(text);
    }
    const std::string level_screen = eng::format("scene Case%d_level_screen", case_no);
    size_t at = 0;
    for (const Played& p : played) {
      const std::string start = "scene " + p.class_name;
      while (at + 1 < events.size() && !(events[at] == level_screen && events[at + 1] == start)) ++at;
      ASSERT_LT(at + 1, events.size()) << p.class_name << " was not opened from " << level_screen;
      at += 2;
      bool stored = false;
      for (; at < events.size() && !events[at].starts_with("scene "); ++at)
        if (events[at] == "store set " + p.key + " 1") stored = true;
      EXPECT_TRUE(stored) << p.class_name << " stored no " << p.key << " before the next scene";
    }
    ASSERT_LT(at, events.size());
    EXPECT_EQ(events[at], "scene mainCase_screen") << "the last scene of case " << case_no << " leads to case selection";
  }

  std::string script;
  bool first_launch = false;
  int case_no = 0;
  std::vector<Played> played;
};

TEST_F(WholeGame, EverySceneInOrderFromTheFirstLaunchToTheLastArrest) {
  // Case 1
  start_case(1);
  find(level_1::content());
  assemble(level1_2::content());
  clear_pile(level_2::content());
  barcode(level_3::content());
  arrest(level_5::content());
  finish_case();

  // Case 2: its second scene moves on to the third by itself; back to the slots from there.
  start_case(2);
  find(case2_level_1::content());
  assemble(Case2_level_2::content(), wait(1) + "back\n" + wait(1.5));
  barcode(Case2_level_3::content());
  clear_pile(Case2_level_4::content());
  arrest(Case2_level_5::content());
  finish_case();

  // Case 3
  start_case(3);
  find(case3_level_1::content());
  assemble(Case3_level_2::content());
  barcode(Case3_level_3::content());
  clear_pile(Case3_level_4::content());
  arrest(Case3_level_5::content());
  finish_case();

  // Case 4: no scan before its lineup.
  start_case(4);
  find(case4_level_1::content());
  assemble(Case4_level_2::content());
  barcode(Case4_level_3::content());
  clear_pile(Case4_level_4::content());
  arrest(Case4_level_5::content());
  finish_case();

  // Case 5: the last scene of the game.
  start_case(5);
  find(case5_level_1::content());
  assemble(Case5_level_2::content());
  barcode(Case5_level_3::content());
  clear_pile(Case5_level_4::content());
  arrest(Case5_level_5::content());
  finish_case();

  for (int c = 1; c <= 5; ++c)
    for (int l = 1; l <= 5; ++l) EXPECT_EQ(stored(eng::format("level_%d_%d", c, l)), 1) << "level_" << c << "_" << l;
}

}  // namespace

#endif  // DETECTIVE_HEADLESS
