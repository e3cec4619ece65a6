#pragma once
// Helpers of the desktop tests: a scratch folder, pictures written and read
// back as pixels, and captured log lines.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace desktop_test {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};
std::string to_string(Rgba c);
inline void PrintTo(Rgba c, std::ostream* os) { *os << to_string(c); }
/// Every channel within `tolerance`.
bool near(Rgba a, Rgba b, int tolerance);

using test_support::ScratchDir;

/// A picture in memory, row 0 at the top.
class Picture {
 public:
  Picture() = default;
  Picture(int w, int h, Rgba fill = {}) : w_(w), h_(h), px_(static_cast<size_t>(w * h), fill) {}
  /// Reads a PNG (empty picture when it cannot be read).
  static Picture load(const std::string& path);
  /// What `renderer` has drawn so far.
  static Picture read(SDL_Renderer* renderer);
  bool save(const std::string& path) const;

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return px_.empty(); }
  Rgba at(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }
  void set(int x, int y, Rgba c) { px_[static_cast<size_t>(y * w_ + x)] = c; }
  void fill(int x0, int y0, int x1, int y1, Rgba c);

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgba> px_;
};

/// Collects the engine's log lines while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  /// Lines containing `text`.
  size_t count(const std::string& text) const;

 private:
  std::vector<std::string> lines_;
};

/// Writes a little WAV tone (`seconds` of a sine) that SDL_mixer can play.
void write_wav(const std::string& path, double seconds);

/// The format fields of a PCM WAV file's format chunk.
struct WavFormat {
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};
/// Writes a PCM WAV file of `format` with `data` as its samples.
void write_wav(const std::string& path, WavFormat format, const std::string& data);

/// Writes an MP3 of silent frames (MPEG-1 layer III, 32 kbit/s, 44.1 kHz,
/// mono) at least `bytes` long.
void write_silent_mp3(const std::string& path, size_t bytes);

/// Writes a `width` x `height` PNG of one grey, compressed as tightly as
/// zlib can (16384 x 16384 texels take under 300 kB).
bool write_grey_png(const std::string& path, uint32_t width, uint32_t height);

/// Makes `folder` an asset folder holding (as links) every file of the
/// game's own `asset_dir`; a test then puts its own files in place of some.
void link_assets(const std::string& asset_dir, const std::string& folder);

}  // namespace desktop_test
