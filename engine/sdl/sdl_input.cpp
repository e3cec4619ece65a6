/*
 * Turns SDL events into calls on the sink. handle() sorts them by type: presses and releases go
 * out at once, while moves gather in pending_moves_ until flush() or the next event that must come
 * after them. mouse_down_ and fingers_ hold what is down, so a motion or release with no matching
 * press is dropped. Going to the background cancels those touches, and no new one begins until the
 * window is back.
 */
#include "engine/sdl/sdl_input.h"

#include <algorithm>

namespace eng::sdl {

void set_input_hints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void InputTranslator::move(const RawTouch& t) {
  // One entry is kept for each id, holding its latest position: a finger that moves to x 10, 12
  // and 15 between two flushes is reported once, at 15.
  auto it = std::find_if(pending_moves_.begin(), pending_moves_.end(), [&](const RawTouch& p) { return p.id == t.id; });
  if (it != pending_moves_.end()) {
    *it = t;
  } else {
    pending_moves_.push_back(t);
  }
}

void InputTranslator::flush() {
  if (pending_moves_.empty()) return;
  std::vector<RawTouch> moves;
  // The member is emptied before the sink runs, so a sink that calls back in here cannot send the
  // same moves twice.
  moves.swap(pending_moves_);
  sink_.touches_moved(moves);
}

void InputTranslator::cancel_all() {
  flush();
  std::vector<RawTouch> down;
  if (mouse_down_) down.push_back(mouse_);
  for (const auto& [finger_id, t] : fingers_) down.push_back(t);
  // The touches are forgotten before the sink hears of them; a release that SDL still sends for
  // one finds nothing down and is ignored.
  mouse_down_ = false;
  fingers_.clear();
  if (!down.empty()) sink_.touches_cancelled(down);
}

void InputTranslator::to_background() {
  // Minimizing and hiding may both be reported for one departure; the sink hears of the first
  // only.
  if (background_) return;
  cancel_all();
  background_ = true;
  sink_.enter_background();
}

void InputTranslator::to_foreground() {
  if (!background_) return;
  background_ = false;
  sink_.enter_foreground();
}

void InputTranslator::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
  // SDL gives finger positions as fractions of the window: x 0.25 in a window 400 points wide is
  // 100. Mouse positions need no such scaling.
  const RawTouch at_point{0, f.x * window_.width, f.y * window_.height};
  auto it = fingers_.find(f.fingerId);
  if (type == SDL_FINGERDOWN) {
    if (it != fingers_.end() || background_) return;  // a second down for a finger already down
    int id = 1;
    // Looks for the lowest free id: with 1 and 3 held, 1 is taken and 2 is not, so the new finger
    // gets 2. Starting at 1 leaves 0 to the mouse.
    for (bool taken = true; taken; ) {
      taken = std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second.id == id; });
      if (taken) ++id;
    }
    RawTouch t = at_point;
    t.id = id;
    fingers_.emplace(f.fingerId, t);
    flush();
    sink_.touches_began({t});
    return;
  }
  if (it == fingers_.end()) return;  // began before we were listening
  RawTouch& t = it->second;
  t.x = at_point.x;
  t.y = at_point.y;
  if (type == SDL_FINGERMOTION) {
    move(t);
    return;
  }
  // Copied because `t` refers into the map entry that the next line erases.
  const RawTouch ended = t;
  fingers_.erase(it);
  flush();
  sink_.touches_ended({ended});
}

void InputTranslator::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (background_) return;  // nothing is touched in a window that is away
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouse_down_) return;
      mouse_down_ = true;
      mouse_ = {0, static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      flush();
      sink_.touches_began({mouse_});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return;
      mouse_.x = static_cast<float>(e.motion.x);
      mouse_.y = static_cast<float>(e.motion.y);
      move(mouse_);
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_down_) return;
      mouse_down_ = false;
      mouse_.x = static_cast<float>(e.button.x);
      mouse_.y = static_cast<float>(e.button.y);
      flush();
      sink_.touches_ended({mouse_});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger, e.type);
      return;
    case SDL_KEYDOWN:
      // A held key repeats its down event; only the first press counts as back.
      if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        flush();
        sink_.back_key();
      }
      return;
    case SDL_QUIT:
      flush();
      sink_.quit();
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: to_background(); return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: to_foreground(); return;
        default: return;
      }
    case SDL_APP_WILLENTERBACKGROUND: to_background(); return;
    case SDL_APP_DIDENTERFOREGROUND: to_foreground(); return;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      flush();
      sink_.surface_lost();
      return;
    default: return;
  }
}

}  // namespace eng::sdl
