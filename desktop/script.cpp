#include "desktop/script.h"

#include <algorithm>
#include <sstream>

namespace desktop {
namespace {

struct Verb {
  const char* name;
  ScriptEvent::Kind kind;
  int numbers;  // arguments after the verb
};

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
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    ScriptEvent e;
    std::string verb;
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(n) + ": " + why + " (\"" + line + "\")";
      return false;
    };
    if (!(words >> e.frame) || e.frame < 0) return fail("expected a frame number first");
    if (!(words >> verb)) return fail("expected a verb after the frame");
    if (verb == "click") {
      if (!(words >> e.x >> e.y)) return fail("click needs X Y");
      e.kind = ScriptEvent::Kind::mouse_down;
      events.push_back(e);
      e.kind = ScriptEvent::Kind::mouse_up;
      ++e.frame;
    } else if (verb == "screenshot") {
      if (!(words >> e.file)) return fail("screenshot needs a file");
      e.kind = ScriptEvent::Kind::screenshot;
    } else {
      const auto* v = std::find_if(std::begin(verbs), std::end(verbs), [&](const Verb& k) { return verb == k.name; });
      if (v == std::end(verbs)) return fail("unknown verb " + verb);
      e.kind = v->kind;
      if (v->numbers == 3 && !(words >> e.finger)) return fail(verb + " needs a finger number");
      if (v->numbers >= 2 && !(words >> e.x >> e.y)) return fail(verb + " needs X Y");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected \"" + extra + "\"");
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  out = std::move(events);
  return true;
}

bool to_sdl_event(const ScriptEvent& e, Uint32 window_id, eng::Size window, SDL_Event& out) {
  using Kind = ScriptEvent::Kind;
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
      out.button.x = static_cast<Sint32>(e.x);
      out.button.y = static_cast<Sint32>(e.y);
      return true;
    case Kind::mouse_move:
      out.type = SDL_MOUSEMOTION;
      out.motion.timestamp = now;
      out.motion.windowID = window_id;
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
      out.tfinger.y = window.height > 0 ? e.y / window.height : 0;
      out.tfinger.pressure = 1;
      out.tfinger.windowID = window_id;
      return true;
    case Kind::back:
    case Kind::android_back:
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
      out.window.event = e.kind == Kind::minimize ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
      return true;
    case Kind::device_reset:
      out.type = SDL_RENDER_DEVICE_RESET;
      out.common.timestamp = now;
      return true;
    case Kind::screenshot: return false;
  }
  return false;
}

}  // namespace desktop
