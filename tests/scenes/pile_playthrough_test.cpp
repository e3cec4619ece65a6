// Each pile-clearing scene played through detective-headless from its slot on
// the level-selection screen to its stored key: search, opening, every cover
// dragged off (case 2 then assembles its paper pieces; case 1 moves its three
// loose leaves and taps the lens). The taps and drags come from the scene tables.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "scenes/common/pile_clearing_scene.h"
#include "scenes/pile/Case2_level_4.h"
#include "scenes/pile/level_2.h"
#include "scenes/pile/pile_scenes.h"
#include "scenes/support/headless_game.h"
#include "scenes/support/stage_scripts.h"

#ifdef DETECTIVE_HEADLESS

namespace {

using PlaythroughParam = std::tuple<size_t, std::string>;

class PilePlaythrough : public HeadlessGame, public ::testing::WithParamInterface<PlaythroughParam> {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    // The case open on case selection, the scene before this one solved earlier.
    std::vector<std::string> keys{eng::format("level_%d_%d", content().case_no, content().scene_no - 1)};
    for (int k = 1; k < content().case_no; ++k) keys.push_back(eng::format("level_%d_5", k));
    store_keys(keys);
  }
  const SceneContent& content() const { return pile_scenes()[std::get<0>(GetParam())].content(); }
  const std::string& size() const { return std::get<1>(GetParam()); }
};

TEST_P(PilePlaythrough, FromItsSlotToItsStoredKey) {
  const SceneContent& c = content();
  const std::string key = eng::format("level_%d_%d", c.case_no, c.scene_no);
  const Trace t =
      run(to_level_screen(c.case_no) + open_slot(c.scene_no) + find_all_objects(c) + pile_stage(c) + "dump\n", size());
  ASSERT_EQ(t.exit_code, 0);
  ASSERT_TRUE(t.has(std::string("scene ") + c.class_name));
  EXPECT_TRUE(t.has("store set " + key + " 1"));
  EXPECT_TRUE(t.has("store flush"));
  EXPECT_EQ(stored(key), 1);
}

std::string playthrough_name(const ::testing::TestParamInfo<PlaythroughParam>& info) {
  return std::string(pile_scenes()[std::get<0>(info.param)].content().class_name) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(PileScenes, PilePlaythrough,
                         ::testing::Combine(::testing::Range<size_t>(0, 5), ::testing::Values("1024x768", "2048x1536")),
                         playthrough_name);

}  // namespace

#endif  // DETECTIVE_HEADLESS
