// Each second scene played through detective-headless from its slot on the
// level-selection screen to its stored key: search, opening, every piece
// dragged onto its outline. Slot 3 is open afterwards, in the same run and
// after a restart. The taps and drags come from the scene tables.
#include <gtest/gtest.h>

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

}  // namespace

#endif  // DETECTIVE_HEADLESS
