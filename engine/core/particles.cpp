/*
 * Turns XML particle definitions into configurations and runs the emitters built from them. Text
 * passes through `parse_text`, `parse_document` and `apply_key`, each returning an empty string
 * for success or the reason for refusal, which `report` logs. `ParticleDefinitions` keeps the
 * outcome per path, and each `ParticleSystem` works on its own copy of the configuration. A system
 * registers with the Director while it is entered and active; `ParticleRegistry::update` then
 * advances the registered systems in turn, handing each what is left of the shared particle and
 * area budgets. A system that has stopped emitting and lost its last particle takes itself off
 * that list.
 */
#include "engine/core/particles.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/renderer.h"

namespace eng {
namespace {

// --- definition file keys ------------------------------------------------------
// Files in the emitter-designer layout: <plist><dict>, each <key> followed by
// its value element. Numbers may come as <real> or <integer> whatever the key
// (designer tools write maxParticles as <real>).

using FloatField = float& (*)(ParticleConfig&);
using IntField = int& (*)(ParticleConfig&);

// Ties a file key to the field it fills. The field is reached through a function because some
// targets are nested, such as `gravity.x`, which a single member pointer cannot name; the lambdas
// capture nothing, so the table can be constexpr.
struct FloatKey {
  const char* key;
  FloatField field;
  double limit = 0;  // kept within [-limit, limit] as read; 0: bounded elsewhere, or not at all
};
// Has no limit of its own: `apply_key` bounds maxParticles by name, and the blend values need only
// fit an int.
struct IntKey {
  const char* key;
  IntField field;
};

using L = ParticleLimits;

// Keys are matched exactly, uneven spellings included ("radialAcceleration" but
// "radialAccelVariance"). The entries without a limit are handled later: the lifespans in
// `bound_work`, the colours by clamping when a particle is born.
constexpr FloatKey float_keys[] = {
    {"particleLifespan", [](ParticleConfig& c) -> float& { return c.lifespan; }},
    {"particleLifespanVariance", [](ParticleConfig& c) -> float& { return c.lifespan_var; }},
    {"angle", [](ParticleConfig& c) -> float& { return c.angle; }, L::max_degrees},
    {"angleVariance", [](ParticleConfig& c) -> float& { return c.angle_var; }, L::max_degrees},
    {"speed", [](ParticleConfig& c) -> float& { return c.speed; }, L::max_motion},
    {"speedVariance", [](ParticleConfig& c) -> float& { return c.speed_var; }, L::max_motion},
    {"gravityx", [](ParticleConfig& c) -> float& { return c.gravity.x; }, L::max_motion},
    {"gravityy", [](ParticleConfig& c) -> float& { return c.gravity.y; }, L::max_motion},
    {"radialAcceleration", [](ParticleConfig& c) -> float& { return c.radial_accel; }, L::max_motion},
    {"radialAccelVariance", [](ParticleConfig& c) -> float& { return c.radial_accel_var; }, L::max_motion},
    {"tangentialAcceleration", [](ParticleConfig& c) -> float& { return c.tangential_accel; }, L::max_motion},
    {"tangentialAccelVariance", [](ParticleConfig& c) -> float& { return c.tangential_accel_var; }, L::max_motion},
    {"sourcePositionVariancex", [](ParticleConfig& c) -> float& { return c.source_var.x; }, L::max_spread},
    {"sourcePositionVariancey", [](ParticleConfig& c) -> float& { return c.source_var.y; }, L::max_spread},
    {"startParticleSize", [](ParticleConfig& c) -> float& { return c.start_size; }, L::max_size},
    {"startParticleSizeVariance", [](ParticleConfig& c) -> float& { return c.start_size_var; }, L::max_size},
    {"finishParticleSize", [](ParticleConfig& c) -> float& { return c.end_size; }, L::max_size},
    {"finishParticleSizeVariance", [](ParticleConfig& c) -> float& { return c.end_size_var; }, L::max_size},
    {"rotationStart", [](ParticleConfig& c) -> float& { return c.start_spin; }, L::max_degrees},
    {"rotationStartVariance", [](ParticleConfig& c) -> float& { return c.start_spin_var; }, L::max_degrees},
    {"rotationEnd", [](ParticleConfig& c) -> float& { return c.end_spin; }, L::max_degrees},
    {"rotationEndVariance", [](ParticleConfig& c) -> float& { return c.end_spin_var; }, L::max_degrees},
    {"startColorRed", [](ParticleConfig& c) -> float& { return c.start_color.r; }},
    {"startColorGreen", [](ParticleConfig& c) -> float& { return c.start_color.g; }},
    {"startColorBlue", [](ParticleConfig& c) -> float& { return c.start_color.b; }},
    {"startColorAlpha", [](ParticleConfig& c) -> float& { return c.start_color.a; }},
    {"startColorVarianceRed", [](ParticleConfig& c) -> float& { return c.start_color_var.r; }},
    {"startColorVarianceGreen", [](ParticleConfig& c) -> float& { return c.start_color_var.g; }},
    {"startColorVarianceBlue", [](ParticleConfig& c) -> float& { return c.start_color_var.b; }},
    {"startColorVarianceAlpha", [](ParticleConfig& c) -> float& { return c.start_color_var.a; }},
    {"finishColorRed", [](ParticleConfig& c) -> float& { return c.end_color.r; }},
    {"finishColorGreen", [](ParticleConfig& c) -> float& { return c.end_color.g; }},
    {"finishColorBlue", [](ParticleConfig& c) -> float& { return c.end_color.b; }},
    {"finishColorAlpha", [](ParticleConfig& c) -> float& { return c.end_color.a; }},
    {"finishColorVarianceRed", [](ParticleConfig& c) -> float& { return c.end_color_var.r; }},
    {"finishColorVarianceGreen", [](ParticleConfig& c) -> float& { return c.end_color_var.g; }},
    {"finishColorVarianceBlue", [](ParticleConfig& c) -> float& { return c.end_color_var.b; }},
    {"finishColorVarianceAlpha", [](ParticleConfig& c) -> float& { return c.end_color_var.a; }},
};

constexpr IntKey int_keys[] = {
    {"maxParticles", [](ParticleConfig& c) -> int& { return c.max_particles; }},
    {"blendFuncSource", [](ParticleConfig& c) -> int& { return c.blend_src; }},
    {"blendFuncDestination", [](ParticleConfig& c) -> int& { return c.blend_dst; }},
};

constexpr int gravity_emitter = 0;

// Strips the whitespace around an element's text, so "\n 12 " gives "12" and blank text gives an
// empty view. The result points into the given text and must not outlive the document that holds
// it.
std::string_view trimmed(const char* text) {
  std::string_view s(text);
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

/// The number held by a <real> or <integer> element; an empty string when it
/// is one, else what is wrong with it.
std::string read_number(const pugi::xml_node& value, const char* key, double& out) {
  const std::string_view tag = value.name();
  if (tag != "real" && tag != "integer") return format("%s is <%s>, not a number", key, value.name());
  const std::string_view text = trimmed(value.child_value());
  double v = 0;
  // `from_chars` ignores the locale, so a decimal point reads the same everywhere, but it stops at
  // the first character it cannot use. The test on `end` therefore refuses "12px", and `isfinite`
  // refuses "inf" and "nan", which it would accept.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return format("%s holds \"%.*s\", not a number", key, static_cast<int>(text.size()), text.data());
  out = v;
  return {};
}

/// Keeps a value that sizes the effect's work or memory inside [low, high],
/// logging the file and field when it was outside.
template <class T>
void bound(T& value, double low, double high, const char* key, const std::string& file) {
  // Needs a finite value, which `read_number` ensures: a NaN would fail both comparisons and pass
  // through the clamp.
  const double v = static_cast<double>(value);
  if (v >= low && v <= high) return;
  const double kept = std::clamp(v, low, high);
  log("particle file \"%s\": %s %g is out of range (%g to %g); %g is used", file.c_str(), key, v, low, high, kept);
  value = static_cast<T>(kept);
}

/// Stores one key's value; an empty string when it fits, else what is wrong.
std::string apply_key(const std::string_view key, const pugi::xml_node& value, ParticleConfig& c,
                      const std::string& file) {
  // A key that occurs twice is stored twice, so the last value stands. A failure at any key makes
  // the caller refuse the whole file.
  for (const auto& f : float_keys) {
    if (key != f.key) continue;
    double v = 0;
    if (auto why = read_number(value, f.key, v); !why.empty()) return why;
    // Bounded as read, so that a value beyond a float is bounded too, not refused.
    if (f.limit > 0) bound(v, -f.limit, f.limit, f.key, file);
    // Reached by the fields without a limit: a particleLifespan of 1e39 is refused here, since
    // converting a double beyond a float's range is undefined.
    if (std::fabs(v) > FLT_MAX) return format("%s is out of range", f.key);
    f.field(c) = static_cast<float>(v);
    return {};
  }
  for (const auto& f : int_keys) {
    if (key != f.key) continue;
    double v = 0;
    if (auto why = read_number(value, f.key, v); !why.empty()) return why;
    // Bounded here, so that a count beyond an int is bounded too, not refused.
    if (key == "maxParticles" && v > 0) bound(v, 1, ParticleLimits::max_particles, f.key, file);
    // The conversion below drops the fraction, so 99.9 becomes 99. A maxParticles of 0.5 was
    // already raised to 1 above, while 0 and negative counts pass through unraised and are refused
    // in `parse_document`.
    if (v < INT_MIN || v > INT_MAX) return format("%s is out of range", f.key);
    f.field(c) = static_cast<int>(v);
    return {};
  }
  if (key == "duration") {
    double v = 0;
    if (auto why = read_number(value, "duration", v); !why.empty()) return why;
    // Stored unbounded for now, because -1 stands for an effect that emits without end and
    // `bound_work` has to let it through.
    c.duration = v;
    return {};
  }
  if (key == "emitterType") {
    double v = 0;
    if (auto why = read_number(value, "emitterType", v); !why.empty()) return why;
    // Another emitter type is logged but does not refuse the file; its remaining keys are still
    // read as for a gravity emitter.
    if (v != gravity_emitter)
      log("particle file \"%s\": emitterType %g is not supported; treated as gravity", file.c_str(), v);
    return {};
  }
  if (key == "textureFileName") {
    if (std::string_view(value.name()) != "string")
      return format("textureFileName is <%s>, not a <string>", value.name());
    c.texture = std::string(trimmed(value.child_value()));
    return {};
  }
  return {};  // a key this engine does not use
}

/// The lifespan (with the count, the emission rate) and the duration of a
/// parsed definition, bounded; the count was bounded as it was read.
void bound_work(ParticleConfig& c, const std::string& file) {
  // The emission rate is the particle count divided by the lifespan, so a tiny lifespan would ask
  // for a huge rate: 500 particles at 0.001 seconds make 500,000 a second.
  bound(c.lifespan, L::min_lifespan, L::max_seconds, "particleLifespan", file);
  bound(c.lifespan_var, -L::max_seconds, L::max_seconds, "particleLifespanVariance", file);
  // Any other negative duration becomes 0: with -2 the emitter is given no emission time, stops in
  // its first `advance` and finishes without showing a particle.
  if (c.duration != -1) bound(c.duration, 0, L::max_seconds, "duration", file);
}

std::string parse_document(const pugi::xml_document& doc, const pugi::xml_parse_result& result,
                           const std::string& file, ParticleConfig& out);
std::string parse_text(std::string_view text, const std::string& file, ParticleConfig& out);

/// Reads the whole file into `out`; an empty string on success, else what is wrong.
std::string parse(const std::string& file, ParticleConfig& out) {
  const std::string path = asset_path(file);
  const FileRead read = read_regular_file(path, ParticleLimits::max_file_bytes);
  if (read.status == FileRead::missing) return "missing (" + path + ")";
  if (read.status == FileRead::failed) return "could not be read (" + path + "): " + read.error;
  return parse_text(read.data, file, out);
}

std::string parse_text(std::string_view text, const std::string& file, ParticleConfig& out) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  // Running out of memory is no fault in the text, so it is reported without the offset that an
  // XML error carries.
  if (result.status == pugi::status_out_of_memory) return "could not be read";
  return parse_document(doc, result, file, out);
}

/// The definition held by a parsed document.
std::string parse_document(const pugi::xml_document& doc, const pugi::xml_parse_result& result,
                           const std::string& file, ParticleConfig& out) {
  if (!result) return format("XML error at offset %td: %s", result.offset, result.description());

  const pugi::xml_node dict = doc.child("plist").child("dict");
  // pugixml returns an empty node for a missing child, and looking below an empty node gives
  // another, so this one test covers a missing <plist> as well as a missing <dict>.
  if (!dict) return "not a property list (no <plist><dict>)";

  // Filled apart from `out`, which is assigned only after the last check: a refused file leaves
  // the caller's configuration as it was.
  ParticleConfig c;
  // Each round takes a <key> and the next element as its value, passing over nodes that are not
  // elements. Setting `n` to the value at the end makes the loop's own step move on to the next
  // pair.
  for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    if (std::string_view(n.name()) != "key") return format("<%s> where a <key> belongs", n.name());
    const std::string_view key = trimmed(n.child_value());
    pugi::xml_node value = n.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    // Two keys in a row mean that the first has no value. Without this test the second key would
    // be taken as the value and the pairs after it would slip by one.
    if (!value || std::string_view(value.name()) == "key")
      return format("key %.*s has no value", static_cast<int>(key.size()), key.data());
    if (auto why = apply_key(key, value, c, file); !why.empty()) return why;
    n = value;
  }
  // Both checks wait for the end because the keys may come in any order. They come before
  // `bound_work`, which would otherwise lift a zero or negative lifespan to the minimum and hide
  // the mistake.
  if (c.max_particles <= 0) return format("maxParticles is %d; it must be above 0", c.max_particles);
  if (!(c.lifespan > 0)) return format("particleLifespan is %g; it must be above 0", double(c.lifespan));
  bound_work(c, file);
  out = std::move(c);
  return {};
}

/// What a particle counts against the stage's area budget, all its life.
double reach_area(const Particle& p) { return static_cast<double>(p.reach) * static_cast<double>(p.reach); }

// Each channel has its own random factor, so the hue varies as well as the brightness. Clamping
// keeps the result displayable: base 0.9 with variance 0.3 and factor 1 gives 1.2, kept as 1.
Color4f clamped(const Color4f& base, const Color4f& var, float r1, float r2, float r3, float r4) {
  return {std::clamp(base.r + var.r * r1, 0.0f, 1.0f), std::clamp(base.g + var.g * r2, 0.0f, 1.0f),
          std::clamp(base.b + var.b * r3, 0.0f, 1.0f), std::clamp(base.a + var.a * r4, 0.0f, 1.0f)};
}

}  // namespace

