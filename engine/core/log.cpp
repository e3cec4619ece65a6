/*
 * Formats printf-style text and passes each log line to one replaceable sink, or to stderr while
 * that sink is empty.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {
namespace {

LogSink& sink() {
  static LogSink s;
  return s;
}

std::string vformat(const char* fmt, va_list args) {
  va_list copy;
  // Measuring uses up an argument list, so it works on a copy and leaves `args` for the second
  // pass.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  // The extra byte is the terminator, written over the string's own: "abc" gives n = 3 and a limit
  // of 4.
  std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  return out;
}

}  // namespace

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string line = vformat(fmt, args);
  va_end(args);
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void set_log_sink(LogSink s) { sink() = std::move(s); }

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string out = vformat(fmt, args);
  va_end(args);
  return out;
}

}  // namespace eng
