#pragma once
// Replay scripts, as the headless runner and the desktop program read them:
// a file of text lines, words apart by blanks. Both read a script through
// here, so that both hold it to the same bounds: it is read only when it is a
// regular file no larger than max_script_bytes, its lines are no longer than
// max_script_line_bytes, and an error quotes at most max_quote_bytes of it.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace eng {

/// The largest script read, in bytes: far beyond any written by hand or by
/// the monkey (some kilobytes), far below what would hurt.
constexpr std::size_t max_script_bytes = std::size_t{16} << 20;
/// The longest line of a script, in bytes (a command takes a few dozen).
constexpr std::size_t max_script_line_bytes = 4096;
/// How much of a line, or of a word, an error message quotes, in bytes.
constexpr std::size_t max_quote_bytes = 60;

/// The whole script at `path`; false with a one-line reason in `error`
/// ("PATH: is a folder, not a script", "PATH: not a regular file", ...) when it
/// is missing, a folder, no regular file (a FIFO or a device is refused
/// unread, never waited on), or larger than max_script_bytes.
bool read_script_file(const std::string& path, std::string& text, std::string& error);

/// The lines of a script's text, one after another: a line ends at '\n' (a
/// '\r' before it is dropped), and they are numbered from 1. Reading stops at
/// a line longer than max_script_line_bytes.
class ScriptLines {
 public:
  explicit ScriptLines(std::string_view text) : rest_(text) {}
  /// The next line; false at the end of the text, or at a line too long
  /// (then `error()` says so).
  bool next(std::string_view& line);
  /// The number of the line `next` gave last (or stopped at).
  int number() const { return number_; }
  /// "line N: longer than 4096 bytes" once reading stopped at such a line;
  /// empty otherwise.
  const std::string& error() const { return error_; }

 private:
  std::string_view rest_;
  int number_ = 0;
  std::string error_;
};

/// The words of `line`, apart by blanks.
std::vector<std::string_view> script_words(std::string_view line);

/// `text`, or its first max_quote_bytes and "..." when it is longer (cut
/// where a UTF-8 character starts): what an error line shows of a script.
std::string quote_start(std::string_view text);

/// `word` as a whole number or a finite floating-point number of type T;
/// false when it is not one, or does not fit T.
template <class T>
bool script_number(std::string_view word, T& out) {
  const char* end = word.data() + word.size();
  T value{};
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return false;
  }
  out = value;
  return true;
}

}  // namespace eng
