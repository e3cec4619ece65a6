#include "engine/core/backend.h"

#include "engine/core/log.h"
#include "engine/core/sound.h"

namespace eng {
namespace {

// Used until a platform installs its backend: loads nothing, plays nothing.
class NullBackend : public Backend {
 public:
  bool load_texture(Texture&, const std::string&) override { return false; }
  Size measure_text(const std::string&, float size, const std::string& text) override {
    // A rough estimate by byte count: four ASCII letters at size 20 measure 48 by 20. A multi-byte
    // UTF-8 character counts once per byte.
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

// Only the pointer is stored, so the caller keeps ownership and the backend must outlive its use.
// Passing null brings the silent one back.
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

// An empty function removes the handler, and calls go to the backend again.
void set_open_url_handler(std::function<void(const std::string&)> h) { url_handler() = std::move(h); }

}  // namespace eng
