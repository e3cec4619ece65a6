// Each barcode scene played through detective-headless from its slot on the
// level-selection screen to its stored key: search, opening, scan, the two
// right pieces dragged onto their slots. And case 2 straight on: its second
// scene, once assembled, leads into its third, which is played to its key.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "scenes/assembly/assembly_scenes.h"
#include "scenes/barcode/barcode_scenes.h"
#include "scenes/common/assembly_scene.h"
#include "scenes/common/barcode_scene.h"
#include "scenes/support/headless_game.h"
#include "scenes/support/stage_scripts.h"

#ifdef DETECTIVE_HEADLESS

namespace {

const BarcodeContent& barcode(size_t i) { return static_cast<const BarcodeContent&>(barcode_scenes()[i].content()); }

/// A dump line's position field for design spot `s` on a window `f` times the design size.
Spot window_spot(Spot s, float f) { return {s.x * f, s.y * f}; }

class BarcodePlaythrough : public HeadlessGame, public ::testing::WithParamInterface<std::tuple<size_t, std::string>> {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    const BarcodeContent& c = content();
    // The case open on case selection, the scene before this one completed earlier.
    std::vector<std::string> keys{eng::format("level_%d_%d", c.case_no, c.scene_no - 1)};
    for (int k = 1; k < c.case_no; ++k) keys.push_back(eng::format("level_%d_5", k));
    store_keys(keys);
  }
  const BarcodeContent& content() const { return barcode(std::get<0>(GetParam())); }
  const std::string& size() const { return std::get<1>(GetParam()); }
  float factor() const { return size() == "1024x768" ? 1.0f : 2.0f; }
};

TEST_P(BarcodePlaythrough, FromItsSlotToItsStoredKey) {
  const BarcodeContent& c = content();
  const std::string key = eng::format("level_%d_%d", c.case_no, c.scene_no);
  const Trace t = run(to_level_screen(c.case_no) + open_slot(c.scene_no) + find_all_objects(c) + barcode_stage(c) +
                          tap(c.solved_spots.level_button) + wait(1.5),
                      size());
  ASSERT_EQ(t.exit_code, 0);
  ASSERT_TRUE(t.has(std::string("scene ") + c.class_name));
  // Mid-puzzle: the barcode up, slot 1 shown after piece A, the result after finish.
  const std::string bar = t.node("sprite " + c.barcode, window_spot(BarcodeScene::barcode_spot, factor()));
  EXPECT_NE(bar.find(" visible=1 "), std::string::npos) << bar;
  const std::string congo = t.node("sprite Congo.png", window_spot(c.solved_spots.panel, factor()));
  EXPECT_NE(congo.find(" visible=1 "), std::string::npos) << congo;
  const std::string slot1 = t.node("sprite " + c.slots[0].picture, window_spot(c.slots[0].spot, factor()));
  EXPECT_NE(slot1.find(" visible=0 "), std::string::npos) << "first dump, before any answer: " << slot1;
  EXPECT_TRUE(t.has("store set " + key + " 1"));
  EXPECT_TRUE(t.has("store flush"));
  EXPECT_TRUE(t.has(eng::format("scene Case%d_level_screen", c.case_no))) << "the level button leads back";
  EXPECT_EQ(stored(key), 1);
}

std::string playthrough_name(const ::testing::TestParamInfo<std::tuple<size_t, std::string>>& info) {
  return std::string(barcode(std::get<0>(info.param)).class_name) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(BarcodeScenes, BarcodePlaythrough,
                         ::testing::Combine(::testing::Range<size_t>(0, 5), ::testing::Values("1024x768", "2048x1536")),
                         playthrough_name);

// Case 2's second scene moves straight on to its third once its picture is
// assembled; the third is then played to its key in the same run.
class StraightOn : public HeadlessGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(StraightOn, CaseTwoFromItsSecondSceneIntoItsThirdAndToItsKey) {
  store_keys({"level_1_5", "level_2_1"});
  const auto& assembly = static_cast<const AssemblyContent&>(assembly_scenes()[1].content());
  const BarcodeContent& third = barcode(1);
  ASSERT_STREQ(assembly.class_name, "Case2_level_2");
  ASSERT_STREQ(third.class_name, "Case2_level_3");
  std::string script =
      to_level_screen(2) + open_slot(2) + find_all_objects(assembly) + assembly_stage(assembly) + wait(0.2) + "dump\n";
  script += find_all_objects(third) + barcode_stage(third);
  const Trace t = run(script, GetParam());
  ASSERT_EQ(t.exit_code, 0);
  const double second = t.time_of("scene Case2_level_2"), third_at = t.time_of("scene Case2_level_3");
  ASSERT_GE(second, 0);
  ASSERT_GT(third_at, second) << "the third scene follows the second without the level screen";
  EXPECT_EQ(t.texts_with("scene Case2_level_screen").size(), 1u) << "only on the way in";
  // The second scene still stored its key on its way out; the third starts afresh.
  EXPECT_TRUE(t.has("dump Case2_level_3"));
  const std::string clock = t.node("label \"03:00\"", window_spot({50, 50}, GetParam() == "1024x768" ? 1.0f : 2.0f));
  EXPECT_EQ(clock.find("(no "), std::string::npos) << clock;
  EXPECT_EQ(stored("level_2_2"), 1);
  EXPECT_EQ(stored("level_2_3"), 1);
  EXPECT_LT(t.time_of("store set level_2_2 1"), t.time_of("store set level_2_3 1"));
}

INSTANTIATE_TEST_SUITE_P(Windows, StraightOn, ::testing::Values("1024x768", "2048x1536"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace

#endif  // DETECTIVE_HEADLESS
