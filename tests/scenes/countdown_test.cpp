// The countdown: 180 ticks of one second, the ring falling 0.55 per tick, and
// the time-out at the 181st tick with the failed result panel.
#include <gtest/gtest.h>

#include <cmath>

#include "app/progress.h"
#include "scenes/support/scene_params.h"

namespace {

// Plays the countdown to chosen ticks and checks the label, the ring and the time-out state. SetUp
// opens the scene, starts the clock with a touch and notes the time; after_tick() then advances to
// an absolute moment, so tests must ask for ticks in rising order. The last test crosses a pending
// find with the time-out to see which of them decides the object lock.
class CountdownTest : public FindSceneTest {
 protected:
  void SetUp() override {
    FindSceneTest::SetUp();
    open_scene();
    start_countdown_by_touch();
    started = now();
  }
  /// Runs until just after the n-th tick.
  void after_tick(int n) { advance(started + n + 0.01 - now()); }
  // Taken right after the starting touch. Since after_tick() subtracts the current time,
  // after_tick(120) following after_tick(1) runs 119 s more and errors do not add up.
  double started = 0;
};

TEST_P(CountdownTest, LabelAndRingFollowEveryTick) {
  HiddenObjectScene& l = layer();
  float ring = 100;
  after_tick(1);
  EXPECT_EQ(l.time_label->text(), "02:59");
  // Subtracts in double and narrows to float on every tick; the exact comparison needs the same
  // rounding at each step.
  ring = static_cast<float>(static_cast<double>(ring) - 0.55);
  EXPECT_EQ(l.timer_ring->percentage(), ring);
  after_tick(120);
  EXPECT_EQ(l.time_label->text(), "01:00");
  EXPECT_EQ(l.time_left, 60.0f);
  EXPECT_EQ(l.time_min, 1.0f);
  EXPECT_EQ(l.time_sec, 0.0f);
  after_tick(179);
  EXPECT_EQ(l.time_label->text(), "00:01");
  after_tick(180);
  EXPECT_EQ(l.time_label->text(), "00:00");
  // Starts at 2 because the first tick was subtracted above. Exact arithmetic would end at 100 -
  // 180 * 0.55 = 1; repeated float rounding leaves about 0.99986.
  for (int i = 2; i <= 180; ++i) ring = static_cast<float>(static_cast<double>(ring) - 0.55);
  EXPECT_EQ(l.timer_ring->percentage(), ring);
  EXPECT_NEAR(l.timer_ring->percentage(), 0.99986, 1e-4);
  EXPECT_FALSE(backend.has("log game over"));
  EXPECT_EQ(l.failed_panel->position(), design_point(window(), HiddenObjectScene::result_waiting_spot));
}

TEST_P(CountdownTest, TheHundredAndEightyFirstTickIsTheTimeOut) {
  HiddenObjectScene& l = layer();
  after_tick(180);
  ASSERT_FALSE(backend.has("log game over"));
  after_tick(181);
  EXPECT_TRUE(backend.has("log game over"));
  EXPECT_FALSE(l.is_scheduled("tick"));
  EXPECT_EQ(l.time_label->text(), "00:00");  // parked while it reads 00:00, never negative
  EXPECT_EQ(l.find_lock, 1);
  const Window w = window();
  EXPECT_EQ(l.dim_backdrop->position(), design_point(w, {512, 384}));
  EXPECT_EQ(l.failed_panel->position(), design_point(w, {512, 390}));
  EXPECT_EQ(l.level_button->position(), design_point(w, {430, 305}));
  EXPECT_EQ(l.share_button->position(), design_point(w, {620, 305}));
  EXPECT_EQ(l.solved_panel->position(), design_point(w, HiddenObjectScene::result_waiting_spot));
  expect_search_controls_parked();
  // Nothing is stored, no flag is set; later ticks never come.
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_EQ(*progress::completion_flag(content().case_no, 1), 1);
  // Five more seconds would bring further ticks if the countdown were still scheduled, and the
  // message would be logged again.
  advance(5);
  EXPECT_EQ(backend.count("log game over"), 1u);
  EXPECT_EQ(l.time_label->text(), "00:00");
}

TEST_P(CountdownTest, AfterTheTimeOutObjectsAreLockedAndTheLevelButtonLeads) {
  HiddenObjectScene& l = layer();
  after_tick(181);
  tap_object(1);
  EXPECT_EQ(l.obj_found[1], 0);
  EXPECT_FALSE(l.is_scheduled("panel_objshow"));
  // The share button shares nothing; only the first scene of case 1 clicks.
  backend.clear_events();
  tap(l.share_button->position());
  EXPECT_EQ(backend.count("sound click.mp3"), content().intro ? 1u : 0u);
  backend.clear_events();
  tap(l.level_button->position());
  EXPECT_EQ(backend.texts("sound "), std::vector<std::string>{"sound click.mp3"});
  // The scene change shows only after a further step.
  driver.step();
  EXPECT_EQ(running_scene(), "Case" + std::to_string(content().case_no) + "_level_screen");
}

TEST_P(CountdownTest, FindInTheLastSecondUnlocksObjectsUnderTheFailedPanel) {
  HiddenObjectScene& l = layer();
  // Leaves 30 s, enough for the eight finds and still short of the time-out.
  advance(150);
  find_page1();
  for (int i = 6; i <= 8; ++i) find(i);
  after_tick(180);
  // The tap falls about 180.5 s in, so the time-out comes half a second later, while this find is
  // still pending.
  advance(0.5);
  tap_object(9);  // its opacity comes after the time-out
  after_tick(181);
  ASSERT_TRUE(backend.has("log game over"));
  ASSERT_EQ(l.find_lock, 1);
  // About 1.1 s after the tap the find finishes and clears the lock that the time-out had set, so
  // object 10 can still be found.
  advance(0.6);
  EXPECT_EQ(l.find_lock, 0);
  tap_object(10);
  EXPECT_EQ(l.obj_found[10], 1);
  // Gives the all-found check time to run; the scene is then stored as completed although the time
  // ran out.
  advance(5);
  EXPECT_EQ(l.obj_found[1], 2);
  EXPECT_EQ(eng::SettingsStore::shared().get_int(progress::key(content().case_no, 1)), 1);
}

INSTANTIATE_FOR_FIND_SCENES(CountdownTest);

}  // namespace
