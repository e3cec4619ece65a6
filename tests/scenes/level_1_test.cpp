// What only the first scene of case 1 does: the intro, the share button, the
// body swap with the hidden full body as object 10, and its never-shown nodes.
#include <gtest/gtest.h>

#include "scenes/find/level_1.h"
#include "scenes/support/scene_fixture.h"

namespace {

class Level1Test : public SceneFixture, public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    open(level_1::entry(), GetParam());
  }
  level_1& scene() { return dynamic_cast<level_1&>(layer()); }
};

TEST_P(Level1Test, IntroHoldsTheCountdownUntilTheInfoBackdropIsTouched) {
  level_1& l = scene();
  advance(30);
  EXPECT_EQ(l.time_label->text(), "03:00");
  EXPECT_FALSE(l.is_scheduled("tick"));
  EXPECT_EQ(l.info_panel->position(), design_point(GetParam(), {512, 384}));
  const double touched_at = now();
  tap_object(1);  // inside the backdrop's box: the same touch goes on to the objects
  EXPECT_EQ(l.obj_found[1], 1);
  EXPECT_EQ(l.info_panel->position(), l.park_point());
  EXPECT_EQ(l.info_backdrop->position(), l.park_point());
  EXPECT_EQ(l.intro_on, 0);
  advance(touched_at + 1.01 - now());
  EXPECT_EQ(l.time_label->text(), "02:59");
  // The 180 s are counted from that touch.
  advance(touched_at + 180.5 - now());
  EXPECT_FALSE(backend.has("log game over"));
  advance(1);
  EXPECT_TRUE(backend.has("log game over"));
}

TEST_P(Level1Test, TouchOutsideTheBackdropLeavesTheIntroButIsDispatched) {
  level_1& l = scene();
  // The backdrop covers the window: move it aside to leave room outside it.
  l.info_backdrop->set_position(l.design(512, 384 + 600));
  tap(l.hint_button->position());
  EXPECT_EQ(l.hint_count, 1);
  EXPECT_EQ(l.intro_on, 1);
  EXPECT_FALSE(l.is_scheduled("tick"));
  EXPECT_EQ(l.info_panel->position(), design_point(GetParam(), {512, 384}));
}

TEST_P(Level1Test, ParkedBackdropNeverRestartsTheCountdown) {
  level_1& l = scene();
  start_countdown_by_touch();
  advance(182);
  ASSERT_TRUE(backend.has("log game over"));
  // Inside the parked backdrop's box, which reaches into a large window.
  const eng::Rect box = l.info_backdrop->bounding_box();
  tap({std::max(box.min_x(), 1.0f) + 1, std::max(box.min_y(), 1.0f) + 1});
  advance(3);
  EXPECT_FALSE(l.is_scheduled("tick"));
  EXPECT_EQ(backend.count("log game over"), 1u);
}

TEST_P(Level1Test, ShareButtonClicksOnlyHere) {
  level_1& l = scene();
  start_countdown_by_touch();
  advance(182);
  backend.clear_events();
  tap(l.share_button->position());
  EXPECT_EQ(backend.texts("sound "), std::vector<std::string>{"sound click.mp3"});
  EXPECT_EQ(running_scene(), "level_1");
}

TEST_P(Level1Test, HiddenFullBodyIsObjectTenAndSwapsWithTheHalf) {
  level_1& l = scene();
  ASSERT_EQ(l.obj_sprite[10], l.full_body);
  EXPECT_FALSE(l.full_body->visible());
  EXPECT_TRUE(l.half_body->visible());
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  const eng::Vec2 spot = l.half_body->position();
  const eng::Vec2 panel10 = l.panel_pic[10]->position();
  EXPECT_EQ(panel10, design_point(GetParam(), {842, 35}));
  // Only the hidden full body's box counts: with the half body moved aside, a
  // touch on it finds nothing.
  l.half_body->set_position(spot + eng::Vec2(300 * l.scale_x, 0));
  tap(l.half_body->position());
  EXPECT_EQ(l.obj_found[10], 0);
  l.half_body->set_position(spot);
  advance(0.1);
  tap(l.full_body->position());
  EXPECT_EQ(l.obj_found[10], 1);
  EXPECT_EQ(l.find_sparkle->position(), spot);
  advance(0.5);
  EXPECT_FALSE(l.half_body->visible());
  EXPECT_TRUE(l.full_body->visible());
  advance(0.5);
  EXPECT_NEAR(l.full_body->position().x, panel10.x, 1);
  EXPECT_NEAR(l.full_body->position().y, panel10.y, 1);
  advance(0.1);
  EXPECT_NEAR(l.full_body->scale_x(), 0.3f, 1e-4);
  EXPECT_EQ(l.panel_pic[10]->opacity(), 100);
  advance(0.6);
  EXPECT_EQ(l.full_body->position(), l.park_point());
  EXPECT_EQ(l.half_body->position(), spot);  // stays, hidden
  EXPECT_FALSE(l.half_body->visible());
}

TEST_P(Level1Test, PanelPictureTenIsTheSmallFullBody) {
  level_1& l = scene();
  EXPECT_EQ(l.panel_pic[10]->describe(), "sprite Full_Body.png");
  EXPECT_EQ(l.panel_pic[10]->scale_x(), static_cast<float>(0.2 * static_cast<double>(l.scale_x)));
  EXPECT_EQ(l.panel_pic[10]->scale_y(), static_cast<float>(0.2 * static_cast<double>(l.scale_y)));
}

TEST_P(Level1Test, StageNodesAreBuiltParkedAndAnimationsRun) {
  level_1& l = scene();
  for (const eng::Sprite* s : {l.blur_backdrop, l.continue_panel, l.continue_button, l.close_button, l.solve_panel,
                               l.solve_button})
    EXPECT_EQ(s->position(), l.park_point()) << s->describe();
  EXPECT_EQ(l.close_button->z_order(), 10);
  // The steam is the objects layer's last child: ten frames of 0.2 s.
  const auto* steam = dynamic_cast<const eng::Sprite*>(l.obj_layer->children().back().get());
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->describe(), "sprite Sigi_Steam_Ani_01.png");
  advance(0.25);
  EXPECT_EQ(steam->describe(), "sprite Sigi_Steam_Ani_02.png");
  advance(1.8);
  EXPECT_EQ(steam->describe(), "sprite Sigi_Steam_Ani_01.png");
}

TEST_P(Level1Test, DebugLinesOfPageAndTick) {
  start_countdown_by_touch();
  EXPECT_TRUE(backend.has("log 0"));
  backend.clear_events();
  advance(1.01);
  EXPECT_TRUE(backend.has("log 180"));
}

TEST_P(Level1Test, SettouchTrueSwitchesTouchOnForTheLayerItIsGiven) {
  eng::Layer other;
  ASSERT_FALSE(other.touch_enabled());
  level_1::settouch_true(other);
  EXPECT_TRUE(other.touch_enabled());
}

INSTANTIATE_TEST_SUITE_P(Windows, Level1Test, ::testing::Values(small_window, large_window), window_name);

}  // namespace
