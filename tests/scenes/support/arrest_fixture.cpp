/*
 * Plays a running arrest scene up to its lineup and finds where to tap in it. Each step looks the
 * scene up again through arrest(), which throws when another layer is running.
 */
#include "scenes/support/arrest_fixture.h"

ArrestScene& ArrestFixture::open_arrest(const SceneEntry& entry, Window window) {
  open(entry, window);
  return arrest();
}

ArrestScene& ArrestFixture::arrest() const {
  auto* a = dynamic_cast<ArrestScene*>(&layer());
  if (!a) throw std::runtime_error("the running scene is not an arrest scene: " + running_scene());
  return *a;
}

double ArrestFixture::press_solve() {
  if (!arrest_table().opening.enabled) return now();
  press_continue();
  advance(0.1);
  const double solved_at = now();
  // Right of the level button, which stands under the solve button after a time-out.
  press_solve_at(at({580, 320}));
  return solved_at;
}

void ArrestFixture::open_lineup() {
  // A search that is already finished is not played again, so this also works from the opening.
  if (arrest().obj_found[1] != 2) reach_opening();
  press_solve();
  if (!driver.advance_until([&] { return arrest().lineup_bg->position() == at({512, 384}); }, 10))
    throw std::runtime_error("the lineup did not open");
}

eng::Vec2 ArrestFixture::suspect_point(int i) const {
  return arrest().suspect_pic[static_cast<size_t>(i)]->bounding_box().center();
}

// Counts only the innocent suspects: with culprit 2, k = 1 gives 1 and k = 2 gives 3; k = 3 gives
// 0.
int ArrestFixture::wrong(int k) const {
  int seen = 0;
  for (int i = 1; i <= 3; ++i)
    if (i != culprit() && ++seen == k) return i;
  return 0;
}

void ArrestFixture::tap_arrest_button() { tap(arrest().arrest_button->bounding_box().center()); }

void ArrestFixture::tap_level_button() { tap(arrest().level_button->bounding_box().center()); }
