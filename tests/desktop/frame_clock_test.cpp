/*
 * Feeds the clock absolute times in seconds and checks the step each tick returns, given a normal
 * and a longest frame.
 */
#include "engine/sdl/frame_clock.h"

#include <gtest/gtest.h>

namespace {

using eng::sdl::FrameClock;

TEST(FrameClock, FirstFrameIsANormalOne) {
  FrameClock clock(1.0 / 60, 0.1);
  EXPECT_DOUBLE_EQ(clock.tick(1234.5), 1.0 / 60);
  EXPECT_NEAR(clock.tick(1234.52), 0.02, 1e-9);
}

TEST(FrameClock, AStallAdvancesTheGameByTheLongestFrameOnly) {
  FrameClock clock(1.0 / 60, 0.1);
  clock.tick(10);
  EXPECT_DOUBLE_EQ(clock.tick(13), 0.1);
  // A clock that steps back never runs the game backwards.
  EXPECT_DOUBLE_EQ(clock.tick(12), 0);
}

TEST(FrameClock, AfterTheBackgroundTheFirstFrameIsNormalNotTheTimeAway) {
  FrameClock clock(1.0 / 60, 0.1);
  clock.tick(10);
  clock.tick(10.016);
  // Makes the next tick a first one; without it the long gap would give 0.1.
  clock.restart();
  EXPECT_DOUBLE_EQ(clock.tick(40), 1.0 / 60);
  EXPECT_NEAR(clock.tick(40.05), 0.05, 1e-9);
}

}  // namespace
