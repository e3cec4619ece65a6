#include "scenes/support/arrest_script.h"

#include "scenes/support/headless_game.h"

Spot suspect_spot(int i) { return {ArrestScene::suspect_x[static_cast<size_t>(i)], 450}; }

std::string arrest_stage(const ArrestContent& c) {
  std::string s;
  if (c.opening.enabled) {
    // The solve button's right half: after a time-out the level button lies under its left.
    s += tap({512, 150}) + wait(0.2) + tap({580, 320}) + wait(8.5);
  } else {
    s += wait(0.5);
  }
  const int x = c.lineup.culprit;
  return s + tap(suspect_spot(x)) + wait(10.5) + tap({ArrestScene::suspect_x[static_cast<size_t>(x)], 240}) +
         wait(3.0);
}
