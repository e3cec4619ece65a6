/*
 * Makes the inputs of the desktop tests (WAV, MP3 and PNG files, linked asset folders) and reads
 * back results as pixels or log lines. Pictures pass through SDL surfaces in RGBA byte order both
 * ways, and a failed load or read gives an empty picture. Log lines arrive through the engine's
 * sink, which a capture object installs when it is made and clears when it goes.
 */
#include "desktop/support/desktop_support.h"

#include <SDL_image.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include <unistd.h>

#include "engine/core/log.h"

namespace desktop_test {

std::string to_string(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

bool near(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

namespace {
// Does not free `s`; the callers own it. A null surface or a failed conversion gives an empty
// picture.
Picture from_surface(SDL_Surface* s) {
  if (!s) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  Picture p(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) p.set(x, y, {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
  }
  SDL_FreeSurface(rgba);
  return p;
}
}  // namespace

Picture Picture::load(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  Picture p = from_surface(s);
  if (s) SDL_FreeSurface(s);
  return p;
}

Picture Picture::read(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  Picture p;
  // SDL leaves the back buffer undefined after SDL_RenderPresent, so a test has to read before
  // presenting.
  if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0) p = from_surface(s);
  if (s) SDL_FreeSurface(s);
  return p;
}

bool Picture::save(const std::string& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < h_; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w_; ++x) {
      const Rgba c = at(x, y);
      row[4 * x] = c.r;
      row[4 * x + 1] = c.g;
      row[4 * x + 2] = c.b;
      row[4 * x + 3] = c.a;
    }
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Column `x1` and row `y1` are not filled. Nothing is clipped, so the rectangle has to lie inside
// the picture.
void Picture::fill(int x0, int y0, int x1, int y1, Rgba c) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) set(x, y, c);
}

// The sink holds `this`, so the object must stay in place while it lives. The destructor installs
// an empty sink, not the one before, so captures are not to be nested.
LogCapture::LogCapture() {
  eng::set_log_sink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { eng::set_log_sink({}); }

size_t LogCapture::count(const std::string& text) const {
  size_t n = 0;
  for (const auto& l : lines_) n += l.find(text) != std::string::npos;
  return n;
}

void write_wav(const std::string& path, WavFormat format, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto block = static_cast<uint16_t>(format.channels * format.bits / 8);
  out.write("RIFF", 4);
  // 36 is what follows this field before the samples: 4 bytes for WAVE, 8 + 16 for the format
  // chunk and 8 for the data chunk's header.
  u32(static_cast<uint32_t>(36 + data.size()));
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(format.channels);
  u32(format.rate);
  u32(format.rate * block);
  u16(block);
  u16(format.bits);
  out.write("data", 4);
  u32(static_cast<uint32_t>(data.size()));
  out << data;
}

void write_wav(const std::string& path, double seconds) {
  constexpr uint32_t rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::string data;
  for (uint32_t i = 0; i < samples; ++i) {
    // Going through uint16_t makes `v >> 8` the plain high byte for negative samples too: -2
    // becomes 0xfffe, written as fe ff.
    const auto v = static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate)));
    data += static_cast<char>(v & 0xff);
    data += static_cast<char>(v >> 8);
  }
  write_wav(path, {1, rate, 16}, data);
}

void write_silent_mp3(const std::string& path, size_t bytes) {
  // 144 * 32000 / 44100 = 104 bytes a frame; side information and main data
  // all zero decode as silence.
  std::string frame(104, '\0');
  frame[0] = '\xff';
  frame[1] = '\xfb';  // MPEG-1, layer III, no CRC
  frame[2] = '\x10';  // 32 kbit/s, 44.1 kHz
  frame[3] = '\xc0';  // mono
  std::ofstream out(path, std::ios::binary);
  // Only whole frames are written, so the size is rounded up: asking for 105 bytes gives two
  // frames, 208 bytes.
  for (size_t written = 0; written < bytes; written += frame.size()) out << frame;
}

bool write_grey_png(const std::string& path, uint32_t width, uint32_t height) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // libpng reports an error by jumping back here with a non-zero value, which skips the body and
  // leaves `ok` false.
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    std::vector<png_byte> row(width, 0x80);
    for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // fclose comes first in the condition so that the file is closed even when `ok` is false, and a
  // failed final flush counts as a failure.
  return std::fclose(f) == 0 && ok;
}

// Opening one of these links for writing would change the game's own file, so a test must remove
// the link before it puts its own file there. The links point to `asset_dir` as given, so an
// absolute path is needed for them to resolve from any folder.
void link_assets(const std::string& asset_dir, const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(asset_dir))
    std::filesystem::create_symlink(entry.path(), std::filesystem::path(folder) / entry.path().filename());
}

}  // namespace desktop_test
