/*
 * Turns script text into a list of commands or a single error message. parse_script passes each
 * line to parse_line, which finds the first word in the spelling table and checks the arguments
 * for that command. A script with an error carries no commands, so a caller cannot run half of
 * one.
 */
#include "runner/script.h"

namespace runner {
namespace {

struct Spelling {
  std::string_view word;
  Op op;
};
constexpr Spelling spellings[] = {
    {"wait", Op::wait},         {"down", Op::down},
    {"move", Op::move},         {"up", Op::up},
    {"tap", Op::tap},           {"back", Op::back},
    {"background", Op::background}, {"foreground", Op::foreground},
    {"surface", Op::surface},   {"dump", Op::dump},
};

}  // namespace

std::optional<Command> parse_line(std::string_view line, std::string& error) {
  // Cleared first, since nullopt alone is ambiguous: with an empty `error` it means a line to
  // skip, otherwise a refused one.
  error.clear();
  const auto words = eng::script_words(line);
  // Only a leading '#' makes a comment; after a command it counts as an argument, so "back # now"
  // is refused.
  if (words.empty() || words.front().front() == '#') return std::nullopt;
  const std::string_view name = words.front();
  const Spelling* spelling = nullptr;
  for (const auto& s : spellings)
    if (s.word == name) spelling = &s;
  if (!spelling) {
    error = "unknown command \"" + eng::quote_start(name) + "\"";
    return std::nullopt;
  }
  Command c{spelling->op};
  const size_t args = words.size() - 1;
  switch (c.op) {
    case Op::wait:
      // Written as a negated range so that a NaN, for which both comparisons are false, is refused
      // as well.
      if (args != 1 || !eng::script_number(words[1], c.seconds) || !(c.seconds >= 0 && c.seconds <= max_wait))
        error = "wait takes one number of seconds, from 0 to " + std::to_string(static_cast<int>(max_wait));
      break;
    case Op::down:
    case Op::move:
    case Op::up:
    case Op::tap:
      if (args < 2 || args > 3 || !eng::script_number(words[1], c.x) || !eng::script_number(words[2], c.y) ||
          (args == 3 && !eng::script_number(words[3], c.id)))
        error = std::string(name) + " takes X Y and an optional integer ID";
      break;
    default:
      if (args != 0) error = std::string(name) + " takes no arguments";
      break;
  }
  if (!error.empty()) return std::nullopt;
  return c;
}

Script parse_script(std::string_view text) {
  Script script;
  eng::ScriptLines lines(text);
  for (std::string_view line; lines.next(line);) {
    std::string error;
    auto command = parse_line(line, error);
    if (!error.empty()) {
      script.error = "line " + std::to_string(lines.number()) + ": " + error + ": " + eng::quote_start(line);
      script.commands.clear();
      return script;
    }
    if (command) {
      command->line = lines.number();
      script.commands.push_back(*command);
    }
  }
  // The loop ends both at the end of the text and at an overlong line; only this error tells them
  // apart. The flag makes main exit with 2 instead of 1.
  if (!lines.error().empty()) {
    script.error = lines.error();
    script.line_too_long = true;
    script.commands.clear();
  }
  return script;
}

}  // namespace runner
