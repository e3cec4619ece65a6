// Where a find scene leads out: the back key at any time and the level button
// of a result panel go to the case's level-selection screen, whose slot 2 opens
// once the scene is completed, in this run and after a restart.
#include <gtest/gtest.h>

#include "app/progress.h"
#include "engine/core/settings_store.h"
#include "scenes/common/navigation.h"
#include "scenes/support/scene_params.h"
#include "screens/selection_screen.h"

namespace {

class NavigationTest : public StartedSceneTest {
 protected:
  std::string level_screen() const { return "Case" + std::to_string(content().case_no) + "_level_screen"; }
  SelectionScreen& selection() {
    auto* s = dynamic_cast<SelectionScreen*>(eng::Director::shared().running_scene()->children().front().get());
    if (!s) throw std::runtime_error("no selection screen running");
    return *s;
  }
  /// Touches slot 2's picture once the slots have slid in.
  void touch_slot2() {
    advance(1.1);
    const eng::Vec2 p = selection().slot_pic[1]->position();
    driver.tap(p.x, p.y);
    advance(0.1);
  }
};

TEST_P(NavigationTest, BackKeyLeavesAtOnceWithoutASound) {
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  backend.clear_events();
  tap_object(10);  // in the middle of the last find, the all-found check pending
  ASSERT_TRUE(layer().is_scheduled("transparant"));
  driver.back();
  EXPECT_EQ(running_scene(), content().class_name);  // the change takes effect at the next frame
  driver.step();
  EXPECT_EQ(running_scene(), level_screen());
  EXPECT_EQ(backend.texts("sound "), std::vector<std::string>{"sound Change_Sound.mp3"});
  // The scene left behind never runs its pending check: nothing is completed.
  advance(content().all_found_delay + 1);
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_EQ(*progress::completion_flag(content().case_no, 1), 1);
}

TEST_P(NavigationTest, LevelButtonWaitsOffScreenUntilAResultPanelIsUp) {
  // Where it stands once a panel is up, it is not yet.
  tap(at(ResultSpots{}.level_button));
  advance(0.1);
  EXPECT_EQ(running_scene(), content().class_name);
  EXPECT_FALSE(backend.has("sound click.mp3"));
}

TEST_P(NavigationTest, CompletedSceneOpensSlotTwoNowAndAfterARestart) {
  find_all();
  ASSERT_TRUE(driver.advance_until([&] { return layer().obj_found[1] == 2; }, 5));
  // Sparkles and fly-offs may still run: the level button leads out all the same.
  tap(layer().level_button->position());
  EXPECT_TRUE(backend.has("sound click.mp3"));
  driver.step();
  ASSERT_EQ(running_scene(), level_screen());
  touch_slot2();
  EXPECT_EQ(selection().slot_selected[1], 1);

  // A new process: flags back to 1, the store read again from its file.
  eng::Director::shared().reset();
  progress::reset_flags_for_tests();
  eng::SettingsStore::shared().close();
  eng::SettingsStore::shared().open(store_path);
  set_window(window());
  run(case_level_screen(content().case_no));
  driver.step();
  EXPECT_EQ(selection().slot_lock[1]->position(), selection().park_point());
  touch_slot2();
  EXPECT_EQ(selection().slot_selected[1], 1);
}

TEST_P(NavigationTest, UncompletedSceneLeavesSlotTwoLocked) {
  driver.back();
  driver.step();
  touch_slot2();
  EXPECT_EQ(selection().slot_selected[1], 0);
}

INSTANTIATE_FOR_FIND_SCENES(NavigationTest);

}  // namespace
