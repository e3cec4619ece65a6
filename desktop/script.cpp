/*
 * Reads a text script of timed input into events ordered by frame, then turns single events into
 * the SDL events that real input would produce. Parsing is all or nothing: the first bad line sets
 * the error and leaves the caller's list as it was.
 */
#include "desktop/script.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/script_file.h"

namespace desktop {
namespace {

// One row of the verb table. The count also fixes the argument order: 0 takes nothing, 2 takes X
// Y, and 3 takes a finger number before X Y.
struct Verb {
  const char* name;
  ScriptEvent::Kind kind;
  int numbers;  // arguments after the verb
};

// The verbs click and screenshot are absent because parse_script handles them itself: one makes
// two events, the other takes a file name.
constexpr Verb verbs[] = {
    {"down", ScriptEvent::Kind::mouse_down, 2},
    {"move", ScriptEvent::Kind::mouse_move, 2},
    {"up", ScriptEvent::Kind::mouse_up, 2},
    {"finger-down", ScriptEvent::Kind::finger_down, 3},
    {"finger-move", ScriptEvent::Kind::finger_move, 3},
    {"finger-up", ScriptEvent::Kind::finger_up, 3},
    {"back", ScriptEvent::Kind::back, 0},
    {"android-back", ScriptEvent::Kind::android_back, 0},
    {"close", ScriptEvent::Kind::close, 0},
    {"minimize", ScriptEvent::Kind::minimize, 0},
    {"restore", ScriptEvent::Kind::restore, 0},
    {"device-reset", ScriptEvent::Kind::device_reset, 0},
};

}  // namespace

bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
  std::vector<ScriptEvent> events;
  const std::string coordinates = "X Y, each from -" + std::to_string(long(max_script_coordinate)) + " to " +
                                  std::to_string(long(max_script_coordinate));
  eng::ScriptLines lines(text);
  for (std::string_view line; lines.next(line);) {
    const std::vector<std::string_view> words = eng::script_words(line);
    // A # marks a comment only as the start of a line's first word. After an event it counts as a
    // surplus word and fails the line.
    if (words.empty() || words.front().front() == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(lines.number()) + ": " + why + " (\"" + eng::quote_start(line) + "\")";
      return false;
    };
    // Cursor shared by the two lambdas below. Past the last word it stays put and word() returns
    // an empty view, which is how a missing verb or file is noticed.
    size_t next = 0;
    auto word = [&] { return next < words.size() ? words[next++] : std::string_view(); };
    auto coordinate = [&](float& value) {
      return eng::script_number(word(), value) && std::abs(value) <= max_script_coordinate;
    };
    ScriptEvent e;
    if (!eng::script_number(word(), e.frame) || e.frame < 0 || e.frame > max_script_frame)
      return fail("expected a frame number from 0 to " + std::to_string(max_script_frame) + " first");
    const std::string verb(word());
    if (verb.empty()) return fail("expected a verb after the frame");
    if (verb == "click") {
      if (!coordinate(e.x) || !coordinate(e.y)) return fail("click needs " + coordinates);
      // Its up comes a frame later, and that frame must be one too.
      if (e.frame == max_script_frame) return fail("a click's frame runs up to " + std::to_string(max_script_frame - 1));
      // The press is pushed here, and the same event, changed to a release one frame on, is pushed
      // at the end of the loop. So "10 click 5 6" gives a down at frame 10 and an up at frame 11,
      // both at 5, 6.
      e.kind = ScriptEvent::Kind::mouse_down;
      events.push_back(e);
      e.kind = ScriptEvent::Kind::mouse_up;
      ++e.frame;
    } else if (verb == "screenshot") {
      e.file = word();
      if (e.file.empty()) return fail("screenshot needs a file");
      e.kind = ScriptEvent::Kind::screenshot;
    } else {
      const auto* v = std::find_if(std::begin(verbs), std::end(verbs), [&](const Verb& k) { return verb == k.name; });
      if (v == std::end(verbs)) return fail("unknown verb " + eng::quote_start(verb));
      e.kind = v->kind;
      // The finger must be read before the coordinates, since each read moves the cursor: "5
      // finger-down 2 100 200" is finger 2 at 100, 200.
      if (v->numbers == 3 && !eng::script_number(word(), e.finger)) return fail(verb + " needs a finger number");
      if (v->numbers >= 2 && (!coordinate(e.x) || !coordinate(e.y))) return fail(verb + " needs " + coordinates);
    }
    if (next < words.size()) return fail("unexpected \"" + eng::quote_start(words[next]) + "\"");
    events.push_back(e);
  }
  // A reader error ends the loop just as the end of the text does, so it has to be checked before
  // the events are accepted.
  if (!lines.error().empty()) {
    error = "script " + lines.error();
    return false;
  }
  // Needed even when the lines are in order: "10 click 5 6" followed by "10 back" pushes the up
  // for frame 11 before the back for frame 10. Stability keeps events of one frame in script
  // order.
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  out = std::move(events);
  return true;
}

