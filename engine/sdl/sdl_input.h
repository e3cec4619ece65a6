#pragma once
// SDL events in the engine's words: touches with identifiers in window points
// (origin top left), the back key, quitting, going to the background and back,
// and a lost drawing surface.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/touch.h"

namespace eng::sdl {

/// What the platform side does with translated input.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void touches_began(const std::vector<RawTouch>& touches) = 0;
  virtual void touches_moved(const std::vector<RawTouch>& touches) = 0;
  virtual void touches_ended(const std::vector<RawTouch>& touches) = 0;
  virtual void touches_cancelled(const std::vector<RawTouch>& touches) = 0;
  virtual void back_key() = 0;
  /// The window was closed.
  virtual void quit() = 0;
  virtual void enter_background() = 0;
  virtual void enter_foreground() = 0;
  /// The render device or its targets were reset: textures are gone.
  virtual void surface_lost() = 0;
};

/// Sets the SDL hints that keep a finger from also arriving as a mouse (and
/// the mouse as a finger), so that nothing fires twice. Call before SDL_Init.
void set_input_hints();

/// Mouse: the left button is one touch, id 0 (down, motion while down, up).
/// Fingers: each finger that is down holds the lowest free id from 1 up, so
/// identifiers stay small and stable while the finger is down. Moves that
/// arrive together are handed on as one set (flush()), the way a touch screen
/// reports all moving fingers at once; any other touch event flushes them
/// first, so the order of events is kept.
class InputTranslator {
 public:
  InputTranslator(InputSink& sink, Size window_points) : sink_(sink), window_(window_points) {}

  void handle(const SDL_Event& e);
  /// Hands on the moves gathered since the last flush. Call after each poll.
  void flush();
  /// Cancels every touch that is down (the window went away under them).
  void cancel_all();
  bool in_background() const { return background_; }
  size_t touches_down() const { return (mouse_down_ ? 1 : 0) + fingers_.size(); }

 private:
  void move(const RawTouch& t);
  void finger(const SDL_TouchFingerEvent& f, Uint32 type);
  void to_background();
  void to_foreground();

  InputSink& sink_;
  Size window_;
  bool mouse_down_ = false;
  RawTouch mouse_{0, 0, 0};
  std::map<SDL_FingerID, RawTouch> fingers_;
  std::vector<RawTouch> pending_moves_;
  bool background_ = false;
};

}  // namespace eng::sdl
