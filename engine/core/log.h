#pragma once
// Debug log. Every line goes to the installed sinks (stderr by default).
#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// printf-style debug line; the trailing newline is added by the sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Receives every log line, without its newline.
using LogSink = std::function<void(std::string_view line)>;

/// Replaces the sink; an empty sink restores the default (stderr).
void set_log_sink(LogSink sink);

/// Formats like printf into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
