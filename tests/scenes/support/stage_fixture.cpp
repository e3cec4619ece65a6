/*
 * Drives a scene from its search to its laid-out stage, each step starting where the one before
 * ended.
 */
#include "scenes/support/stage_fixture.h"

StageScene& StageFixture::stage() const {
  auto* s = dynamic_cast<StageScene*>(&layer());
  if (!s) throw std::runtime_error("the running scene has no stage: " + running_scene());
  return *s;
}

void StageFixture::reach_opening() {
  find_all();
  const double delay = layer().scene_content().all_found_delay;
  // The value 2 shows that the check has acted; the wait is capped one second past the scene's own
  // delay.
  if (!driver.advance_until([&] { return layer().obj_found[1] == 2; }, delay + 1))
    throw std::runtime_error("the all-found check did not act");
}

void StageFixture::press_solve() { press_solve_at(at({512, 320})); }

void StageFixture::press_solve_at(eng::Vec2 p) {
  tap(p);
  advance(0.55);
}

void StageFixture::reach_stage() {
  reach_opening();
  press_continue();
  press_solve();
}

void StageFixture::drag(eng::Vec2 from, eng::Vec2 to) {
  driver.down(from.x, from.y);
  // Four moves, a frame apart: from x 100 to 500 they reach 200, 300, 400 and 500.
  for (int i = 1; i <= 4; ++i) {
    driver.step();
    const float t = static_cast<float>(i) / 4;
    driver.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
  }
  driver.step();
  driver.up(to.x, to.y);
  driver.step();
}
