/*
 * Turns the command line into settings in one left-to-right pass. Numeric values go through strict
 * whole-text parsing, so trailing text is an error, not ignored. Results gather in a local copy
 * that reaches the caller only after every argument has passed.
 */
#include "desktop/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace desktop {
namespace {

template <class T>
bool number(std::string_view text, T& out) {
  // from_chars stops at the first character it can't use, so the end pointer must be checked too:
  // "60s" parses 60 but leaves "s" and fails.
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && p == end;
}

// Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// no whole number. A failure may already have changed w or h.
bool size(std::string_view text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}

}  // namespace

bool parse_options(int argc, const char* const* argv, Options& out, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Help takes no value, so it is handled before the check for one. Parsing goes on, and a later
    // bad argument still fails.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = "option " + std::string(arg) + (arg.starts_with("--") ? " needs a value" : " is not known");
      return false;
    }
    const std::string_view value = argv[++i];
    const std::string bad = "bad value \"" + std::string(value) + "\" for " + std::string(arg);
    if (arg == "--size") {
      if (!size(value, o.width, o.height)) return error = bad + " (expected WIDTHxHEIGHT, for example 1024x768)", false;
    } else if (arg == "--store") {
      o.store = value;
    } else if (arg == "--assets") {
      o.assets = value;
    } else if (arg == "--recreate-surface-every") {
      // Written as a negated comparison so that NaN, which from_chars accepts for a double, is
      // refused as well.
      if (!number(value, o.recreate_every) || !(o.recreate_every > 0))
        return error = bad + " (expected seconds above 0)", false;
    } else if (arg == "--frames") {
      if (!number(value, o.frames) || o.frames <= 0) return error = bad + " (expected a frame count above 0)", false;
    } else if (arg == "--screenshot") {
      o.screenshot = value;
    } else if (arg == "--script") {
      o.script = value;
    } else {
      error = "option " + std::string(arg) + " is not known";
      return false;
    }
    // Reached by the options that take text: an empty --store, --assets, --screenshot or --script
    // value is an error, not a request for the default.
    if (value.empty()) return error = bad, false;
  }
  out = o;
  return true;
}

std::string usage(const std::string& program) {
  return "usage: " + program +
         " [--size WxH] [--store FILE] [--assets DIR]\n"
         "  --size WxH        window size in points (default 1024x768)\n"
         "  --store FILE      progress file (default: the user's data folder)\n"
         "  --assets DIR      the game's pictures, sounds and fonts\n"
         "test switches:\n"
         "  --frames N                  run N frames of 1/60 s as fast as they draw, then quit\n"
         "  --script FILE               replay the input events of FILE\n"
         "  --screenshot FILE           save the last frame as a PNG\n"
         "  --recreate-surface-every S  recreate the drawing surface every S seconds of play\n"
         "Without a display, run it under a virtual one (xvfb-run -a " + program +
         ") or with SDL's offscreen driver (SDL_VIDEODRIVER=offscreen " + program + ").\n";
}

}  // namespace desktop
