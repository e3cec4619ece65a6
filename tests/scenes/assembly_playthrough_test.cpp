// Each second scene played through detective-headless from its slot on the
// level-selection screen to its stored key: search, opening, every piece
// dragged onto its outline. Slot 3 is open afterwards, in the same run and
// after a restart. The taps and drags come from the scene tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "scenes/assembly/assembly_scenes.h"
#include "scenes/common/assembly_scene.h"
#include "scenes/support/headless_game.h"
#include "scenes/support/stage_scripts.h"

#ifdef DETECTIVE_HEADLESS

namespace {

const AssemblyContent& assembly(size_t i) {
  return static_cast<const AssemblyContent&>(assembly_scenes()[i].content());
}

class AssemblyPlaythrough : public HeadlessGame, public ::testing::WithParamInterface<std::tuple<size_t, std::string>> {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    const AssemblyContent& c = content();
    // The case open on case selection, its first scene solved earlier.
    std::vector<std::string> keys{eng::format("level_%d_1", c.case_no)};
    for (int k = 1; k < c.case_no; ++k) keys.push_back(eng::format("level_%d_5", k));
    store_keys(keys);
  }
  const AssemblyContent& content() const { return assembly(std::get<0>(GetParam())); }
  const std::string& size() const { return std::get<1>(GetParam()); }

  /// Slot 3 selected (its glow shown) after a touch on its picture.
  static std::string select_slot3() { return tap(slot_picture[2]) + "wait 1\ndump\n"; }
  /// Slot 3's glow in the dump, at its spot in this window's points.
  void expect_slot3_open(const Trace& t) const {
    const float f = size() == "1024x768" ? 1.0f : 2.0f;
    const std::string glow = t.node("sprite Case_01_Level_Glow.png", {slot_picture[2].x * f, slot_picture[2].y * f});
    EXPECT_NE(glow.find(" visible=1 "), std::string::npos) << glow;
  }
};

TEST_P(AssemblyPlaythrough, FromItsSlotToItsStoredKeyAndSlotThreeOpens) {
  const AssemblyContent& c = content();
  const std::string key = eng::format("level_%d_2", c.case_no);
  const std::string screen = eng::format("Case%d_level_screen", c.case_no);
  const Trace first = run(to_level_screen(c.case_no) + open_slot(2) + find_all_objects(c) + assembly_stage(c) + "back\n" +
                              wait(1.5) + select_slot3(),
                          size());
  ASSERT_EQ(first.exit_code, 0);
  ASSERT_TRUE(first.has(std::string("scene ") + c.class_name));
  EXPECT_EQ(first.texts_with("store set level_").size(), 1u);
  EXPECT_TRUE(first.has("store set " + key + " 1"));
  EXPECT_TRUE(first.has("store flush"));
  EXPECT_TRUE(first.has("dump " + screen));
  if (c.case_no == 2) {
    EXPECT_TRUE(first.has("scene Case2_level_3") || first.has("log scene Case2_level_3 is missing"));
  }
  EXPECT_EQ(stored(key), 1);
  expect_slot3_open(first);

  const Trace second = run(to_level_screen(c.case_no) + select_slot3(), size());
  ASSERT_EQ(second.exit_code, 0);
  expect_slot3_open(second);
  EXPECT_EQ(stored(key), 1);
}