namespace {
bool report(const std::string& file, const std::string& why) {
  if (why.empty()) return true;
  log("particle file \"%s\": %s; the effect stays empty", file.c_str(), why.c_str());
  return false;
}
}  // namespace

bool load_particle_config(const std::string& file, ParticleConfig& out) { return report(file, parse(file, out)); }

bool parse_particle_config(std::string_view text, const std::string& file, ParticleConfig& out) {
  return report(file, parse_text(text, file, out));
}

// --- ParticleDefinitions -------------------------------------------------------

ParticleDefinitions& ParticleDefinitions::shared() {
  static ParticleDefinitions definitions;
  return definitions;
}

const ParticleConfig* ParticleDefinitions::get(const std::string& file) {
  // Keyed by the resolved path, so names that lead to the same file share one entry. The entry
  // starts empty and stays empty when loading fails; later requests then return null without
  // reading the file or logging again.
  auto [it, fresh] = by_path_.try_emplace(asset_path(file));
  if (fresh) {
    ParticleConfig config;
    if (load_particle_config(file, config)) it->second = std::move(config);
  }
  return it->second ? &*it->second : nullptr;
}

// --- ParticleSystem ------------------------------------------------------------

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  const ParticleConfig* config = ParticleDefinitions::shared().get(file);
  // A refused file still yields a node, one that is inactive and has no particles, so callers need
  // no null check.
  return std::make_unique<ParticleSystem>(file, config ? *config : ParticleConfig{}, config != nullptr);
}

