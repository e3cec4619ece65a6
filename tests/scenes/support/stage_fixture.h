#pragma once
// A scene with a stage, driven from its search through the puzzle opening.
#include "scenes/common/stage_scene.h"
#include "scenes/support/scene_fixture.h"

class StageFixture : public SceneFixture {
 protected:
  /// The running scene as a stage scene (fails the test when it is not one).
  StageScene& stage() const;
  /// Every object found and the all-found check run: the continue panel is up.
  void reach_opening();
  /// Touches the continue button at its spot.
  void press_continue() { tap(at({512, 150})); }
  /// Touches the solve button at its spot (or at `p`) and lets the 0.5 s of
  /// touch off pass.
  void press_solve();
  void press_solve_at(eng::Vec2 p);
  /// reach_opening, press_continue, press_solve: the stage is laid out and takes touches.
  void reach_stage();
  /// A finger down at `from`, moved to `to` over a few frames, lifted there.
  void drag(eng::Vec2 from, eng::Vec2 to);
};