std::string playthrough_name(const ::testing::TestParamInfo<std::tuple<size_t, std::string>>& info) {
  return std::string(assembly(std::get<0>(info.param)).class_name) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(AssemblyScenes, AssemblyPlaythrough,
                         ::testing::Combine(::testing::Range<size_t>(0, 5), ::testing::Values("1024x768", "2048x1536")),
                         playthrough_name);

// Case 2's straight-on jump, frame by frame: the frame in which the solved step
// asks for the third scene already shows that scene, so the second scene's
// solved panel is never drawn and its level button never answers.
class StraightOnJump : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    start_progress();
    ASSERT_STREQ(case2().class_name, "Case2_level_2");
  }
  static const AssemblyContent& case2() { return assembly(1); }
  /// Case 2 open on case selection, its first scene solved, nothing else stored.
  void start_progress() {
    std::filesystem::remove(store);
    std::filesystem::remove(store.string() + ".bak");
    store_keys({"level_1_5", "level_2_1"});
  }
  static std::string to_last_drop() {
    return to_level_screen(2) + open_slot(2) + find_all_objects(case2()) + assemble_pieces(case2());
  }
  static std::string frames(int n) { return eng::format("wait %.6f\n", n / 60.0); }
  /// The scene of every dump, in order.
  static std::vector<std::string> dumped_scenes(const Trace& t) {
    std::vector<std::string> scenes;
    for (const std::string& line : t.texts_with("dump ")) scenes.push_back(line.substr(line.find("] dump ") + 7));
    return scenes;
  }
  /// Frames after the last drop until the first one that shows the third scene.
  int jump_frame() {
    std::string script = to_last_drop();
    for (int k = 0; k < 80; ++k) script += frames(1) + "dump\n";
    const Trace t = run(script);
    const std::vector<std::string> scenes = dumped_scenes(t);
    const auto third = std::find(scenes.begin(), scenes.end(), "Case2_level_3");
    return third == scenes.end() ? -1 : static_cast<int>(third - scenes.begin()) + 1;
  }
};

TEST_F(StraightOnJump, NoFrameShowsTheSecondScenesSolvedPanel) {
  std::string script = to_last_drop();
  for (int k = 0; k < 80; ++k) script += frames(1) + "dump\n";
  const Trace t = run(script);
  ASSERT_EQ(t.exit_code, 0);
  std::string scene;
  int second = 0, third = 0;
  for (const std::string& line : t.lines) {
    const size_t dump = line.find("] dump ");
    if (dump != std::string::npos) {
      scene = line.substr(dump + 7);
      (scene == "Case2_level_2" ? second : third) += 1;
      continue;
    }
    if (scene == "Case2_level_2") {
      EXPECT_EQ(line.find(" sprite Case_Solve.png pos=(512,390) "), std::string::npos) << line;
    }
  }
  EXPECT_GT(second, 0);
  EXPECT_GT(third, 0);
  EXPECT_TRUE(t.has("store set level_2_2 1"));
  EXPECT_EQ(stored("level_2_2"), 1);
}

TEST_F(StraightOnJump, ATouchOnTheLevelButtonsSpotInAnyFrameAroundTheJumpEndsInTheThirdScene) {
  const int jump = jump_frame();
  ASSERT_GT(jump, 2);
  for (int j = jump - 2; j <= jump + 1; ++j) {
    // Down and up between two frames, on the solved panel's level button spot.
    const Trace t = run(to_last_drop() + frames(j) + "down 430 305\nup 430 305\n" + wait(1) + "dump\n");
    ASSERT_EQ(t.exit_code, 0);
    const std::vector<std::string> changes = t.texts_with("scene ");
    ASSERT_FALSE(changes.empty());
    EXPECT_NE(changes.back().find("] scene Case2_level_3"), std::string::npos)
        << "frame " << j << " of the jump at " << jump << ": " << changes.back();
    EXPECT_EQ(dumped_scenes(t), std::vector<std::string>{"Case2_level_3"}) << "frame " << j;
  }
}

TEST_F(StraightOnJump, TheBackKeyJustBeforeTheJumpFrameLeavesForTheLevelScreenWithNothingStored) {
  const int jump = jump_frame();
  ASSERT_GT(jump, 1);
  start_progress();  // the run that found the jump stored the key
  // The key comes between the last frame before the jump and the jump frame,
  // whose timers would run the solved step: the level screen is in place first.
  const Trace t = run(to_last_drop() + frames(jump - 1) + "back\n" + wait(1) + "dump\n");
  ASSERT_EQ(t.exit_code, 0);
  const std::vector<std::string> changes = t.texts_with("scene ");
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().substr(changes.back().find("] ") + 2), "scene Case2_level_screen");
  EXPECT_EQ(t.texts_with("scene Case2_level_3"), std::vector<std::string>{});
  EXPECT_EQ(dumped_scenes(t), std::vector<std::string>{"Case2_level_screen"});
  EXPECT_EQ(t.texts_with("store set level_"), std::vector<std::string>{});
  EXPECT_EQ(stored("level_2_2"), 0);
}

}  // namespace

#endif  // DETECTIVE_HEADLESS