// Fills one SDL event for the given window, with script coordinates measured in that window's
// units. A false return means there is nothing to send.
bool to_sdl_event(const ScriptEvent& e, Uint32 window_id, eng::Size window, SDL_Event& out) {
  using Kind = ScriptEvent::Kind;
  // Clears the whole union first, so fields not set below read as zero.
  SDL_zero(out);
  const Uint32 now = SDL_GetTicks();
  switch (e.kind) {
    case Kind::mouse_down:
    case Kind::mouse_up:
      out.type = e.kind == Kind::mouse_down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      out.button.timestamp = now;
      out.button.windowID = window_id;
      out.button.button = SDL_BUTTON_LEFT;
      out.button.state = e.kind == Kind::mouse_down ? SDL_PRESSED : SDL_RELEASED;
      out.button.clicks = 1;
      // The cast drops the fraction toward zero, so 10.9 becomes 10.
      out.button.x = static_cast<Sint32>(e.x);
      out.button.y = static_cast<Sint32>(e.y);
      return true;
    case Kind::mouse_move:
      out.type = SDL_MOUSEMOTION;
      out.motion.timestamp = now;
      out.motion.windowID = window_id;
      // Motion is reported with the left button held, whether or not the script pressed it before,
      // so a move reads as a drag.
      out.motion.state = SDL_BUTTON_LMASK;
      out.motion.x = static_cast<Sint32>(e.x);
      out.motion.y = static_cast<Sint32>(e.y);
      return true;
    case Kind::finger_down:
    case Kind::finger_move:
    case Kind::finger_up:
      out.type = e.kind == Kind::finger_down ? SDL_FINGERDOWN : e.kind == Kind::finger_move ? SDL_FINGERMOTION : SDL_FINGERUP;
      out.tfinger.timestamp = now;
      out.tfinger.touchId = 1;
      out.tfinger.fingerId = e.finger;
      // Fingers report positions relative to the window, 0..1.
      out.tfinger.x = window.width > 0 ? e.x / window.width : 0;
      // A y of 192 in a window 768 high becomes 0.25. A window without height gives 0 instead of a
      // division by zero.
      out.tfinger.y = window.height > 0 ? e.y / window.height : 0;
      out.tfinger.pressure = 1;
      out.tfinger.windowID = window_id;
      return true;
    case Kind::back:
    case Kind::android_back:
      // Only the key press is made; no release follows it.
      out.type = SDL_KEYDOWN;
      out.key.timestamp = now;
      out.key.windowID = window_id;
      out.key.state = SDL_PRESSED;
      out.key.keysym.sym = e.kind == Kind::back ? SDLK_ESCAPE : SDLK_AC_BACK;
      out.key.keysym.scancode = e.kind == Kind::back ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_AC_BACK;
      return true;
    case Kind::close:
      out.type = SDL_QUIT;
      out.quit.timestamp = now;
      return true;
    case Kind::minimize:
    case Kind::restore:
      out.type = SDL_WINDOWEVENT;
      out.window.timestamp = now;
      out.window.windowID = window_id;
      // This only builds the notification; the window's real state is not changed here.
      out.window.event = e.kind == Kind::minimize ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
      return true;
    case Kind::device_reset:
      out.type = SDL_RENDER_DEVICE_RESET;
      out.common.timestamp = now;
      return true;
    // SDL has no event for a screenshot, so the caller must act on this kind itself.
    case Kind::screenshot: return false;
  }
  return false;
}

}  // namespace desktop