ParticleSystem::ParticleSystem(std::string file, ParticleConfig config, bool ok)
    : file_(std::move(file)), config_(std::move(config)) {
  // Reads `config_` because `config` has been moved from. The tests also cover a configuration
  // that did not come through the parser: `advance` divides by the lifespan.
  active_ = emitting_ = ok && config_.max_particles > 0 && config_.lifespan > 0;
  if (ok) texture_ = TextureCache::shared().get(config_.texture);
}

// Needed for a system destroyed without leaving the scene first: the registry holds plain pointers
// and would go on advancing a dead object.
ParticleSystem::~ParticleSystem() { unregister(); }

// May be called repeatedly: finishing, leaving the scene and destruction all come here, and the
// flag lets only the first reach the registry.
void ParticleSystem::unregister() {
  if (!registered_) return;
  registered_ = false;
  Director::shared().particles().remove(this);
}

void ParticleSystem::on_enter() {
  Node::on_enter();
  // An effect that has finished is not registered again when its node re-enters the scene.
  if (active_ && !registered_) {
    registered_ = true;
    Director::shared().particles().add(this);
  }
}

// Leaving pauses the effect. Its particles and elapsed time are kept, and they go on from there if
// the node enters again while still active.
void ParticleSystem::on_exit() {
  unregister();
  Node::on_exit();
}

