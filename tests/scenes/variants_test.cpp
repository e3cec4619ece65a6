// The fly-off variants and body pairs of the first scenes of cases 2 to 5.
#include <gtest/gtest.h>

#include "scenes/find/case2_level_1.h"
#include "scenes/find/case3_level_1.h"
#include "scenes/find/case4_level_1.h"
#include "scenes/find/case5_level_1.h"
#include "scenes/support/scene_fixture.h"

namespace {

class VariantTest : public SceneFixture, public ::testing::WithParamInterface<Window> {
 protected:
  HiddenObjectScene& start(const SceneEntry& e) {
    HiddenObjectScene& l = open(e, GetParam());
    advance(1.05);
    return l;
  }
  void up_to_object_ten() {
    find_page1();
    for (int i = 6; i <= 9; ++i) find(i);
  }
};

TEST_P(VariantTest, CaseTwoTestsTheVisibleHalfBodyAndBothHalvesLeave) {
  HiddenObjectScene& l = start(case2_level_1::entry());
  ASSERT_EQ(l.obj_sprite[10], l.half_body);
  up_to_object_ten();
  // The hidden full body answers no touch: moved aside, a touch on it finds nothing.
  const eng::Vec2 spot = l.full_body->position();
  l.full_body->set_position(spot + eng::Vec2(300 * l.scale_x, 0));
  tap(l.full_body->position());
  EXPECT_EQ(l.obj_found[10], 0);
  l.full_body->set_position(spot);
  advance(0.1);
  const eng::Vec2 panel10 = l.panel_pic[10]->position();
  EXPECT_EQ(panel10, design_point(GetParam(), {830, 30}));
  tap_object(10);
  ASSERT_EQ(l.obj_found[10], 1);
  advance(1.0);
  EXPECT_FALSE(l.half_body->visible());
  EXPECT_EQ(l.half_body->position(), l.park_point());
  EXPECT_EQ(l.panel_pic[10]->opacity(), 100);
  advance(0.7);
  EXPECT_EQ(l.full_body->position(), l.park_point());
}

TEST_P(VariantTest, CaseTwoSolvedPanelPutsTheShareButtonAt630ButTheTimeOutDoesNot) {
  HiddenObjectScene& l = start(case2_level_1::entry());
  advance(181);
  EXPECT_EQ(l.share_button->position(), design_point(GetParam(), {620, 305}));
  EXPECT_EQ(case2_level_1::content().solved_spots.share_button.x, 630);
}

TEST_P(VariantTest, CaseThreeObjectTenWaitsAtItsSpotAndIsFoundAgainOnItsWay) {
  HiddenObjectScene& l = start(case3_level_1::entry());
  up_to_object_ten();
  eng::Sprite* s = l.obj_sprite[10];
  const eng::Vec2 spot = s->position();
  const double found_at = now();
  tap_object(10);
  advance(0.45);
  EXPECT_EQ(s->position(), spot);  // delayed 0.5 s, at full size, while the highlight pops
  EXPECT_GT(l.highlight->scale_x(), 0);
  advance(0.6);  // past 1.0 s: the lock is released, the object is still on its way
  ASSERT_EQ(l.find_lock, 0);
  ASSERT_TRUE(s->visible());
  tap_object(10);
  EXPECT_EQ(backend.count("sound Change_Sound.mp3"), 11u);
  EXPECT_EQ(s->running_actions(), 2u);
  advance(found_at + 1.52 - now());  // the first fly-off reached the panel and shrank to 0.3
  EXPECT_NEAR(s->scale_x(), 0.3f, 1e-4);
  EXPECT_FALSE(s->visible());
}

TEST_P(VariantTest, CaseFourHighlightsObjectOneAndNotObjectTen) {
  HiddenObjectScene& l = start(case4_level_1::entry());
  EXPECT_EQ(l.highlight->position(), design_point(GetParam(), {170, 495}));
  tap_object(1);
  advance(0.3 - 1.0 / 60);
  EXPECT_NEAR(l.highlight->scale_x(), 1.5f, 1e-4);
  advance(1);
  for (int i = 2; i <= 5; ++i) find(i);
  tap(free_point());
  advance(1.05);
  for (int i = 6; i <= 9; ++i) find(i);
  tap_object(10);
  advance(0.3);
  EXPECT_EQ(l.highlight->scale_x(), 0);
  EXPECT_EQ(l.highlight->running_actions(), 0u);
  advance(0.2);  // shrinking: 0.3 at the panel
  EXPECT_GT(l.obj_sprite[10]->scale_x(), 0.3f);
  advance(0.5);
  EXPECT_NEAR(l.obj_sprite[10]->scale_x(), 0.3f, 1e-4);
}

TEST_P(VariantTest, CaseFiveObjectSixWaitsPointEightSeconds) {
  HiddenObjectScene& l = start(case5_level_1::entry());
  tap_object(6);  // page 1: no effect
  EXPECT_EQ(l.obj_found[6], 0);
  advance(1.05);
  find_page1();
  eng::Sprite* s = l.obj_sprite[6];
  const eng::Vec2 spot = s->position();
  const double found_at = now();
  tap_object(6);
  advance(0.3 - 1.0 / 60);
  EXPECT_NEAR(l.highlight->scale_x(), 1.5f, 1e-4);  // at once, while object 6 waits
  advance(0.45);
  EXPECT_EQ(s->position(), spot);
  EXPECT_EQ(s->scale_x(), l.scale_x);
  advance(found_at + 1.05 - now());
  ASSERT_EQ(l.find_lock, 0);
  tap_object(6);  // still on its way: found again
  EXPECT_EQ(l.find_sparkle->position(), s->position());
  advance(found_at + 2.25 - now());
  EXPECT_FALSE(s->visible());
  EXPECT_EQ(l.found_count, 7);
}

INSTANTIATE_TEST_SUITE_P(Windows, VariantTest, ::testing::Values(small_window, large_window), window_name);

}  // namespace
