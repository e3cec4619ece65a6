#pragma once
// Particle effects from definition files (XML property lists in the common
// emitter-designer layout; gravity emitters). An effect stays in the scene
// once it has finished; a finished effect costs nothing per frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/texture.h"

namespace eng {

struct Color4f {
  float r = 1, g = 1, b = 1, a = 1;
};

/// Emitter settings read from a definition file.
struct ParticleConfig {
  int max_particles = 0;
  double duration = -1;  // seconds; -1 = endless
  float lifespan = 1, lifespan_var = 0;
  float angle = 90, angle_var = 0;  // degrees, counter-clockwise from +x
  float speed = 0, speed_var = 0;
  Vec2 gravity;
  float radial_accel = 0, radial_accel_var = 0;
  float tangential_accel = 0, tangential_accel_var = 0;
  Vec2 source_var;
  float start_size = 0, start_size_var = 0, end_size = -1, end_size_var = 0;  // end -1: same as start
  float start_spin = 0, start_spin_var = 0, end_spin = 0, end_spin_var = 0;
  Color4f start_color, start_color_var{0, 0, 0, 0}, end_color, end_color_var{0, 0, 0, 0};
  int blend_src = 770, blend_dst = 771;  // GL blend enums
  std::string texture;
};

/// What a definition may ask for; a value outside is logged with its file and
/// field and kept at the nearest bound. With the count and the lifespan
/// bounded, so is the emission rate (count / lifespan per second).
struct ParticleLimits {
  static constexpr int max_particles = 10000;
  static constexpr double min_lifespan = 0.01;  // seconds
  static constexpr double max_seconds = 3600;   // lifespan, its variance and duration
};

/// Parses a definition file; false (and a log line naming the file) when it is
/// missing or damaged.
bool load_particle_config(const std::string& file, ParticleConfig& out);
/// Parses a definition from its text, as load_particle_config does for a
/// file (`file` names it in log lines).
bool parse_particle_config(std::string_view text, const std::string& file, ParticleConfig& out);

struct Particle {
  Vec2 pos;        // relative to the emitter's origin at emission, in the parent's space
  Vec2 start_pos;  // emitter position at emission, in the parent's space
  Vec2 dir;
  float radial_accel, tangential_accel;
  Color4f color, delta_color;
  float size, delta_size;
  float rotation, delta_rotation;
  float time_to_live;
};

class ParticleSystem : public Node {
 public:
  /// Never null; a bad file gives an effect that has already finished.
  static std::unique_ptr<ParticleSystem> create(const std::string& file);
  ParticleSystem(std::string file, ParticleConfig config, bool ok);
  ~ParticleSystem() override;

  const std::string& file() const { return file_; }
  const ParticleConfig& config() const { return config_; }
  const std::vector<Particle>& particles() const { return particles_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Still emitting or with live particles.
  bool active() const { return active_; }
  /// Advances the simulation; called by the director for active effects only.
  void advance(float dt);

  void on_enter() override;
  void on_exit() override;
  std::string describe() const override;
  void draw(Renderer& r, const Affine& world) const override;

 private:
  void emit_one();
  void unregister();
  /// Uniform in [-1, 1] from the effect's own generator.
  float random_m11();
  std::string file_;
  ParticleConfig config_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  double elapsed_ = 0;
  double emit_counter_ = 0;
  bool active_ = true;
  bool emitting_ = true;
  bool registered_ = false;
  uint32_t rng_ = 0x9e3779b9u;
};

/// The director's list of effects that still need updates.
class ParticleRegistry {
 public:
  void add(ParticleSystem* p);
  void remove(ParticleSystem* p);
  void update(float dt);
  size_t size() const { return active_.size(); }
  void clear() { active_.clear(); }

 private:
  std::vector<ParticleSystem*> active_;
};

}  // namespace eng