// Returns a value from -1 to 1. The state must not be zero: shifting and xoring zero gives zero,
// and each draw would then be -1.
float ParticleSystem::random_m11() {
  // xorshift32: cheap, and the same sequence on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Worked in double because a float cannot hold every 32-bit value. The largest state,
  // 4294967295, gives exactly 1, and 2147483648 gives nearly 0.
  return static_cast<float>(static_cast<double>(rng_) / 4294967295.0 * 2.0 - 1.0);
}

// Draws its random values in a fixed order. Moving, adding or dropping a draw shifts all later
// ones and changes how the effects look for the same starting state.
void ParticleSystem::emit_one() {
  const ParticleConfig& c = config_;
  Particle p{};
  p.time_to_live = c.lifespan + c.lifespan_var * random_m11();
  p.pos = {c.source_var.x * random_m11(), c.source_var.y * random_m11()};
  // `pos` is an offset from the emitter, so the emitter's position at birth is kept beside it.
  p.start_pos = position();

  // Drawn into named variables because the order in which function arguments are evaluated is
  // unspecified; passed directly to `clamped`, the draws could land on different channels with
  // another compiler.
  const float r1 = random_m11(), r2 = random_m11(), r3 = random_m11(), r4 = random_m11();
  p.color = clamped(c.start_color, c.start_color_var, r1, r2, r3, r4);
  const float e1 = random_m11(), e2 = random_m11(), e3 = random_m11(), e4 = random_m11();
  const Color4f end = clamped(c.end_color, c.end_color_var, e1, e2, e3, e4);

  const float start_size = std::max(0.0f, c.start_size + c.start_size_var * random_m11());
  p.size = start_size;
  // An end size of exactly -1 means that the particle keeps its starting size; the end variance is
  // then ignored and no random value is drawn for it.
  const float end_size = c.end_size == -1 ? start_size : std::max(0.0f, c.end_size + c.end_size_var * random_m11());
  // Size runs in a straight line from start to end, so the larger of the two is the most the
  // particle will cover. One growing from 10 to 30 counts 30 x 30 = 900 from birth, and the area
  // budget cannot be overrun by growth.
  p.reach = std::max(start_size, end_size);

  const float start_spin = c.start_spin + c.start_spin_var * random_m11();
  const float end_spin = c.end_spin + c.end_spin_var * random_m11();
  p.rotation = start_spin;

  const double angle = static_cast<double>(c.angle + c.angle_var * random_m11()) * std::numbers::pi / 180.0;
  // The variance can turn the speed negative, which sends the particle opposite to its angle.
  const float speed = c.speed + c.speed_var * random_m11();
  p.dir = Vec2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))} * speed;
  p.radial_accel = c.radial_accel + c.radial_accel_var * random_m11();
  p.tangential_accel = c.tangential_accel + c.tangential_accel_var * random_m11();

  // A variance can leave a particle no life at all: it counts as emitted but is never shown.
  if (!(p.time_to_live > 0)) return;
  // Above zero after the test before it, so the divisions hold. The deltas are per second: a size
  // going from 10 to 30 over 2 seconds gains 10 a second.
  const float ttl = p.time_to_live;
  p.delta_color = {(end.r - p.color.r) / ttl, (end.g - p.color.g) / ttl, (end.b - p.color.b) / ttl,
                   (end.a - p.color.a) / ttl};
  p.delta_size = (end_size - start_size) / ttl;
  p.delta_rotation = (end_spin - start_spin) / ttl;
  particles_.push_back(p);
}

