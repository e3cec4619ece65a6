// The object panel turns to page 2 only through panel_objshow, one second
// after a touch that reached the object tests, once objects 1 to 5 are found.
#include <gtest/gtest.h>

#include "scenes/support/scene_params.h"

namespace {

class PanelTest : public StartedSceneTest {
 protected:
  void expect_page2(bool up) {
    HiddenObjectScene& l = layer();
    EXPECT_EQ(l.panel_page2, up ? 1 : 0);
    for (int i = 1; i <= 5; ++i) {
      const eng::Vec2 page1 = design_point(window(), HiddenObjectScene::page1_spots[static_cast<size_t>(i - 1)]);
      EXPECT_EQ(l.panel_pic[static_cast<size_t>(i)]->position(), up ? l.park_point() : page1) << i;
    }
    for (int i = 6; i <= 10; ++i) {
      const Spot spot = up ? content().page2_spots[static_cast<size_t>(i - 6)] : Spot{1500, 40};
      EXPECT_EQ(l.panel_pic[static_cast<size_t>(i)]->position(), design_point(window(), spot)) << i;
    }
  }
};

TEST_P(PanelTest, TurnsOneSecondAfterTheTouchThatFoundTheFifth) {
  HiddenObjectScene& l = layer();
  for (int i = 1; i <= 4; ++i) find(i);
  tap_object(6);  // page 1 is up: object 6 is not tested
  advance(1.05);
  EXPECT_EQ(l.obj_found[6], 0);
  tap_object(5);
  advance(0.9);
  expect_page2(false);
  tap_object(6);  // still page 1 (and locked)
  EXPECT_EQ(l.obj_found[6], 0);
  advance(0.15);
  expect_page2(true);
  tap_object(6);
  EXPECT_EQ(l.obj_found[6], 1);
}

TEST_P(PanelTest, EarlierPendingRequestTurnsThePanelEarly) {
  HiddenObjectScene& l = layer();
  for (int i = 1; i <= 4; ++i) find(i);
  tap(free_point());  // finds nothing, still asks for the panel 1.0 s later
  advance(0.6);
  const eng::Vec2 panel5 = l.panel_pic[5]->position();
  const double found_at = now();
  tap_object(5);
  advance(0.4);  // the earlier request fired 0.4 s after the find
  expect_page2(true);
  // The flying object ends where panel picture 5 stood at the touch (just
  // before it arrives at 0.9 s).
  driver.step(found_at + 0.899 - now());
  EXPECT_TRUE(l.obj_sprite[5]->visible());
  EXPECT_NEAR(l.obj_sprite[5]->position().x, panel5.x, 3 * l.scale_x);
  EXPECT_NEAR(l.obj_sprite[5]->position().y, panel5.y, 3 * l.scale_y);
}

TEST_P(PanelTest, NoTurnWhileAnObjectOfThePageIsMissing) {
  HiddenObjectScene& l = layer();
  for (int i = 1; i <= 4; ++i) find(i);
  tap(free_point());
  advance(2);
  expect_page2(false);
  EXPECT_FALSE(l.is_scheduled("panel_objshow"));
}

TEST_P(PanelTest, PageTwoObjectsAreTestedAndPageOneStillIs) {
  HiddenObjectScene& l = layer();
  find_page1();
  // Parked objects 1..5 are still tested, but only a touch at the park position reaches them.
  advance(0.5);  // the fifth one has arrived there too
  backend.clear_events();
  tap(l.park_point());
  EXPECT_EQ(backend.count("sound Change_Sound.mp3"), 5u);
  advance(1.05);
  for (int i = 6; i <= 10; ++i) find(i);
  // Found: 1, or 2 for the first once the all-found check has acted.
  for (int i = 1; i <= 10; ++i) EXPECT_NE(l.obj_found[static_cast<size_t>(i)], 0) << i;
  EXPECT_EQ(l.found_count, 11);  // the re-find at the park position counts once more
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(l.panel_pic[static_cast<size_t>(i)]->opacity(), 100) << i;
}

INSTANTIATE_FOR_FIND_SCENES(PanelTest);

}  // namespace
