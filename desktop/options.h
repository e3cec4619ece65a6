#pragma once
// The desktop game's command line.
#include <string>

namespace desktop {

struct Options {
  int width = 1024;
  int height = 768;
  /// The progress file; empty: the store's default path in the user's data folder.
  std::string store;
  /// The game's files; empty: beside the program, else the build tree's.
  std::string assets;
  /// Test switch: recreate the drawing surface every this many seconds of play (0: never).
  double recreate_every = 0;
  /// Test switch: run exactly this many frames of 1/60 s, as fast as they draw, then quit (0: play).
  long frames = 0;
  /// Test switch: save the last frame as a PNG.
  std::string screenshot;
  /// Test switch: replay the input events of this file.
  std::string script;
  bool help = false;
};

/// Parses argv. False with `error` set on a bad or unknown argument.
bool parse_options(int argc, const char* const* argv, Options& out, std::string& error);
std::string usage(const std::string& program);

}  // namespace desktop
