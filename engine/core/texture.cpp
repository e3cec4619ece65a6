/*
 * Keeps one shared Texture per file name and has the backend fill or release it. Nodes share
 * ownership with the cache, so reloading refills the same objects they already hold.
 */
#include "engine/core/texture.h"

#include "engine/core/assets.h"
#include "engine/core/backend.h"
#include "engine/core/log.h"

namespace eng {
namespace {
void load(Texture& t) {
  if (!backend().load_texture(t, asset_path(t.name()))) {
    t.set_failed();
    log("picture \"%s\" could not be loaded from %s; shown empty", t.name().c_str(), asset_path(t.name()).c_str());
  }
}
}  // namespace

TextureCache& TextureCache::shared() {
  static TextureCache* cache = new TextureCache;  // outlives every node
  return *cache;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  auto t = std::make_shared<Texture>(name);
  load(*t);
  // A failed load is cached too, so later requests for that name get the empty texture without
  // reading or logging again until reload_all().
  textures_.emplace(name, t);
  return t;
}

void TextureCache::reload_all() {
  backend().restore_step(RestoreStep::reload_textures);
  for (auto& [name, t] : textures_) {
    backend().release_texture(*t);
    load(*t);
  }
}

size_t TextureCache::remove_unused() {
  size_t dropped = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the map's own reference, so no one else holds this texture.
    if (it->second.use_count() == 1) {
      backend().release_texture(*it->second);
      it = textures_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

void TextureCache::clear() {
  for (auto& [name, t] : textures_) backend().release_texture(*t);
  textures_.clear();
}

}  // namespace eng