// Moves the living particles, emits new ones within `allowed`, then retires the effect if nothing
// is left. The allowance limits births only: particles already alive are not removed when it
// shrinks.
void ParticleSystem::advance(float dt, const ParticleShare& allowed) {
  if (!active_) return;

  // Existing particles first, so that particles born in this frame start at
  // their emission values whatever the frame length.
  size_t live = 0;
  // Summed afresh from the survivors in each call, so rounding errors do not build up over a long
  // effect.
  area_ = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.time_to_live -= dt;
    if (p.time_to_live <= 0) continue;
    Vec2 radial;
    // A particle exactly on the emitter has no outward direction, and dividing by its zero length
    // would give NaN, which would then stay in its position for good.
    if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
    // The outward direction turned a quarter circle: for an outward (1, 0), a positive
    // acceleration pushes along (0, 1).
    const Vec2 tangential{-radial.y * p.tangential_accel, radial.x * p.tangential_accel};
    // Velocity changes before position, so the move uses the new velocity. From rest, with gravity
    // -100 and dt 0.5, the velocity becomes -50 and the particle moves -25 in the same step.
    p.dir += (radial * p.radial_accel + tangential + config_.gravity) * dt;
    p.pos += p.dir * dt;
    p.color.r += p.delta_color.r * dt;
    p.color.g += p.delta_color.g * dt;
    p.color.b += p.delta_color.b * dt;
    p.color.a += p.delta_color.a * dt;
    p.size = std::max(0.0f, p.size + p.delta_size * dt);
    p.rotation += p.delta_rotation * dt;
    area_ += reach_area(p);
    // Closes the gaps left by dead particles while keeping the order. `live` does not pass `i`, so
    // no unread particle is overwritten: with the second of three dead, the third moves into its
    // slot and the resize cuts the tail.
    if (live != i) particles_[live] = p;
    ++live;
  }
  particles_.resize(live);

  if (emitting_) {
    // Emission stops exactly `duration` seconds in, even inside a frame.
    double emit_time = dt;
    // With a duration of 1, 0.98 seconds elapsed and a dt of 0.05, only the remaining 0.02 seconds
    // emit.
    if (config_.duration != -1) emit_time = std::clamp(config_.duration - elapsed_, 0.0, emit_time);
    elapsed_ += dt;
    // Ends emission from the next frame on; the particles due from the remaining time are still
    // emitted below.
    if (config_.duration != -1 && elapsed_ >= config_.duration) emitting_ = false;

    // Replaces particles as fast as they die at the mean lifespan: 100 particles living 2 seconds
    // need 50 a second. A dt of 0.05 then adds 2.5 to the counter, of which 2 are emitted and 0.5
    // is carried.
    const double rate = static_cast<double>(config_.max_particles) / static_cast<double>(config_.lifespan);
    emit_counter_ += emit_time * rate;
    const auto max = std::min(static_cast<size_t>(config_.max_particles), allowed.particles);
    if (emit_counter_ >= 1) {
      // Whole particles due; the fraction carries on. A full pool drops the
      // rest rather than saving it for a burst later, so a frame never emits
      // more than the pool holds.
      const double due = std::floor(emit_counter_);
      emit_counter_ -= due;
      // The allowance can fall below the number alive when other effects start. The inner `min`
      // keeps the unsigned subtraction from wrapping: 80 alive against 50 allowed leaves room for
      // 0.
      const size_t room = max - std::min(max, particles_.size());
      // Compared as doubles, so a very large `due` is not converted to an integer that cannot hold
      // it.
      const size_t count = due < static_cast<double>(room) ? static_cast<size_t>(due) : room;
      for (size_t i = 0; i < count; ++i) {
        const size_t before = particles_.size();
        emit_one();
        // A particle born without life was not stored. Going on would count the previous
        // particle's area again, or read the back of an empty list.
        if (particles_.size() == before) continue;
        const double area = reach_area(particles_.back());
        if (area_ + area > allowed.area) {  // the area is spent: the rest goes as a full pool's would
          particles_.pop_back();
          break;
        }
        area_ += area;
      }
    }
  }

  // Both conditions are needed: the pool may be empty between births, and the last particles
  // outlive the emission. The call to `unregister` changes the registry's list while `update` is
  // walking it.
  if (!emitting_ && particles_.empty()) {
    active_ = false;
    unregister();
  }
}

