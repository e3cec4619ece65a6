// Fuzz target: the particle-definition parser and the emitter it sets up. Any
// definition must give a logged refusal or an effect whose work per frame and
// memory stay inside the engine's bounds, and whose particles a renderer can
// draw: finite, and no larger than the size bounds allow.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/particles.h"
#include "engine/core/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::set_log_sink([](std::string_view) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::ParticleConfig config;
  if (!eng::parse_particle_config(text, "fuzz.plist", config)) return 0;
  if (config.max_particles < 1 || config.max_particles > eng::ParticleLimits::max_particles) std::abort();
  eng::ParticleSystem effect("fuzz.plist", config, true);
  const size_t max = static_cast<size_t>(config.max_particles);
  for (const float dt : {1.0f / 60, 1.0f / 60, 0.5f, 1e6f, 1.0f / 60}) {
    effect.advance(dt);
    if (effect.particles().size() > max) std::abort();
    for (const eng::Particle& p : effect.particles()) {
      for (const float v : {p.pos.x, p.pos.y, p.size, p.rotation})
        if (!std::isfinite(v)) std::abort();
      if (p.size > 2 * eng::ParticleLimits::max_size) std::abort();
    }
  }
  eng::TextureCache::shared().clear();  // texture names come from the input: keep the cache from growing
  return 0;
}
