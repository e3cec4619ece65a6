#pragma once
// Replayed input for test runs: one event per line, "FRAME VERB ARGS", in
// window points (origin top left). Frames count from 0; an event of frame F
// arrives just before frame F is played. Lines starting with '#' are comments.
//
//   F click X Y            left button down in frame F, up in frame F+1
//   F down X Y | move X Y | up X Y          the left mouse button
//   F finger-down N X Y | finger-move N X Y | finger-up N X Y   finger N
//   F back                 Escape             F android-back   the Android back key
//   F close                the window is closed
//   F minimize | restore   the window goes away and comes back
//   F device-reset         the render device was reset
//   F screenshot FILE      save frame F as a PNG once it is drawn
//
// Frames run from 0 to max_script_frame, coordinates from -max_script_coordinate
// to max_script_coordinate; the script's text is held to the bounds of every
// script (engine/core/script_file.h).
#include <SDL.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace desktop {

/// The last frame a script may name: the frame loop counts in a long, and
/// goes one past the frame it plays last.
constexpr long max_script_frame = std::numeric_limits<long>::max() - 1;
/// How far from the window's origin a script's point may lie, in points: four
/// times the largest window, so a drag may leave the window; well inside the
/// whole numbers SDL's mouse events carry.
constexpr float max_script_coordinate = 65536;

struct ScriptEvent {
  enum class Kind {
    mouse_down, mouse_move, mouse_up,
    finger_down, finger_move, finger_up,
    back, android_back, close, minimize, restore, device_reset, screenshot,
  };
  long frame = 0;
  Kind kind = Kind::back;
  float x = 0, y = 0;
  long finger = 0;
  std::string file;
};

/// Parses a script; false with `error` naming the line when it is bad (a
/// number out of its range, a line too long). The events come out in frame
/// order (same frame: file order).
bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

/// The SDL event that the platform would have delivered for `e` (none for a
/// screenshot), for a window of `window` points.
bool to_sdl_event(const ScriptEvent& e, Uint32 window_id, eng::Size window, SDL_Event& out);

}  // namespace desktop
