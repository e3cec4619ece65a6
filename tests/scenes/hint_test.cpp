// Hints: two of them, each pulsing the first object not found and sending a
// star to it; the label reads 2, 1, 0.
#include <gtest/gtest.h>

#include "scenes/support/scene_params.h"

namespace {

// Taps the hint button in different states of the search and checks the counter, the pulsing node
// and the star. Finds made beforehand decide which object the next hint picks, and node and action
// counts show whether a hint did anything. Page 1 has to be cleared before objects 6 to 10 can be
// used.
class HintTest : public StartedSceneTest {
 protected:
  void tap_hint() { tap(layer().hint_button->position()); }
};

TEST_P(HintTest, LabelCountsDownAndLaterTouchesOnlyPlayTheSound) {
  HiddenObjectScene& l = layer();
  tap_hint();
  EXPECT_EQ(l.hint_label->text(), "1");
  advance(2.1);
  tap_hint();
  EXPECT_EQ(l.hint_label->text(), "0");
  advance(2.1);
  const size_t stars = l.children().size();
  tap_hint();
  EXPECT_EQ(l.hint_label->text(), "0");
  EXPECT_EQ(l.hint_count, 0);
  EXPECT_EQ(l.children().size(), stars);  // no third star
  EXPECT_EQ(backend.count("sound like.mp3"), 3u);
}

TEST_P(HintTest, PulsesTheFirstObjectNotFoundAndSendsTheStarThere) {
  HiddenObjectScene& l = layer();
  find(1);
  find(2);
  eng::Sprite* third = l.obj_sprite[3];
  tap_hint();
  ASSERT_NE(l.hint_star, nullptr);
  EXPECT_EQ(l.hint_star->parent(), &l);
  EXPECT_EQ(l.hint_star->file(), "sine_star.plist");
  EXPECT_EQ(l.hint_star->z_order(), 0);
  EXPECT_FLOAT_EQ(l.hint_star->scale_x(), l.scale_x);
  EXPECT_EQ(l.children().back().get(), l.hint_star);
  // The tap has already used one frame, so this lands 0.5 s into the hint, at the peak of the
  // pulse and the end of the star's flight.
  advance(0.5 - 1.0 / 60);
  EXPECT_NEAR(third->scale_x(), 1.5f, 1e-4);
  EXPECT_NEAR(l.hint_star->position().x, third->position().x, 1e-3);
  EXPECT_NEAR(l.hint_star->position().y, third->position().y, 1e-3);
  advance(1.5);  // back at 1.0, whatever its build scale was
  EXPECT_NEAR(third->scale_x(), 1.0f, 1e-4);
  EXPECT_NEAR(third->scale_y(), 1.0f, 1e-4);
  EXPECT_EQ(l.obj_sprite[1]->running_actions(), 0u);
}

TEST_P(HintTest, WorksDuringTheFindAnimationAndSkipsTheObjectJustFound) {
  HiddenObjectScene& l = layer();
  // The find marks object 1 at once, although the lock holds for a second, so the hint already
  // moves on to object 2.
  tap_object(1);
  ASSERT_EQ(l.find_lock, 1);
  tap_hint();
  EXPECT_EQ(l.hint_count, 1);
  EXPECT_EQ(l.obj_sprite[2]->running_actions(), 1u);
}

TEST_P(HintTest, ObjectTenPulsesItsVisibleNode) {
  HiddenObjectScene& l = layer();
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  // Where a half body exists it stands in for object 10, whose own sprite may be hidden; the pulse
  // and the star must go to the node the player sees.
  eng::Node* visible = l.half_body ? static_cast<eng::Node*>(l.half_body) : l.obj_sprite[10];
  tap_hint();
  advance(0.3 - 1.0 / 60);
  EXPECT_TRUE(visible->visible());
  EXPECT_NEAR(visible->scale_x(), 0.7f, 1e-4);
  advance(0.3);
  EXPECT_NEAR(visible->scale_x(), 1.0f, 1e-4);
  EXPECT_NEAR(l.hint_star->position().x, visible->position().x, 1e-3);
  if (l.full_body) {
    EXPECT_FALSE(l.full_body->visible());
  }
}

TEST_P(HintTest, HintWithAllTenFoundIsSpentAndDoesNothingElse) {
  HiddenObjectScene& l = layer();
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  // Tapped without waiting afterwards, so the found flags are still set when the hint looks for a
  // target. The count still drops from 2 to 1, but no star is added.
  tap_object(10);
  ASSERT_EQ(l.obj_found[1], 1) << "the all-found check must still be pending";
  const size_t children = l.children().size();
  tap_hint();
  EXPECT_EQ(l.hint_count, 1);
  EXPECT_EQ(l.children().size(), children);
}

INSTANTIATE_FOR_FIND_SCENES(HintTest);

}  // namespace
