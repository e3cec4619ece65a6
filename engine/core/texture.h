#pragma once
// Pictures and the texture cache. Every texture remembers its file, so the
// whole cache can be reloaded after the drawing surface is recreated.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/geometry.h"

namespace eng {

class Texture {
 public:
  explicit Texture(std::string name) : name_(std::move(name)) {}
  /// The file name the game asked for.
  const std::string& name() const { return name_; }
  /// Size in points, read from the file; zero when the file could not be read.
  Size size() const { return size_; }
  bool loaded() const { return loaded_; }

  // Set by the backend that loads the texture.
  void set_loaded(Size s) { size_ = s; loaded_ = true; }
  void set_failed() { size_ = {}; loaded_ = false; }
  /// Backend-owned handle (GPU texture or similar); null in the headless backend.
  void* handle = nullptr;

 private:
  std::string name_;
  Size size_;
  bool loaded_ = false;
};

class TextureCache {
 public:
  static TextureCache& shared();
  /// The texture for `name`, loading it once. A missing or damaged file is
  /// logged and yields an empty (zero-size) texture; the game goes on.
  std::shared_ptr<Texture> get(const std::string& name);
  /// Reloads every cached texture from its file.
  void reload_all();
  /// Drops every texture that only the cache holds any more (no node, action
  /// or effect uses it), releasing its handle; a later get() loads it again
  /// from its file. The director calls it when a scene is replaced. Returns
  /// how many were dropped.
  size_t remove_unused();
  /// Drops every texture (the backend releases their handles).
  void clear();
  size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
