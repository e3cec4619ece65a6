#include "engine/core/backend.h"

#include <cstring>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/sound.h"

namespace eng {
namespace {

// Used until a platform installs its backend: loads nothing, plays nothing.
class NullBackend : public Backend {
 public:
  bool load_texture(Texture&, const std::string&) override { return false; }
  Size measure_text(const std::string&, float size, const std::string& text) override {
    return {size * 0.6f * static_cast<float>(text.size()), size};
  }
  SoundPlayer& sound() override { return silent_; }
  void open_url(const std::string&) override {}

 private:
  SilentSoundPlayer silent_;
};

Backend*& installed() {
  static Backend* b = nullptr;
  return b;
}

std::function<void(const std::string&)>& url_handler() {
  static std::function<void(const std::string&)> h;
  return h;
}

}  // namespace

const char* to_string(RestoreStep s) {
  switch (s) {
    case RestoreStep::reinit_primitives: return "reinit_primitives";
    case RestoreStep::invalidate_state_cache: return "invalidate_state_cache";
    case RestoreStep::reload_shaders: return "reload_shaders";
    case RestoreStep::reload_textures: return "reload_textures";
    case RestoreStep::restore_defaults: return "restore_defaults";
  }
  return "?";
}

void set_backend(Backend* b) { installed() = b; }
bool has_backend() { return installed() != nullptr; }

Backend& backend() {
  static NullBackend null_backend;
  return installed() ? *installed() : null_backend;
}

SoundPlayer& sound() { return backend().sound(); }

void open_url(const std::string& text) {
  if (url_handler()) {
    url_handler()(text);
  } else {
    backend().open_url(text);
  }
}

void set_open_url_handler(std::function<void(const std::string&)> h) { url_handler() = std::move(h); }

bool read_png_size(const std::string& path, Size& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const FileRead f = read_file_start(path, 24);
  if (f.status != FileRead::ok) return fail(f.error);
  const auto* h = reinterpret_cast<const unsigned char*>(f.data.data());
  const size_t n = f.data.size();
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n < 24 || std::memcmp(h, signature, 8) != 0) return fail("not a PNG file");
  if (std::memcmp(h + 12, "IHDR", 4) != 0) return fail("damaged PNG header");
  auto be32 = [](const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  };
  const uint32_t w = be32(h + 16), hgt = be32(h + 20);
  if (w == 0 || hgt == 0 || w > 16384 || hgt > 16384) return fail("implausible PNG size");
  out = {static_cast<float>(w), static_cast<float>(hgt)};
  return true;
}

}  // namespace eng
