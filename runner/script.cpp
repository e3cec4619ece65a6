#include "runner/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace runner {
namespace {

std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool number(std::string_view word, T& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  if (ec != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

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

/// `text`, or its first max_quote_bytes and "..." when it is longer (cut
/// where a UTF-8 character starts).
std::string quoted(std::string_view text) {
  if (text.size() <= max_quote_bytes) return std::string(text);
  size_t cut = max_quote_bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace

std::optional<Command> parse_line(std::string_view line, std::string& error) {
  error.clear();
  const auto words = split(line);
  if (words.empty() || words.front().front() == '#') return std::nullopt;
  const std::string_view name = words.front();
  const Spelling* spelling = nullptr;
  for (const auto& s : spellings)
    if (s.word == name) spelling = &s;
  if (!spelling) {
    error = "unknown command \"" + quoted(name) + "\"";
    return std::nullopt;
  }
  Command c{spelling->op};
  const size_t args = words.size() - 1;
  switch (c.op) {
    case Op::wait:
      if (args != 1 || !number(words[1], c.seconds) || !(c.seconds >= 0 && c.seconds <= max_wait))
        error = "wait takes one number of seconds, from 0 to " + std::to_string(static_cast<int>(max_wait));
      break;
    case Op::down:
    case Op::move:
    case Op::up:
    case Op::tap:
      if (args < 2 || args > 3 || !number(words[1], c.x) || !number(words[2], c.y) ||
          (args == 3 && !number(words[3], c.id)))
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
  int line_no = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > max_line_bytes) {
      script.error = "line " + std::to_string(line_no) + ": longer than " + std::to_string(max_line_bytes) + " bytes";
      script.line_too_long = true;
      script.commands.clear();
      return script;
    }
    std::string error;
    auto command = parse_line(line, error);
    if (!error.empty()) {
      script.error = "line " + std::to_string(line_no) + ": " + error + ": " + quoted(line);
      script.commands.clear();
      return script;
    }
    if (command) {
      command->line = line_no;
      script.commands.push_back(*command);
    }
  }
  return script;
}

}  // namespace runner
