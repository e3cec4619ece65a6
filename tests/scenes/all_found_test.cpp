// The all-found check: acts once, when all ten are found, with the solved
// panel and the scene's completion; and its race with the time-out.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/progress.h"
#include "engine/core/settings_store.h"
#include "scenes/support/scene_params.h"

namespace {

class AllFoundTest : public StartedSceneTest {
 protected:
  int stored_key() { return eng::SettingsStore::shared().get_int(progress::key(content().case_no, 1)); }
  int lock_flag() { return *progress::completion_flag(content().case_no, 1); }
  /// The scene layer's children in draw order: index of `node`.
  size_t draw_index(const eng::Node* node) {
    const auto order = layer().children_in_draw_order();
    return static_cast<size_t>(std::find(order.begin(), order.end(), node) - order.begin());
  }
};

TEST_P(AllFoundTest, AllTenFoundShowsTheSolvedPanelAndCompletesTheScene) {
  HiddenObjectScene& l = layer();
  find_all();
  const std::string key = progress::key(content().case_no, 1);
  ASSERT_TRUE(driver.advance_until([&] { return l.obj_found[1] == 2; }, 5));
  EXPECT_EQ(lock_flag(), 2);
  EXPECT_EQ(stored_key(), 1);
  const auto stores = backend.texts("store ");
  EXPECT_EQ(stores, (std::vector<std::string>{"store set " + key + " 1", "store flush"}));
  EXPECT_EQ(zoom_enabled_var, 2);
  const Window w = window();
  const ResultSpots& spots = content().solved_spots;
  EXPECT_EQ(l.dim_backdrop->position(), design_point(w, spots.backdrop));
  EXPECT_EQ(l.solved_panel->position(), design_point(w, spots.panel));
  EXPECT_EQ(l.level_button->position(), design_point(w, spots.level_button));
  EXPECT_EQ(l.share_button->position(), design_point(w, spots.share_button));
  EXPECT_EQ(l.failed_panel->position(), design_point(w, HiddenObjectScene::result_waiting_spot));
  EXPECT_FALSE(l.is_scheduled("tick"));
  expect_search_controls_parked();
  // It acts once: later touch ends ask again and nothing more is written.
  tap(free_point());
  advance(content().all_found_delay + 0.5);
  EXPECT_EQ(backend.texts("store ").size(), 2u);
  // The countdown never comes back.
  advance(200);
  EXPECT_FALSE(backend.has("log game over"));
}

TEST_P(AllFoundTest, CheckBeforeTheLastFindDoesNothing) {
  HiddenObjectScene& l = layer();
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  advance(content().all_found_delay + 1);
  EXPECT_EQ(l.obj_found[1], 1);
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_TRUE(l.is_scheduled("tick"));
}

TEST_P(AllFoundTest, CheckRunsAtTheDelayAfterTheFirstOfTwoTouchEnds) {
  HiddenObjectScene& l = layer();
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  advance(content().all_found_delay + 0.1);  // nothing pending any more
  tap(free_point());
  const double first = now();
  advance(content().all_found_delay - 0.5);
  tap_object(10);  // this end asks again: still the first request
  ASSERT_TRUE(driver.advance_until([&] { return l.obj_found[1] == 2; }, 5));
  EXPECT_NEAR(now(), first + content().all_found_delay, 2.0 / 60);
  // It acted while the last object was still on its way to the panel.
  const eng::Node* last = l.half_body ? l.full_body : l.obj_sprite[10];
  EXPECT_NE(last->position(), l.park_point());
  EXPECT_EQ(l.solved_panel->position(), design_point(window(), content().solved_spots.panel));
}

TEST_P(AllFoundTest, TimeOutRacingAPendingCheckShowsBothPanelsAndStoresTheKey) {
  HiddenObjectScene& l = layer();
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  advance(178.5 - now());
  tap_object(10);  // its touch end asks for the check, due after the 181st tick
  ASSERT_TRUE(l.is_scheduled("transparant"));
  ASSERT_TRUE(driver.advance_until([&] { return backend.has("log game over"); }, 3));
  EXPECT_EQ(l.obj_found[1], 1);
  ASSERT_TRUE(driver.advance_until([&] { return l.obj_found[1] == 2; }, 5));
  const Window w = window();
  EXPECT_EQ(l.failed_panel->position(), design_point(w, {512, 390}));
  EXPECT_EQ(l.solved_panel->position(), design_point(w, content().solved_spots.panel));
  EXPECT_EQ(stored_key(), 1);
  EXPECT_EQ(lock_flag(), 2);
  // Equal z-orders: the failed panel, added later, is drawn on top; else the
  // higher z-order wins.
  const bool solved_on_top = content().solved_z > content().failed_z;
  EXPECT_EQ(draw_index(l.solved_panel) > draw_index(l.failed_panel), solved_on_top);
}

INSTANTIATE_FOR_FIND_SCENES(AllFoundTest);

// What each scene's table says about the race, checked against the tables.
TEST(AllFoundZOrders, FirstSceneOfCaseOneKeepsTheFailedPanelOnTop) {
  EXPECT_EQ(find_scenes()[0].content().solved_z, 6);
  EXPECT_EQ(find_scenes()[0].content().failed_z, 6);
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(find_scenes()[i].content().solved_z, 11) << i;
    EXPECT_EQ(find_scenes()[i].content().failed_z, 6) << i;
    EXPECT_EQ(find_scenes()[i].content().level_button_z, 11) << i;
  }
}

}  // namespace
