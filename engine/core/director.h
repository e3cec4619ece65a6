#pragma once
// The director: the running scene, the frame loop and the virtual clock.
#include <functional>
#include <memory>

#include "engine/core/action.h"
#include "engine/core/layer.h"
#include "engine/core/particles.h"
#include "engine/core/scheduler.h"
#include "engine/core/touch.h"

namespace eng {

class View;

class Director {
 public:
  static Director& shared();

  void set_view(View* view) { view_ = view; }
  View* view() const { return view_; }
  bool has_view() const { return view_ != nullptr; }
  /// The window size in points (the view's frame size).
  Size win_size() const;

  /// Runs the first scene at once.
  void run_with_scene(std::unique_ptr<Scene> scene);
  /// Replaces the running scene: asked for between frames, before the next
  /// frame's actions and timers; asked for by them, before that frame is drawn.
  /// The caller runs on to its end either way.
  void replace_scene(std::unique_ptr<Scene> scene);
  Scene* running_scene() const { return running_.get(); }
  bool has_pending_scene() const { return pending_ != nullptr; }

  void set_animation_interval(double seconds) { interval_ = seconds; }
  double animation_interval() const { return interval_; }
  void set_display_stats(bool on) { display_stats_ = on; }
  bool display_stats() const { return display_stats_; }
  /// While stopped, frames do nothing and the clock stands still.
  void stop_animation() { animating_ = false; }
  void start_animation() { animating_ = true; }
  bool is_animating() const { return animating_; }
  /// Ends the game: the platform side quits. The settings store writes what
  /// is pending first.
  void end();
  bool has_ended() const { return ended_; }

  /// One frame of `dt` seconds: a pending scene change, actions, timers, effects,
  /// a scene change they asked for, drawing.
  void main_loop(double dt);
  /// Seconds of virtual time so far.
  double time() const { return scheduler_.now(); }
  uint64_t frames() const { return frames_; }

  /// View coordinates (origin top left) to scene coordinates (origin bottom left).
  Vec2 convert_to_gl(Vec2 view_point) const;

  // Drawing-state restore steps, for a recreated surface.
  void reinit_primitives();
  void invalidate_state_cache();
  void reload_shaders();
  void set_default_values();

  /// Told whenever a scene starts running (its name).
  void set_scene_listener(std::function<void(const Scene&)> listener) { scene_listener_ = std::move(listener); }

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actions() { return actions_; }
  ParticleRegistry& particles() { return particles_; }
  TouchDispatcher& touch() { return touch_; }
  KeypadDispatcher& keypad() { return keypad_; }
  /// The platform's back key.
  void back_pressed() { keypad_.back_pressed(); }

  /// Drops the scenes and every registry and returns to the starting state
  /// (view detached, clock at 0). For tests and process shutdown.
  void reset();

 private:
  void set_running(std::unique_ptr<Scene> scene);

  View* view_ = nullptr;
  std::unique_ptr<Scene> running_, pending_;
  double interval_ = 1.0 / 60;
  bool display_stats_ = false;
  bool animating_ = true;
  bool ended_ = false;
  uint64_t frames_ = 0;
  Scheduler scheduler_;
  ActionManager actions_;
  ParticleRegistry particles_;
  TouchDispatcher touch_;
  KeypadDispatcher keypad_;
  std::function<void(const Scene&)> scene_listener_;
};

}  // namespace eng
