#pragma once
// The headless runner's script: one command per line, X Y in design
// coordinates (1024 x 768, origin bottom left).
//
//   wait S            advance S seconds (0 to max_wait) of virtual time in 1/60 s frames
//   down X Y [ID]     a touch begins (ID: the touch identifier, default 0)
//   move X Y [ID]     a touch moves
//   up X Y [ID]       a touch ends
//   tap X Y [ID]      down, one frame, up
//   back              the back key
//   background        the application goes to the background
//   foreground        ... and returns
//   surface           the platform recreates its drawing surface (native entry again)
//   dump              the running scene's node tree
//
// Blank lines and lines whose first non-blank character is '#' are skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/script_file.h"

namespace runner {

enum class Op { wait, down, move, up, tap, back, background, foreground, surface, dump };

/// The longest `wait` a script may ask for, in seconds (an hour of game time).
constexpr double max_wait = 3600;
/// The bounds of every script the game's programs read (engine/core/script_file.h).
using eng::max_quote_bytes;
using eng::max_script_bytes;
constexpr std::size_t max_line_bytes = eng::max_script_line_bytes;

struct Command {
  Op op;
  double seconds = 0;  // wait
  float x = 0, y = 0;  // design coordinates
  int id = 0;
  int line = 0;  // where it stood in the script, from 1
};

struct Script {
  std::vector<Command> commands;
  /// Empty when every line was understood; otherwise "line N: what is wrong".
  std::string error;
  /// The error is a line longer than max_line_bytes: not a script at all.
  bool line_too_long = false;
};

/// One line: nullopt for a blank or comment line; `error` set for a line that
/// is not a command.
std::optional<Command> parse_line(std::string_view line, std::string& error);

/// The whole script; stops at the first line that is not a command, or that
/// is longer than max_line_bytes.
Script parse_script(std::string_view text);

}  // namespace runner
