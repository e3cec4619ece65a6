#include "engine/core/director.h"

#include "engine/core/app_base.h"
#include "engine/core/backend.h"
#include "engine/core/renderer.h"
#include "engine/core/settings_store.h"
#include "engine/core/texture.h"

namespace eng {

Director& Director::shared() {
  // Never destroyed: nodes that outlive main() still find their scheduler.
  static Director* d = new Director;
  return *d;
}

Size Director::win_size() const { return view_ ? view_->frame_size() : Size{}; }

Vec2 Director::convert_to_gl(Vec2 p) const { return {p.x, win_size().height - p.y}; }

void Director::set_running(std::unique_ptr<Scene> scene) {
  if (running_) running_->on_exit();
  // The old scene goes before the new one enters: its timers, actions and
  // input registrations are gone for good, and so are the pictures that only
  // it used (the new scene, built already, holds its own).
  if (running_) {
    running_.reset();
    TextureCache::shared().remove_unused();
  }
  running_ = std::move(scene);
  if (running_) {
    running_->on_enter();
    if (scene_listener_) scene_listener_(*running_);
  }
}

void Director::run_with_scene(std::unique_ptr<Scene> scene) {
  if (running_) {
    replace_scene(std::move(scene));
    return;
  }
  set_running(std::move(scene));
}

void Director::replace_scene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  pending_ = std::move(scene);
}

void Director::end() {
  if (ended_) return;
  ended_ = true;
  SettingsStore::shared().write_pending();
}

void Director::main_loop(double dt) {
  if (!animating_ || ended_) return;
  // A change asked for between frames (by a touch or a key) is in place before
  // this frame's callbacks run; one asked for by this frame's actions or timers
  // before it is drawn. Either way the old scene goes whole, with every callback
  // it still had pending.
  if (pending_) set_running(std::move(pending_));
  ++frames_;
  actions_.update(dt);
  scheduler_.update(dt);
  particles_.update(static_cast<float>(dt));
  if (pending_) set_running(std::move(pending_));
  if (running_) {
    if (Renderer* r = backend().renderer()) render_tree(*running_, *r);
  }
}

void Director::reinit_primitives() { backend().restore_step(RestoreStep::reinit_primitives); }
void Director::invalidate_state_cache() { backend().restore_step(RestoreStep::invalidate_state_cache); }
void Director::reload_shaders() { backend().restore_step(RestoreStep::reload_shaders); }
void Director::set_default_values() { backend().restore_step(RestoreStep::restore_defaults); }

void Director::reset() {
  pending_.reset();
  if (running_) running_->on_exit();
  running_.reset();
  actions_.clear();
  scheduler_.clear();
  particles_.clear();
  touch_.clear();
  keypad_.clear();
  view_ = nullptr;
  interval_ = 1.0 / 60;
  display_stats_ = false;
  animating_ = true;
  ended_ = false;
  frames_ = 0;
}

}  // namespace eng
