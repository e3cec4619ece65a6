#pragma once
// Particle effects from definition files (XML property lists in the common
// emitter-designer layout; gravity emitters). An effect stays in the scene
// once it has finished; a finished effect costs nothing per frame.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
/// bounded, so is the emission rate (count / lifespan per second). With the
/// sizes, speeds, accelerations and lifespans bounded, every particle's size,
/// rotation and position stay finite (its speed and acceleration are a few
/// max_motion at most, over at most 2 * max_seconds of life), so a renderer
/// can turn them into pixels without overflow.
struct ParticleLimits {
  static constexpr int max_particles = 10000;
  static constexpr double min_lifespan = 0.01;  // seconds
  static constexpr double max_seconds = 3600;   // lifespan, its variance and duration
  /// Points, either sign: start and finish sizes and their variances (a size
  /// below 0 at emission is 0; a finish size of -1 still means "as the start").
  /// A particle is at most twice this across.
  static constexpr double max_size = 256;
  /// Degrees, either sign: the emission angle, the rotations and their variances.
  static constexpr double max_degrees = 3600;
  /// Either sign: speed and its variance (points per second); gravity, radial
  /// and tangential accelerations and their variances (points per second^2).
  static constexpr double max_motion = 10000;
  /// Points, either sign: how far from the emitter a particle may start.
  static constexpr double max_spread = 10000;
  /// A definition file larger than this is refused unread (the game's own
  /// are a few kilobytes; one with its texture inline, some hundred).
  static constexpr std::size_t max_file_bytes = 1 << 20;

  // The stage's budget: all effects on stage together (the director's
  // registry), whatever their files ask for. Every find leaves an effect in
  // the scene, and ten endless effects of max_particles each took a frame of
  // the desktop game to 530 ms on the software renderer. A frame's particle
  // work is a cost per particle plus the pixels it covers, so both are held.
  // At the budget, ten such effects add under 2 ms to the find scene's frame
  // on the software renderer (4.4 ms against 2.7 at 1024 x 768, 13 against
  // 11 at 2048 x 1536; desktop_bench --particles). One sparkle of a find holds
  // some thirty particles over some 20,000 square points: a dozen at once fit.
  /// Live particles.
  static constexpr std::size_t max_live_particles = 1000;
  /// Square points that the live particles cover, each counted at its
  /// largest (Particle::reach) all its life: a 512-point square (a third of
  /// the 1024 x 768 design screen), so one particle of the largest size fits.
  static constexpr double max_live_area = 512.0 * 512.0;
};

/// Parses a definition file (read through read_regular_file: a regular file
/// of at most max_file_bytes); false (and a log line naming the file) when it
/// is missing, damaged or cannot be read.
bool load_particle_config(const std::string& file, ParticleConfig& out);
/// Parses a definition from its text, as load_particle_config does for a
/// file (`file` names it in log lines).
bool parse_particle_config(std::string_view text, const std::string& file, ParticleConfig& out);

/// What of the stage's particle budget an effect may hold after a frame.
struct ParticleShare {
  size_t particles = ParticleLimits::max_live_particles;
  double area = ParticleLimits::max_live_area;  // square points
};

struct Particle {
  Vec2 pos;        // relative to the emitter's origin at emission, in the parent's space
  Vec2 start_pos;  // emitter position at emission, in the parent's space
  Vec2 dir;
  float radial_accel, tangential_accel;
  Color4f color, delta_color;
  float size, delta_size;
  float reach;  // its largest size: the larger of its start and finish sizes
  float rotation, delta_rotation;
  float time_to_live;
};

/// Definitions by file, each parsed at its first use and kept for the
/// process: an effect started again (every find starts one) reads no file. A
/// file changed on disk is seen at the next launch; a bad file is logged once.
class ParticleDefinitions {
 public:
  static ParticleDefinitions& shared();
  /// The definition in `file` (an asset name); null when it is missing or damaged.
  const ParticleConfig* get(const std::string& file);
  /// Forgets every definition, as a new launch would.
  void clear() { by_path_.clear(); }
  size_t size() const { return by_path_.size(); }

 private:
  std::unordered_map<std::string, std::optional<ParticleConfig>> by_path_;  // by asset path
};

class ParticleSystem : public Node {
 public:
  /// Never null; a bad file gives an effect that has already finished. The
  /// definition comes from ParticleDefinitions.
  static std::unique_ptr<ParticleSystem> create(const std::string& file);
  ParticleSystem(std::string file, ParticleConfig config, bool ok);
  ~ParticleSystem() override;

  const std::string& file() const { return file_; }
  const ParticleConfig& config() const { return config_; }
  const std::vector<Particle>& particles() const { return particles_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Still emitting or with live particles.
  bool active() const { return active_; }
  /// Square points its live particles cover, each at its largest (see
  /// ParticleLimits::max_live_area).
  double area() const { return area_; }
  /// Advances the simulation; called by the director for active effects only.
  /// Emission stops where the effect would hold more than `allowed` (the part
  /// of the stage's budget the registry leaves it).
  void advance(float dt, const ParticleShare& allowed = {});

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
  double area_ = 0;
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
  /// Advances every effect, keeping their live particles together within
  /// the stage's budget (ParticleLimits::max_live_particles and
  /// max_live_area): none beyond what the others leave, and none beyond an
  /// equal share of the count, so that the effect of the latest find still
  /// shows beside greedy ones. Particles already live are never cut short.
  void update(float dt);
  /// Live particles of all registered effects.
  size_t live_particles() const;
  /// Square points they cover (see ParticleSystem::area).
  double live_area() const;
  size_t size() const { return active_.size(); }
  void clear() { active_.clear(); }

 private:
  std::vector<ParticleSystem*> active_;
};

}  // namespace eng
