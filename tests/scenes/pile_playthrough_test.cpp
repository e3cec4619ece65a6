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

#ifdef DETECTIVE_HEADLESS

namespace {

/// Where the tests lay what they drag away: right of every band and start spot.
constexpr Spot aside{900, 650};

/// Continue, solve, and a tap on nothing that ends whatever the solve tap picked
/// (its own end fell in the half second without touch input).
std::string open_stage() { return tap({512, 150}) + wait(0.3) + tap({512, 320}) + wait(0.6) + tap({900, 700}); }

std::string clear_pile(const PileContent& c) {
  std::string s;
  for (size_t i = c.pieces.size(); i-- > 0;) s += drag(c.pieces[i].start, aside) + wait(0.1);
  return s + wait(1.2);
}

std::string solve_stage(const SceneContent& content) {
  std::string s = open_stage();
  if (content.case_no == 1) {
    // C lies over A's and B's spots, B over A's: C first.
    for (size_t k = level_2::drag_leaf_spots.size(); k-- > 0;) s += drag(level_2::drag_leaf_spots[k], aside);
    return s + tap(level_2::lens_spot) + wait(0.2);
  }
  s += clear_pile(static_cast<const PileContent&>(content));
  if (content.case_no == 2) {
    for (const PuzzlePiece& p : Case2_level_4::paper_pieces()) s += drag(p.start, p.outline) + wait(0.2);
    s += wait(2.3);
  }
  return s;
}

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
      run(to_level_screen(c.case_no) + open_slot(c.scene_no) + find_all_objects(c) + solve_stage(c) + "dump\n", size());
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
