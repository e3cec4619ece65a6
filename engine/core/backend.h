#pragma once
// The services a platform backend provides to the engine core.
#include <functional>
#include <string>

#include "engine/core/geometry.h"

namespace eng {

class Texture;
class Renderer;
class SoundPlayer;

/// The steps that rebuild the drawing state after the surface was recreated.
enum class RestoreStep {
  reinit_primitives,
  invalidate_state_cache,
  reload_shaders,
  reload_textures,
  restore_defaults,
};
const char* to_string(RestoreStep s);

class Backend {
 public:
  virtual ~Backend() = default;
  /// Loads `texture` from `path`, setting its size; on failure marks it failed
  /// and returns false (the caller logs).
  virtual bool load_texture(Texture& texture, const std::string& path) = 0;
  virtual void release_texture(Texture&) {}
  /// Size of `text` set in the font file `font_path` at `size` points.
  virtual Size measure_text(const std::string& font_path, float size, const std::string& text) = 0;
  /// Draws the frame; null for a backend that does not draw.
  virtual Renderer* renderer() { return nullptr; }
  virtual void restore_step(RestoreStep) {}
  virtual SoundPlayer& sound() = 0;
  /// Hands `text` to the platform side.
  virtual void open_url(const std::string& text) = 0;
};

/// The installed backend. Installing one is the platform side's first step.
void set_backend(Backend* backend);
Backend& backend();
bool has_backend();
SoundPlayer& sound();
/// The platform's open-URL call: a text handed over, no result. A handler
/// (for example the Java bridge) takes precedence over the backend.
void open_url(const std::string& text);
void set_open_url_handler(std::function<void(const std::string&)> handler);

}  // namespace eng
