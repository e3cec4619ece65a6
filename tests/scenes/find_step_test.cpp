// The find step: sound, flag, lock, fly-off, sparkle, and what `opacity`
// does a second later; one touch in two boxes; the find lock; a re-find.
#include <gtest/gtest.h>

#include "scenes/support/scene_params.h"

namespace {

class FindStepTest : public StartedSceneTest {
 protected:
  /// An object of page 1 with the standard fly-off that is not the highlighted one.
  int plain_object() const {
    for (int i = 1; i <= 5; ++i)
      if (i != content().highlighted) return i;
    return 1;
  }
};

TEST_P(FindStepTest, StandardFlyOffSwellsFliesToItsPanelPictureAndLeaves) {
  HiddenObjectScene& l = layer();
  const int i = plain_object();
  eng::Sprite* s = l.obj_sprite[static_cast<size_t>(i)];
  const eng::Vec2 spot = s->position();
  const eng::Vec2 panel = l.panel_pic[static_cast<size_t>(i)]->position();
  tap_object(i);  // down, one frame, up: the find is one frame old after the tap
  EXPECT_EQ(l.obj_found[static_cast<size_t>(i)], 1);
  EXPECT_EQ(l.find_lock, 1);
  EXPECT_EQ(backend.count("sound Change_Sound.mp3"), 1u);
  ASSERT_NE(l.find_sparkle, nullptr);
  EXPECT_EQ(l.find_sparkle->parent(), l.obj_layer);
  EXPECT_EQ(l.find_sparkle->z_order(), 5);
  EXPECT_EQ(l.find_sparkle->position(), spot);
  EXPECT_EQ(l.find_sparkle->file(), "sparkles.plist");
  EXPECT_EQ(l.find_sparkle->scale_x(), static_cast<float>(0.8 * static_cast<double>(l.scale_x)));
  EXPECT_EQ(l.find_sparkle->scale_y(), static_cast<float>(0.8 * static_cast<double>(l.scale_y)));

  advance(0.2 - 1.0 / 60);  // 0.2 s after the find: swollen to the absolute 1.5
  EXPECT_NEAR(s->scale_x(), 1.5f, 1e-4);
  EXPECT_NEAR(s->scale_y(), 1.5f, 1e-4);
  advance(0.2);  // settled at 1.0, not at its build scale
  EXPECT_NEAR(s->scale_x(), 1.0f, 1e-4);
  EXPECT_EQ(s->position(), spot);
  auto lerp = [](eng::Vec2 a, eng::Vec2 b, double f) { return a + (b - a) * static_cast<float>(f); };
  advance(0.5 - 1.0 / 60);  // one frame before its panel picture, still shown
  const eng::Vec2 near_panel = lerp(spot, panel, (0.9 - 1.0 / 60 - 0.4) / 0.5);
  EXPECT_NEAR(s->position().x, near_panel.x, 0.5);
  EXPECT_NEAR(s->position().y, near_panel.y, 0.5);
  EXPECT_TRUE(s->visible());
  advance(2.0 / 60);  // hidden at the panel, on its way to the park position
  const eng::Vec2 leaving = lerp(panel, l.park_point(), (1.0 / 60) / 0.5);
  EXPECT_NEAR(s->position().x, leaving.x, 0.5);
  EXPECT_NEAR(s->position().y, leaving.y, 0.5);
  EXPECT_FALSE(s->visible());
  EXPECT_EQ(l.found_count, 0);
  EXPECT_EQ(l.find_lock, 1);
  advance(0.1);  // past 1.0 s: opacity
  EXPECT_EQ(l.found_count, 1);
  EXPECT_EQ(l.find_lock, 0);
  EXPECT_EQ(l.panel_pic[static_cast<size_t>(i)]->opacity(), 100);
  for (int j = 1; j <= 10; ++j) {
    if (j != i) {
      EXPECT_EQ(l.panel_pic[static_cast<size_t>(j)]->opacity(), 255) << "panel " << j;
    }
  }
  advance(0.05);
  EXPECT_EQ(l.count_label->text(), "1");
  advance(0.4);  // past 1.4 s: parked
  EXPECT_EQ(s->position(), l.park_point());
}

TEST_P(FindStepTest, OneTouchInTwoBoxesFindsBothAndCountsOne) {
  HiddenObjectScene& l = layer();
  // The real pictures of one page never overlap: bring object 2 over object 1.
  l.obj_sprite[2]->set_position(l.obj_sprite[1]->position());
  tap_object(1);
  EXPECT_EQ(l.obj_found[1], 1);
  EXPECT_EQ(l.obj_found[2], 1);
  EXPECT_EQ(backend.count("sound Change_Sound.mp3"), 2u);
  EXPECT_EQ(l.obj_layer->children().back()->z_order(), 5);
  size_t sparkles = 0;
  for (const auto& child : l.obj_layer->children()) sparkles += child->describe().find("sparkles.plist") != std::string::npos;
  EXPECT_EQ(sparkles, 2u);
  advance(1.5);
  EXPECT_EQ(l.found_count, 1);
  EXPECT_EQ(l.panel_pic[1]->opacity(), 100);
  EXPECT_EQ(l.panel_pic[2]->opacity(), 100);
}

TEST_P(FindStepTest, ObjectTouchesDoNothingDuringTheLockButTheHintWorks) {
  HiddenObjectScene& l = layer();
  const int a = plain_object();
  const int b = a == 1 ? 2 : 1;
  tap_object(a);
  advance(0.5);
  tap_object(b);
  EXPECT_EQ(l.obj_found[static_cast<size_t>(b)], 0);
  EXPECT_EQ(backend.count("sound Change_Sound.mp3"), 1u);
  tap(l.hint_button->position());
  EXPECT_EQ(l.hint_count, 1);
  EXPECT_EQ(backend.count("sound like.mp3"), 1u);
  advance(0.5);  // the lock is gone: b can be found now
  tap_object(b);
  EXPECT_EQ(l.obj_found[static_cast<size_t>(b)], 1);
}

TEST_P(FindStepTest, FoundObjectOnItsWayOutIsFoundAgain) {
  HiddenObjectScene& l = layer();
  const int i = plain_object();
  eng::Sprite* s = l.obj_sprite[static_cast<size_t>(i)];
  tap_object(i);
  advance(1.1);  // lock released; hidden and moving from the panel to the park position
  ASSERT_EQ(l.find_lock, 0);
  ASSERT_FALSE(s->visible());
  ASSERT_NE(s->position(), l.park_point());
  const eng::ParticleSystem* first_sparkle = l.find_sparkle;
  tap(point_only_in(i));
  EXPECT_EQ(backend.count("sound Change_Sound.mp3"), 2u);
  EXPECT_NE(l.find_sparkle, first_sparkle);
  EXPECT_EQ(s->running_actions(), 2u);  // the second fly-off beside the first
  advance(1.1);
  EXPECT_EQ(l.found_count, 2);
}

TEST_P(FindStepTest, HighlightedObjectPopsTheHighlight) {
  HiddenObjectScene& l = layer();
  const int h = content().highlighted;
  if (h > 5) {
    find_page1();
  }
  tap_object(h);
  ASSERT_EQ(l.obj_found[static_cast<size_t>(h)], 1);
  advance(0.3 - 1.0 / 60);
  EXPECT_NEAR(l.highlight->scale_x(), 1.5f, 1e-4);  // variant A
  advance(0.5);
  EXPECT_NEAR(l.highlight->scale_x(), 0.0f, 1e-4);
}

TEST_P(FindStepTest, PlainObjectLeavesTheHighlightAlone) {
  HiddenObjectScene& l = layer();
  tap_object(plain_object());
  advance(0.3);
  EXPECT_EQ(l.highlight->scale_x(), 0);
  EXPECT_EQ(l.highlight->running_actions(), 0u);
}

INSTANTIATE_FOR_FIND_SCENES(FindStepTest);

}  // namespace
