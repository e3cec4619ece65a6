// Each first scene played to its end through detective-headless, from the
// launch, with a --store file: the key is stored, scene 2's slot opens on the
// level-selection screen in the same run and again after a restart. The taps
// come from the scene tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "scenes/find/find_scenes.h"
#include "scenes/support/headless_game.h"

#ifdef DETECTIVE_HEADLESS

namespace {

/// Scene 1 from its level-selection screen, every object found from the table.
std::string play_scene(const SceneContent& c) {
  return open_slot(1) + find_all_objects(c) + tap(c.solved_spots.level_button) + "wait 1.5\n";
}

/// Slot 2 touched and given time to pop up, the screen dumped, then its play
/// button touched off its very spot (a button at scale 0 answers there alone).
std::string open_slot2() {
  return tap(slot_picture[1]) + "wait 1\ndump\n" + tap({play_button[1].x + 8, play_button[1].y + 4}) + "wait 0.5\n";
}

class Playthrough : public HeadlessGame, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    // Cases 2 to 5 open on the case-selection screen: the previous cases solved earlier.
    store_keys({"level_1_5", "level_2_5", "level_3_5", "level_4_5"});
  }

  /// Slot 2 selected (its glow shown, its play button up) and its play button
  /// leading to scene 2 of the case (only logged while that class is missing).
  static void expect_slot2_open(const Trace& t, int case_no) {
    const std::string glow = t.node("sprite Case_01_Level_Glow.png", slot_picture[1]);
    EXPECT_NE(glow.find(" visible=1 "), std::string::npos) << glow;
    const std::string play = t.node("sprite level_Play.png", play_button[1]);
    EXPECT_EQ(play.find(" scale=(0,0) "), std::string::npos) << play;
    const std::string scene2 = case_no == 1 ? "level1_2" : eng::format("Case%d_level_2", case_no);
    EXPECT_TRUE(t.has("scene " + scene2) || t.has("log scene " + scene2 + " is missing")) << scene2;
  }
};

TEST_P(Playthrough, CompletingTheSceneOpensSlotTwoNowAndAfterARestart) {
  const SceneContent& c = find_scenes()[GetParam()].content();
  const std::string key = eng::format("level_%d_1", c.case_no);
  const std::string screen = eng::format("Case%d_level_screen", c.case_no);
  const std::string lock = eng::format("Case_%02d_Level_02_Lock.png", c.case_no);

  const Trace first = run(to_level_screen(c.case_no) + play_scene(c) + open_slot2());
  ASSERT_EQ(first.exit_code, 0);
  EXPECT_TRUE(first.has(std::string("scene ") + c.class_name));
  EXPECT_TRUE(first.has("store set " + key + " 1"));
  EXPECT_TRUE(first.has("dump " + screen)) << "the level button leads back to " << screen;
  // This run: the lock flag opens the slot at the touch.
  expect_slot2_open(first, c.case_no);
  EXPECT_EQ(stored(key), 1);

  const Trace second = run(to_level_screen(c.case_no) + open_slot2());
  ASSERT_EQ(second.exit_code, 0);
  // After a restart: the stored key parks the lock and the touch selects the slot.
  EXPECT_NE(second.node("sprite " + lock, {2000, 2000}).find(" pos=(2000,2000) "), std::string::npos)
      << second.node("sprite " + lock, {2000, 2000});
  expect_slot2_open(second, c.case_no);
}

TEST_P(Playthrough, WithoutTheSceneSlotTwoStaysLocked) {
  const SceneContent& c = find_scenes()[GetParam()].content();
  const Trace t = run(to_level_screen(c.case_no) + open_slot2());
  ASSERT_EQ(t.exit_code, 0);
  const std::string glow = t.node("sprite Case_01_Level_Glow.png", slot_picture[1]);
  EXPECT_NE(glow.find(" visible=0 "), std::string::npos) << glow;
  EXPECT_TRUE(t.texts_with("log scene ").empty());
}

std::string class_name(const ::testing::TestParamInfo<size_t>& p) { return find_scenes()[p.param].content().class_name; }

INSTANTIATE_TEST_SUITE_P(FindScenes, Playthrough, ::testing::Range<size_t>(0, 5), class_name);

}  // namespace

#endif  // DETECTIVE_HEADLESS
