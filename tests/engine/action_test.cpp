// Timed actions: exact time carry-over, easing, composition.
#include <gtest/gtest.h>

#include <cmath>

#include "param_names.h"
#include "engine/core/action.h"
#include "engine/core/sprite.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

class ActionTest : public EngineTest {
 protected:
  /// Steps frames of `dt` until `seconds` have passed (the last frame may be shorter).
  void run_for(double seconds, double dt) {
    double t = 0;
    // The slack keeps a rounding remainder from adding one more, almost empty frame.
    while (t < seconds - 1e-12) {
      const double step = std::min(dt, seconds - t);
      driver.step(step);
      t += step;
    }
  }
};

class FrameTimes : public ActionTest, public ::testing::WithParamInterface<double> {};

TEST_P(FrameTimes, DelayThenMoveArrivesAtTwoSecondsWhateverTheFrameTimes) {
  Node* n = run_node();
  n->set_position(0, 0);
  n->run_action(sequence(delay(1.0), move_to(1.0, {100, 50})));
  const double dt = GetParam();
  double t = 0;
  // Stops before the frame that would reach two seconds; the step after the loop supplies the
  // exact remainder. With dt 0.9 the frames are 0.9, 0.9 and 0.2; with dt 2.0 the loop is skipped
  // and a single frame must carry both the delay and the move.
  while (t + dt < 2.0 - 1e-9) {
    driver.step(dt);
    t += dt;
    EXPECT_LT(n->position().x, 100) << "arrived early at " << t;
  }
  driver.step(2.0 - t);
  EXPECT_EQ(n->position(), (Vec2{100, 50}));
  // A finished sequence must also leave the node's list of actions.
  EXPECT_EQ(n->running_actions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Dt, FrameTimes, ::testing::Values(1.0 / 60, 1.0 / 30, 0.07, 0.25, 0.9, 2.0),
                         test_names::Number{"dt"});

TEST_F(ActionTest, LeftoverTimeFlowsIntoTheNextStepWithinOneFrame) {
  Node* n = run_node();
  n->run_action(sequence(move_to(0.5, {10, 0}), move_to(0.5, {10, 10})));
  // The first move uses 0.5 s, and the 0.25 s left over is half of the second, so y is 5. If
  // leftover time were dropped at the boundary, y would still be 0.
  driver.step(0.75);  // half of the second move
  EXPECT_FLOAT_EQ(n->position().x, 10);
  EXPECT_FLOAT_EQ(n->position().y, 5);
}

TEST_F(ActionTest, RepeatForeverDoesNotDriftOverThousandsOfRounds) {
  Node* n = run_node();
  n->run_action(repeat_forever(sequence(scale_to(1.0, 0.9f), scale_to(1.0, 1.0f))));
  // A round lasts 2 s, so 3001 s ends with a completed shrink at 0.9. A small loss of time at each
  // round's end would add up over 1500 rounds and show here.
  run_for(3001.0, 1.0 / 60);  // 1500.5 rounds: the end of a shrink
  EXPECT_NEAR(n->scale_x(), 0.9f, 1e-5);
  run_for(0.5, 1.0 / 60);
  // Half a second into the one second growth from 0.9 to 1.0 is 0.95.
  EXPECT_NEAR(n->scale_x(), 0.95f, 1e-4);
}

TEST_F(ActionTest, BackOutOverDelayAndScaleEndsExactlyOnTarget) {
  Node* n = run_node();
  n->set_scale(0);
  // The easing spans the whole 0.8 s sequence, delay included, so its overshoot has to carry
  // through to the scale step inside.
  n->run_action(back_out(sequence(delay(0.3), scale_to(0.5, 0.5f))));
  float peak = 0;
  for (int i = 0; i < 60; ++i) {
    driver.step();
    peak = std::max(peak, n->scale_x());
  }
  EXPECT_GT(peak, 0.5f);  // overshoots on the way
  // Compared exactly: after overshooting, the action must settle on the target itself and not on a
  // value close to it.
  EXPECT_EQ(n->scale_x(), 0.5f);
  EXPECT_EQ(n->scale_y(), 0.5f);
}

struct EaseCase {
  Ease ease;
  double rate;
};

TEST(Ease, CurvesStartAtZeroEndAtOneAndShapeAsNamed) {
  const EaseCase all[] = {{Ease::linear, 2}, {Ease::back_in, 2}, {Ease::back_out, 2},
                          {Ease::back_in_out, 2}, {Ease::bounce_out, 2}, {Ease::ease_out, 3}};
  for (const auto& c : all) {
    EXPECT_NEAR(ease_curve(c.ease, 0.0, c.rate), 0.0, 1e-12);
    // The end is held to exactly 1, unlike the start, so that an eased action can land on its
    // target without a rounding error.
    EXPECT_EQ(ease_curve(c.ease, 1.0, c.rate), 1.0);
  }
  EXPECT_LT(ease_curve(Ease::back_in, 0.2), 0.0);      // pulls back first
  EXPECT_GT(ease_curve(Ease::back_out, 0.8), 1.0);     // overshoots
  EXPECT_LT(ease_curve(Ease::back_in_out, 0.1), 0.0);
  EXPECT_GT(ease_curve(Ease::back_in_out, 0.9), 1.0);
  EXPECT_NEAR(ease_curve(Ease::bounce_out, 1 / 2.75), 1.0, 1e-9);  // first bounce touches down
  // The rate acts as a root here: 0.25 to the power 1/2 is 0.5.
  EXPECT_NEAR(ease_curve(Ease::ease_out, 0.25, 2), 0.5, 1e-12);
}

TEST_F(ActionTest, ActionsRunSideBySideAndStopTogether) {
  Node* n = run_node();
  n->run_action(move_to(1.0, {100, 0}));
  n->run_action(fade_out(1.0));
  n->run_action(rotate_to(1.0, 90));
  driver.step(0.5);
  EXPECT_FLOAT_EQ(n->position().x, 50);
  // Half of 255 is 127.5, so either way of rounding is accepted.
  EXPECT_NEAR(n->opacity(), 127, 1);
  EXPECT_FLOAT_EQ(n->rotation(), 45);
  n->stop_all_actions();
  driver.step(0.5);
  // Stopping leaves the node where it was, halfway; it neither finishes the move nor undoes it.
  EXPECT_FLOAT_EQ(n->position().x, 50);
  EXPECT_EQ(n->running_actions(), 0u);
}

TEST_F(ActionTest, InstantStepsInsideASequenceAreNeverSkipped) {
  Node* n = run_node();
  n->set_visible(false);
  n->run_action(sequence(delay(0.1), show(), delay(0.1), hide(), delay(0.1), show()));
  // The switches fall at 0.1, 0.2 and 0.3 s. The frames end at 0.15, 0.25 and 10.25 s, so each
  // crosses exactly one of them in mid-frame, and the last runs far past the end.
  driver.step(0.15);
  EXPECT_TRUE(n->visible());
  driver.step(0.1);
  EXPECT_FALSE(n->visible());
  driver.step(10);
  EXPECT_TRUE(n->visible());
}

TEST_F(ActionTest, FadeInAndOutReachTheirEnds) {
  Node* n = run_node();
  n->set_opacity(0);
  n->run_action(sequence(fade_in(0.3), delay(0.1), fade_out(0.3)));
  // 0.35 s falls in the pause between the fades, which lasts from 0.3 to 0.4 s; the second step
  // ends right at the sequence's 0.7 s.
  driver.step(0.35);
  EXPECT_EQ(n->opacity(), 255);
  driver.step(0.35);
  EXPECT_EQ(n->opacity(), 0);
}

TEST_F(ActionTest, ZeroLengthRoundsRunOncePerFrame) {
  Node* n = run_node();
  n->set_visible(false);
  // A round of no length uses up none of the frame's time, so repeating until the time is spent
  // would never return from the step.
  n->run_action(repeat_forever(show()));
  driver.step();
  EXPECT_TRUE(n->visible());
}

TEST_F(ActionTest, FrameAnimationShowsEachPictureForItsDelay) {
  eng::set_asset_root("/nonexistent-assets");  // textures need not exist to be named
  auto* layer = run_layer(std::make_unique<Layer>());
  Sprite* s = layer->add_child(Sprite::create("f1.png"));
  s->run_action(repeat_forever(animate({"f1.png", "f2.png", "f3.png"}, 0.25)));
  const char* expected[] = {"f1.png", "f2.png", "f3.png", "f1.png", "f2.png"};
  for (const char* name : expected) {
    // Half a delay before the check and half after puts it in the middle of a picture's time, at
    // 0.125, 0.375 s and so on, clear of the moments of change. The fourth check finds the first
    // picture again.
    driver.step(0.125);
    EXPECT_EQ(s->texture()->name(), name);
    driver.step(0.125);
  }
}

TEST_F(ActionTest, ActionsOfADestroyedNodeStop) {
  auto* layer = run_layer(std::make_unique<Layer>());
  {
    // This scene is never run, so the end of the block destroys it together with its node, while
    // the move is still unfinished.
    auto scene = Scene::create();
    Node* n = scene->add_child(std::make_unique<Node>());
    n->run_action(move_to(1, {5, 5}));
    EXPECT_EQ(Director::shared().actions().size(), 1u);
  }
  EXPECT_EQ(Director::shared().actions().size(), 0u);
  // A step after the node is gone must not reach it through a leftover action.
  driver.step(0.5);
  EXPECT_NE(layer, nullptr);
}

}  // namespace
