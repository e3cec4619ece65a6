/*
 * Loads a script whole, then cuts it into lines and lines into words, both views into the caller's
 * text, which must outlive them unchanged.
 */
#include "engine/core/script_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/file_read.h"

namespace eng {

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  // With an error_code this check returns false instead of throwing, so a missing path falls
  // through to the read below, which reports it.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a script";
    return false;
  }
  FileRead read = read_regular_file(path, max_script_bytes);
  if (read.status != FileRead::ok) {
    error = path + ": " + (read.status == FileRead::missing ? std::strerror(ENOENT) : read.error);
    return false;
  }
  text = std::move(read.data);
  return true;
}

// A final '\n' adds no empty line: "a\n\nb\n" gives "a", "" and "b". Once error_ is set, later
// calls keep returning false.
bool ScriptLines::next(std::string_view& line) {
  if (rest_.empty() || !error_.empty()) return false;
  const size_t end = rest_.find('\n');
  line = rest_.substr(0, end);
  rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
  ++number_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > max_script_line_bytes) {
    error_ = "line " + std::to_string(number_) + ": longer than " + std::to_string(max_script_line_bytes) + " bytes";
    return false;
  }
  return true;
}

std::vector<std::string_view> script_words(std::string_view line) {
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

std::string quote_start(std::string_view text) {
  if (text.size() <= max_quote_bytes) return std::string(text);
  // text[cut] is the first byte dropped; while it is a UTF-8 continuation byte the cut moves back.
  // A character in bytes 58 to 60 moves it from 60 to 58.
  size_t cut = max_quote_bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace eng