std::string ParticleSystem::describe() const {
  return format("particles %s (%zu live)", file_.c_str(), particles_.size());
}

void ParticleSystem::draw(Renderer& r, const Affine& world) const { r.draw_particles(*this, world); }

// --- ParticleRegistry ----------------------------------------------------------

void ParticleRegistry::add(ParticleSystem* p) {
  // A system listed twice would be advanced twice a frame and its particles counted double.
  if (!p || std::find(active_.begin(), active_.end(), p) != active_.end()) return;
  active_.push_back(p);
}

void ParticleRegistry::remove(ParticleSystem* p) {
  const auto it = std::find(active_.begin(), active_.end(), p);
  if (it != active_.end()) active_.erase(it);
}

size_t ParticleRegistry::live_particles() const {
  size_t live = 0;
  for (const ParticleSystem* p : active_) live += p->particles().size();
  return live;
}

double ParticleRegistry::live_area() const {
  double area = 0;
  for (const ParticleSystem* p : active_) area += p->area();
  return area;
}

// Splits the particle limit evenly among the active systems, with at least one each. The area
// limit is not split: systems earlier in the list have first claim on what is free. The early
// return also keeps the division from meeting an empty list.
void ParticleRegistry::update(float dt) {
  if (active_.empty()) return;
  // An effect that held more than its share before others arrived emits
  // nothing until its particles die down.
  const size_t share = std::max<size_t>(1, L::max_live_particles / active_.size());
  // Counted once for the whole pass, then corrected after each system, so later systems see what
  // earlier ones have just emitted or lost.
  size_t live = live_particles();
  double area = live_area();
  // A system that finishes removes itself from the list during its advance:
  // index access, and the index only moves on when the entry is still there.
  for (size_t i = 0; i < active_.size();) {
    ParticleSystem* p = active_[i];
    const size_t others = live - p->particles().size();
    // Repeated floating-point subtraction can end slightly below zero, hence the floor.
    const double others_area = std::max(0.0, area - p->area());
    // The smaller of the even share and what the others leave free. With a limit of 1000 and two
    // systems the share is 500, but if the other already holds 700, this one may hold 300.
    p->advance(dt, {std::min(share, L::max_live_particles - std::min(L::max_live_particles, others)),
                    std::max(0.0, L::max_live_area - others_area)});
    live = others + p->particles().size();
    area = others_area + p->area();
    if (i < active_.size() && active_[i] == p) ++i;
  }
}

}  // namespace eng
