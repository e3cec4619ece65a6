// Each arrest scene played through detective-headless from its slot on the
// case's level-selection screen to its stored key, on both windows; the level
// button leads to case selection, where the next case opens in the same run,
// and again after a restart from the stored key alone.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "scenes/arrest/arrest_scenes.h"
#include "scenes/support/stage_scripts.h"
#include "scenes/support/headless_game.h"

#ifdef DETECTIVE_HEADLESS

namespace {

using PlayParam = std::tuple<size_t, const char*>;

/// The time of the first line with `text` after time `t`, or -1.
double time_after(const Trace& trace, const std::string& text, double t) {
  for (const auto& l : trace.lines) {
    const double at = std::stod(l.substr(1));
    if (at > t && l.substr(l.find("] ") + 2) == text) return at;
  }
  return -1;
}

class ArrestPlaythrough : public HeadlessGame, public ::testing::WithParamInterface<PlayParam> {
 protected:
  const ArrestContent& content() const {
    return static_cast<const ArrestContent&>(arrest_scenes()[std::get<0>(GetParam())].content());
  }
  const char* size() const { return std::get<1>(GetParam()); }
};

TEST_P(ArrestPlaythrough, SolvingTheCaseStoresItsKeyAndOpensTheNextCaseNowAndAfterARestart) {
  const ArrestContent& c = content();
  const int n = c.case_no;
  // The cases before this one solved, and this case's fourth scene.
  std::vector<std::string> keys{eng::format("level_%d_4", n)};
  for (int k = 1; k < n; ++k) keys.push_back(eng::format("level_%d_5", k));
  store_keys(keys);
  const std::string key = eng::format("level_%d_5", n);
  const std::string next_screen = eng::format("scene Case%d_level_screen", n + 1);

  // Before: the next case does not open.
  if (n <= 4) {
    const Trace before = run(to_case_screen() + open_slot_beside(n + 1), size());
    ASSERT_EQ(before.exit_code, 0);
    EXPECT_FALSE(before.has(next_screen));
  }

  const Trace first = run(to_level_screen(n) + open_slot(5) + find_all_objects(c) + arrest_stage(c) +
                              tap(c.solved_spots.level_button) + wait(1.5) + (n <= 4 ? open_slot_beside(n + 1) : ""),
                          size());
  ASSERT_EQ(first.exit_code, 0);
  EXPECT_TRUE(first.has(std::string("scene ") + c.class_name));
  EXPECT_TRUE(first.has("sound jailsound.mp3"));
  EXPECT_TRUE(first.has("store set " + key + " 1"));
  const double stored_at = first.time_of("store set " + key + " 1");
  EXPECT_GE(time_after(first, "store flush", stored_at - 0.001), stored_at);
  EXPECT_GT(time_after(first, "scene mainCase_screen", stored_at), stored_at)
      << "the level button leads to case selection";
  EXPECT_EQ(stored(key), 1);
  if (n > 4) return;  // the last case unlocks nothing
  EXPECT_TRUE(first.has(next_screen)) << "unlocked in this run";

  const Trace second = run(to_case_screen() + open_slot_beside(n + 1), size());
  ASSERT_EQ(second.exit_code, 0);
  EXPECT_TRUE(second.has(next_screen)) << "unlocked after a restart";
}

INSTANTIATE_TEST_SUITE_P(ArrestScenes, ArrestPlaythrough,
                         ::testing::Combine(::testing::Range<size_t>(0, arrest_scenes().size()),
                                            ::testing::Values("1024x768", "2048x1536")),
                         [](const ::testing::TestParamInfo<PlayParam>& p) {
                           return std::string(arrest_scenes()[std::get<0>(p.param)].content().class_name) + "_" +
                                  std::get<1>(p.param);
                         });

}  // namespace

#endif  // DETECTIVE_HEADLESS
