/*
 * Turns successive clock readings into steps, clamped so that a backward clock yields zero.
 */
#include "engine/sdl/frame_clock.h"

#include <algorithm>

namespace eng::sdl {

double FrameClock::tick(double now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return nominal_;
  }
  const double dt = now - last_;
  last_ = now;
  return std::clamp(dt, 0.0, longest_);
}

}  // namespace eng::sdl
