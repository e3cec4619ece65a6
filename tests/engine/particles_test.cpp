// Particle effects: definition files, emission, gravity physics, finishing
// and the director's registry of effects that still need updates.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/particles.h"
#include "engine/core/renderer.h"
#include "engine/core/texture.h"
#include "engine_fixture.h"

namespace fs = std::filesystem;
using eng::ParticleConfig;
using eng::ParticleSystem;
using eng::Vec2;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

/// A property list of `entries`: key name, then the value element as XML.
std::string plist(const Entries& entries) {
  // Entries go out in the order given, with no escaping and no check for repeated keys. A value
  // must therefore be a complete XML element, which also lets a test hand in a malformed or
  // unusual one.
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) s += "  <key>" + key + "</key>\n  " + value + "\n";
  return s + "</dict>\n</plist>\n";
}
// std::to_string writes six decimals, so a value such as 1e-30 would come out as 0.000000. Cases
// with very small or very large numbers write their element by hand instead.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(int v) { return "<integer>" + std::to_string(v) + "</integer>"; }

/// A steady emitter: no variance anywhere, so every frame's count is exact.
Entries steady(int max, double lifespan, double duration = -1) {
  // The emission rate is max / lifespan per second, so steady(16, 2) emits 8 a second and levels
  // off at 16 live particles. A duration of -1 means the effect never stops emitting. The texture
  // is the picture that SetUp() writes, so loading it logs nothing.
  return {{"maxParticles", integer(max)},
          {"particleLifespan", real(lifespan)},
          {"duration", real(duration)},
          {"speed", real(20)},
          {"textureFileName", "<string>spark.png</string>"}};
}

// Gives each test an asset folder of its own, holding one small picture, and makes it the engine's
// asset root while the test runs. Effects are added to a scene that is started on first use, and
// driver moves time forward for the whole engine.
class Particles : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The old root has to be read before set_asset_root() below replaces it, as TearDown() puts it
    // back for the tests that follow in the same process.
    old_root_ = eng::asset_root();
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test has a slash in its name, as in "IsRefusedAtOnceWithItsNameAndWhy/fifo".
    // Left in, it would make a nested folder, and TearDown() would remove only the inner one.
    std::replace(test.begin(), test.end(), '/', '_');
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("particles_test_" + std::to_string(getpid()) + "_" + test);
    fs::create_directories(dir_);
    eng::set_asset_root(dir_.string());
    write_png("spark.png", 8, 4);
  }
  void TearDown() override {
    // The base class shuts down first, while the assets are still in place; the folder goes last.
    // The error code makes remove_all() report a failure without throwing, so a leftover folder
    // does not fail the test.
    EngineTest::TearDown();
    eng::set_asset_root(old_root_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  void write_png(const std::string& name, unsigned char w, unsigned char h) {
    // Only the signature and the start of the IHDR chunk, without pixels: enough to read a size
    // from. Width and height are four-byte big-endian fields of which just the last byte is
    // filled, so neither can exceed 255.
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0,    w,    0, 0, 0, h};
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
  }

  /// Runs a scene and adds an effect made from `entries` to it.
  ParticleSystem* add_effect(const std::string& name, const Entries& entries) {
    // The file must exist before create() reads it. A name that was already created in the same
    // test keeps its first definition, so use a new name for new entries, or clear
    // ParticleDefinitions first. The returned pointer does not own the effect; the scene does.
    write(name, plist(entries));
    return scene()->add_child(ParticleSystem::create(name));
  }
  eng::Node* scene() {
    // The scene is started once and remembered, so that several effects in one test share it.
    // After a replace_scene() the remembered pointer no longer names the running scene, and a test
    // that goes on adding effects must set scene_ itself.
    if (!scene_) scene_ = run_node()->parent();
    return scene_;
  }
  // Counts the effects that still get updates from the director, which is not the number in the
  // scene: a finished effect leaves the registry but stays a child.
  size_t registered() const { return eng::Director::shared().particles().size(); }
  // Compares addresses only, so the child pointer is not followed.
  static bool has_child(const eng::Node& parent, const eng::Node* child) {
    return std::any_of(parent.children().begin(), parent.children().end(),
                       [&](const auto& c) { return c.get() == child; });
  }

  fs::path dir_;
  std::string old_root_;
  eng::Node* scene_ = nullptr;
};

// --- definition files ----------------------------------------------------------

struct KeyCase {
  // One key with its value and the field it should land in. The reader returns a double whatever
  // the field's type, so that integer and floating-point fields share one table.
  const char* key;
  std::string value;
  std::function<double(const ParticleConfig&)> read;
  double expected;
};

TEST_F(Particles, ReadsEveryKeyOfTheDefinitionFile) {
  // The fractions are sums of powers of two, such as 0.1875 = 1/8 + 1/16. They pass through six
  // decimals and a float without rounding, which is why the results can be compared as exact
  // doubles. A count given as a real and an angle given as an integer show that either number
  // element is taken for either kind of field.
  const KeyCase cases[] = {
      {"maxParticles", "<real>150</real>", [](auto& c) { return c.max_particles; }, 150},
      {"duration", real(2.5), [](auto& c) { return c.duration; }, 2.5},
      {"particleLifespan", real(1.25), [](auto& c) { return c.lifespan; }, 1.25},
      {"particleLifespanVariance", real(0.5), [](auto& c) { return c.lifespan_var; }, 0.5},
      {"angle", integer(45), [](auto& c) { return c.angle; }, 45},
      {"angleVariance", real(10), [](auto& c) { return c.angle_var; }, 10},
      {"speed", real(120), [](auto& c) { return c.speed; }, 120},
      {"speedVariance", real(30), [](auto& c) { return c.speed_var; }, 30},
      {"gravityx", real(-3), [](auto& c) { return c.gravity.x; }, -3},
      {"gravityy", real(-98), [](auto& c) { return c.gravity.y; }, -98},
      {"radialAcceleration", real(7), [](auto& c) { return c.radial_accel; }, 7},
      {"radialAccelVariance", real(2), [](auto& c) { return c.radial_accel_var; }, 2},
      {"tangentialAcceleration", real(-8), [](auto& c) { return c.tangential_accel; }, -8},
      {"tangentialAccelVariance", real(4), [](auto& c) { return c.tangential_accel_var; }, 4},
      {"sourcePositionVariancex", real(11), [](auto& c) { return c.source_var.x; }, 11},
      {"sourcePositionVariancey", real(12), [](auto& c) { return c.source_var.y; }, 12},
      {"startParticleSize", real(32), [](auto& c) { return c.start_size; }, 32},
      {"startParticleSizeVariance", real(6), [](auto& c) { return c.start_size_var; }, 6},
      {"finishParticleSize", real(3), [](auto& c) { return c.end_size; }, 3},
      {"finishParticleSizeVariance", real(1), [](auto& c) { return c.end_size_var; }, 1},
      {"rotationStart", real(15), [](auto& c) { return c.start_spin; }, 15},
      {"rotationStartVariance", real(5), [](auto& c) { return c.start_spin_var; }, 5},
      {"rotationEnd", real(270), [](auto& c) { return c.end_spin; }, 270},
      {"rotationEndVariance", real(9), [](auto& c) { return c.end_spin_var; }, 9},
      {"startColorRed", real(0.125), [](auto& c) { return c.start_color.r; }, 0.125},
      {"startColorGreen", real(0.25), [](auto& c) { return c.start_color.g; }, 0.25},
      {"startColorBlue", real(0.375), [](auto& c) { return c.start_color.b; }, 0.375},
      {"startColorAlpha", real(0.5), [](auto& c) { return c.start_color.a; }, 0.5},
      {"startColorVarianceRed", real(0.0625), [](auto& c) { return c.start_color_var.r; }, 0.0625},
      {"startColorVarianceGreen", real(0.125), [](auto& c) { return c.start_color_var.g; }, 0.125},
      {"startColorVarianceBlue", real(0.1875), [](auto& c) { return c.start_color_var.b; }, 0.1875},
      {"startColorVarianceAlpha", real(0.25), [](auto& c) { return c.start_color_var.a; }, 0.25},
      {"finishColorRed", real(0.625), [](auto& c) { return c.end_color.r; }, 0.625},
      {"finishColorGreen", real(0.75), [](auto& c) { return c.end_color.g; }, 0.75},
      {"finishColorBlue", real(0.875), [](auto& c) { return c.end_color.b; }, 0.875},
      {"finishColorAlpha", real(0), [](auto& c) { return c.end_color.a; }, 0},
      {"finishColorVarianceRed", real(0.3125), [](auto& c) { return c.end_color_var.r; }, 0.3125},
      {"finishColorVarianceGreen", real(0.375), [](auto& c) { return c.end_color_var.g; }, 0.375},
      {"finishColorVarianceBlue", real(0.4375), [](auto& c) { return c.end_color_var.b; }, 0.4375},
      {"finishColorVarianceAlpha", real(0.5), [](auto& c) { return c.end_color_var.a; }, 0.5},
      {"blendFuncSource", integer(1), [](auto& c) { return c.blend_src; }, 1},
      {"blendFuncDestination", "<real>771</real>", [](auto& c) { return c.blend_dst; }, 771},
  };
  // The blanks around the picture's name must be trimmed, or the comparison with "spark.png" below
  // fails. The nested dictionary carries a key and a value of its own, which must be skipped
  // together with it and not taken for entries of the outer one.
  Entries entries = {{"emitterType", real(0)},
                     {"textureFileName", "<string> spark.png </string>"},
                     // Keys this engine does not use, with values of every shape.
                     {"rotationIsDir", "<true/>"},
                     {"yCoordFlipped", "<false/>"},
                     {"textureImageData", "<string>H4sIAAAAAAAAA</string>"},
                     {"configName", "<dict><key>x</key><real>1</real></dict>"},
                     {"sourcePositionx", real(512)}};
  for (const auto& c : cases) entries.emplace_back(c.key, c.value);
  write("all.plist", plist(entries));

  ParticleConfig config;
  ASSERT_TRUE(eng::load_particle_config("all.plist", config));
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.read(config), c.expected) << c.key;
  EXPECT_EQ(config.texture, "spark.png");
  // Keys the engine does not use are passed over without a word; a log line here would appear for
  // ordinary files.
  EXPECT_TRUE(backend.texts("log ").empty());
}

TEST_F(Particles, MissingKeysKeepTheirDefaults) {
  write("least.plist", plist({{"maxParticles", integer(10)}}));
  ParticleConfig config;
  ASSERT_TRUE(eng::load_particle_config("least.plist", config));
  EXPECT_EQ(config.max_particles, 10);
  // Two of these defaults are marks and not amounts: a duration of -1 is endless emission, and a
  // finish size of -1 keeps a particle at its start size.
  EXPECT_EQ(config.duration, -1);
  EXPECT_EQ(config.lifespan, 1);
  EXPECT_EQ(config.end_size, -1);
  EXPECT_EQ(config.blend_src, 770);
  EXPECT_EQ(config.blend_dst, 771);
  EXPECT_EQ(config.start_color.a, 1);
  EXPECT_EQ(config.end_color_var.a, 0);
  EXPECT_EQ(config.texture, "");
}

TEST_F(Particles, AnotherEmitterTypeIsLoggedAndRunsAsGravity) {
  // An unsupported type is no reason to refuse the file. The load succeeds, one line says what was
  // done, and the gravity keys count as in any other file.
  Entries e = steady(4, 1);
  e.emplace_back("emitterType", real(1));
  e.emplace_back("gravityy", real(-50));
  write("radial.plist", plist(e));
  ParticleConfig config;
  ASSERT_TRUE(eng::load_particle_config("radial.plist", config));
  EXPECT_TRUE(backend.has("log particle file \"radial.plist\": emitterType 1 is not supported; treated as gravity"));
  EXPECT_EQ(config.gravity.y, -50);
}

// The name serves as file name and as the end of the test's name, so it may hold only letters,
// digits and underscores. The last field is a piece of the expected log line, not the whole of it.
struct BadFile {
  const char* name;
  const char* content;  // null: no file at all
  const char* why;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in
// ::testing::Test a second time beside the one that Particles already has.
class BadParticleFile : public Particles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadParticleFile, IsLoggedWithItsNameAndGivesAFinishedEffect) {
  const BadFile& c = GetParam();
  const std::string file = std::string(c.name) + ".plist";
  if (c.content) write(file, c.content);
  std::vector<std::string> lines;
  eng::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });

  ParticleConfig config;
  // A value that no file here contains, to show below whether a failed load wrote into the output
  // before it gave up.
  config.max_particles = 77;
  EXPECT_FALSE(eng::load_particle_config(file, config));
  EXPECT_EQ(config.max_particles, 77) << "a failed load leaves the output alone";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"" + file + "\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];

  lines.clear();
  // The direct load above stored nothing for later, so create() reads the file again and logs it
  // again. One line is expected, not two: an effect without a definition must not go on to look
  // for a texture.
  auto* effect = scene()->add_child(ParticleSystem::create(file));
  EXPECT_EQ(lines.size(), 1u) << "create logs the file once, and nothing about a texture";
  EXPECT_FALSE(effect->active());
  // The effect has entered the scene but counts as finished from the start, so it never takes a
  // place among those that need updates.
  EXPECT_EQ(registered(), 0u);
  driver.advance(1.0);
  EXPECT_TRUE(effect->particles().empty());
  EXPECT_TRUE(has_child(*scene(), effect));
  EXPECT_EQ(effect->describe(), "particles " + file + " (0 live)");
}

// These strings have names because BadFile keeps only pointers into them, which must stay valid
// until the last case has run. Within a file, globals are initialised from top to bottom, so this
// tail has to stand above the strings built from it.
const std::string minimal_tail = "<key>particleLifespan</key><real>1</real></dict></plist>";
// Here the dictionary ends where the value of speed is due. The count before it is valid, so the
// missing value is the first thing that can be reported.
const std::string no_value = "<plist><dict><key>maxParticles</key><integer>5</integer><key>speed</key></dict></plist>";
const std::string string_count = "<plist><dict><key>maxParticles</key><string>10</string>" + minimal_tail;
const std::string real_texture = "<plist><dict><key>maxParticles</key><integer>5</integer>"
                                 "<key>textureFileName</key><real>1</real>" + minimal_tail;
const std::string word_speed = "<plist><dict><key>maxParticles</key><integer>5</integer>"
                               "<key>speed</key><real>fast</real>" + minimal_tail;
// C's number parsing accepts "inf", so a check that the text parses is not enough. The value must
// be refused as a word would be, because an infinite angle gives no usable direction.
const std::string inf_angle = "<plist><dict><key>maxParticles</key><integer>5</integer>"
                              "<key>angle</key><real>inf</real>" + minimal_tail;
const std::string zero_count = "<plist><dict><key>maxParticles</key><integer>0</integer>" + minimal_tail;
const std::string negative_count = "<plist><dict><key>maxParticles</key><integer>-5</integer>" + minimal_tail;
// Without the key the count stays at its default of 0 and fails the same test as a written 0,
// which is why both cases expect the same message.
const std::string no_count = "<plist><dict>" + minimal_tail;
const std::string zero_life = "<plist><dict><key>maxParticles</key><integer>5</integer>"
                              "<key>particleLifespan</key><real>0</real></dict></plist>";
const std::string negative_life = "<plist><dict><key>maxParticles</key><integer>5</integer>"
                                  "<key>particleLifespan</key><real>-2</real></dict></plist>";
// A dictionary alternates keys and values. A value in a key's place is an error at once, since
// skipping it would leave every later pair in doubt.
const std::string stray_value = "<plist><dict><real>1</real>" + minimal_tail;

INSTANTIATE_TEST_SUITE_P(
    Cases, BadParticleFile,
    ::testing::Values(BadFile{"missing", nullptr, "missing"},
                      BadFile{"truncated", "<plist><dict><key>maxParticles</key><integer>5", "XML error"},
                      BadFile{"empty", "", "XML error"},
                      BadFile{"not_plist", "<html><body/></html>", "not a property list"},
                      BadFile{"no_value", no_value.c_str(), "key speed has no value"},
                      BadFile{"stray_value", stray_value.c_str(), "<real> where a <key> belongs"},
                      BadFile{"string_count", string_count.c_str(), "maxParticles is <string>, not a number"},
                      BadFile{"real_texture", real_texture.c_str(), "textureFileName is <real>, not a <string>"},
                      BadFile{"word_speed", word_speed.c_str(), "speed holds \"fast\", not a number"},
                      BadFile{"inf_angle", inf_angle.c_str(), "angle holds \"inf\", not a number"},
                      BadFile{"zero_count", zero_count.c_str(), "maxParticles is 0; it must be above 0"},
                      BadFile{"negative_count", negative_count.c_str(), "maxParticles is -5; it must be above 0"},
                      BadFile{"no_count", no_count.c_str(), "maxParticles is 0; it must be above 0"},
                      BadFile{"zero_life", zero_life.c_str(), "particleLifespan is 0; it must be above 0"},
                      BadFile{"negative_life", negative_life.c_str(), "particleLifespan is -2; it must be above 0"}),
    [](const auto& p) { return std::string(p.param.name); });

// A value that sizes the effect's work or memory, out of range: logged with the
// file and the field, kept at the bound, and the effect plays within it.
struct OutOfRange {
  // The reader returns what the config holds after loading and is compared with the kept value.
  // The logged lines are the full text after the file's name, in the order in which they must
  // appear.
  const char* name;
  Entries entries;
  std::function<double(const ParticleConfig&)> read;
  double kept;
  std::vector<std::string> logged;  // each after "particle file "NAME.plist": "
};

// GoogleTest finds this function through the argument's type. Without it, a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const OutOfRange& c, std::ostream* os) { *os << c.name; }

/// What a renderer turns into pixels stays finite, and a particle no larger
/// than its start or finish size at their widest.
void expect_drawable(const ParticleSystem& effect) {
  // A size is its base plus or minus its variance, and each is bounded by max_size: 256 + 256 =
  // 512 at the widest. The rotation below gets its factor of 2 in the same way. A failed assertion
  // leaves only this function, and the calling test goes on.
  constexpr double widest = 2 * eng::ParticleLimits::max_size;
  for (const auto& p : effect.particles()) {
    for (const float v : {p.pos.x, p.pos.y, p.start_pos.x, p.start_pos.y, p.size, p.rotation})
      ASSERT_TRUE(std::isfinite(v)) << effect.file();
    ASSERT_LE(p.size, widest) << effect.file();
    ASSERT_LE(std::fabs(p.rotation), 2 * eng::ParticleLimits::max_degrees) << effect.file();
  }
}

class OutOfRangeParticleFile : public Particles, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(OutOfRangeParticleFile, IsBoundedLoggedAndPlaysWithinTheBound) {
  const OutOfRange& c = GetParam();
  const std::string file = std::string(c.name) + ".plist";
  write(file, plist(c.entries));
  std::vector<std::string> lines;
  eng::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  ParticleConfig config;
  ASSERT_TRUE(eng::load_particle_config(file, config));
  // The load returns true although the value was bad: such a field is moved to its bound, while a
  // value that is no number, or a count of 0, refuses the whole file.
  EXPECT_DOUBLE_EQ(c.read(config), c.kept);
  std::vector<std::string> expected;
  for (const auto& line : c.logged) expected.push_back("particle file \"" + file + "\": " + line);
  // Comparing the whole list also catches a second report of the same field, and a report about a
  // field that was in range.
  EXPECT_EQ(lines, expected);

  // Before the bounds, a tiny lifespan spun the emission loop for ever and a
  // huge count allocated until memory ran out.
  auto* effect = scene()->add_child(ParticleSystem::create(file));
  // Thirty ordinary frames let motion and growth add up, so that a value which is harmless at
  // birth but runs away later is caught as well.
  for (int i = 0; i < 30; ++i) {
    driver.step();
    ASSERT_LE(effect->particles().size(), static_cast<size_t>(effect->config().max_particles));
    expect_drawable(*effect);
  }
  lines.clear();
  // At the bound of 10000 particles with a life of 1 s, a million seconds would mean 1e10 births.
  // The births must be limited by the room in the pool, not by the length of the frame.
  effect->advance(1e6f);  // one absurd frame: at most a pool's worth of work
  EXPECT_LE(effect->particles().size(), static_cast<size_t>(eng::ParticleLimits::max_particles));
  expect_drawable(*effect);
}

// Fields that may be negative have bounds that mirror each other, and a bad value goes to the
// bound on its own side. For the duration, -5 becomes 0, while -1 stays the mark of an endless
// effect. A float cannot hold 0.01 exactly, so the expected value goes through the same cast. The
// last case joins both limits: 10000 particles over 0.01 s, about a million a second, is the
// highest rate the bounds allow.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfRangeParticleFile,
    ::testing::Values(
        OutOfRange{"huge_count",
                   {{"maxParticles", integer(2000000000)}, {"particleLifespan", real(1)}},
                   [](auto& c) { return c.max_particles; },
                   10000,
                   {"maxParticles 2e+09 is out of range (1 to 10000); 10000 is used"}},
        OutOfRange{"count_beyond_int",
                   {{"maxParticles", "<real>1e12</real>"}, {"particleLifespan", real(1)}},
                   [](auto& c) { return c.max_particles; },
                   10000,
                   {"maxParticles 1e+12 is out of range (1 to 10000); 10000 is used"}},
        OutOfRange{"tiny_life",
                   {{"maxParticles", integer(50)}, {"particleLifespan", "<real>1e-30</real>"}},
                   [](auto& c) { return c.lifespan; },
                   static_cast<double>(static_cast<float>(0.01)),
                   {"particleLifespan 1e-30 is out of range (0.01 to 3600); 0.01 is used"}},
        OutOfRange{"long_life",
                   {{"maxParticles", integer(50)}, {"particleLifespan", "<real>1e9</real>"}},
                   [](auto& c) { return c.lifespan; },
                   3600,
                   {"particleLifespan 1e+09 is out of range (0.01 to 3600); 3600 is used"}},
        OutOfRange{"wide_life_variance",
                   {{"maxParticles", integer(50)}, {"particleLifespanVariance", "<real>-1e9</real>"}},
                   [](auto& c) { return c.lifespan_var; },
                   -3600,
                   {"particleLifespanVariance -1e+09 is out of range (-3600 to 3600); -3600 is used"}},
        OutOfRange{"endless_duration",
                   {{"maxParticles", integer(50)}, {"duration", "<real>1e12</real>"}},
                   [](auto& c) { return c.duration; },
                   3600,
                   {"duration 1e+12 is out of range (0 to 3600); 3600 is used"}},
        OutOfRange{"negative_duration",
                   {{"maxParticles", integer(50)}, {"duration", real(-5)}},
                   [](auto& c) { return c.duration; },
                   0,
                   {"duration -5 is out of range (0 to 3600); 0 is used"}},
        // Sizes, rotations, motion and spread: before their bounds a renderer got
        // infinite or NaN corners, or sizes beyond an int.
        OutOfRange{"start_size_1e13",
                   {{"maxParticles", integer(50)}, {"startParticleSize", "<real>1e13</real>"}},
                   [](auto& c) { return c.start_size; },
                   256,
                   {"startParticleSize 1e+13 is out of range (-256 to 256); 256 is used"}},
        OutOfRange{"start_size_float_max",
                   {{"maxParticles", integer(50)}, {"startParticleSize", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.start_size; },
                   256,
                   {"startParticleSize 3.4e+38 is out of range (-256 to 256); 256 is used"}},
        OutOfRange{"start_size_beyond_float",
                   {{"maxParticles", integer(50)}, {"startParticleSize", "<real>1e300</real>"}},
                   [](auto& c) { return c.start_size; },
                   256,
                   {"startParticleSize 1e+300 is out of range (-256 to 256); 256 is used"}},
        OutOfRange{"start_size_variance",
                   {{"maxParticles", integer(50)}, {"startParticleSizeVariance", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.start_size_var; },
                   256,
                   {"startParticleSizeVariance 3.4e+38 is out of range (-256 to 256); 256 is used"}},
        OutOfRange{"finish_size",
                   {{"maxParticles", integer(50)}, {"finishParticleSize", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.end_size; },
                   256,
                   {"finishParticleSize 3.4e+38 is out of range (-256 to 256); 256 is used"}},
        OutOfRange{"finish_size_variance",
                   {{"maxParticles", integer(50)}, {"finishParticleSize", real(10)},
                    {"finishParticleSizeVariance", "<real>-3.4e38</real>"}},
                   [](auto& c) { return c.end_size_var; },
                   -256,
                   {"finishParticleSizeVariance -3.4e+38 is out of range (-256 to 256); -256 is used"}},
        OutOfRange{"rotation_start",
                   {{"maxParticles", integer(50)}, {"rotationStart", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.start_spin; },
                   3600,
                   {"rotationStart 3.4e+38 is out of range (-3600 to 3600); 3600 is used"}},
        OutOfRange{"rotation_end",
                   {{"maxParticles", integer(50)}, {"rotationEnd", "<real>-3.4e38</real>"},
                    {"rotationEndVariance", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.end_spin; },
                   -3600,
                   {"rotationEnd -3.4e+38 is out of range (-3600 to 3600); -3600 is used",
                    "rotationEndVariance 3.4e+38 is out of range (-3600 to 3600); 3600 is used"}},
        OutOfRange{"rotation_start_variance",
                   {{"maxParticles", integer(50)}, {"rotationStartVariance", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.start_spin_var; },
                   3600,
                   {"rotationStartVariance 3.4e+38 is out of range (-3600 to 3600); 3600 is used"}},
        OutOfRange{"angle",
                   {{"maxParticles", integer(50)}, {"speed", real(10)}, {"angle", "<real>3.4e38</real>"},
                    {"angleVariance", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.angle; },
                   3600,
                   {"angle 3.4e+38 is out of range (-3600 to 3600); 3600 is used",
                    "angleVariance 3.4e+38 is out of range (-3600 to 3600); 3600 is used"}},
        OutOfRange{"radial_acceleration",
                   {{"maxParticles", integer(50)}, {"speed", real(10)}, {"radialAcceleration", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.radial_accel; },
                   10000,
                   {"radialAcceleration 3.4e+38 is out of range (-10000 to 10000); 10000 is used"}},
        OutOfRange{"radial_variance",
                   {{"maxParticles", integer(50)}, {"speed", real(10)}, {"radialAccelVariance", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.radial_accel_var; },
                   10000,
                   {"radialAccelVariance 3.4e+38 is out of range (-10000 to 10000); 10000 is used"}},
        OutOfRange{"tangential_acceleration",
                   {{"maxParticles", integer(50)}, {"speed", real(10)},
                    {"tangentialAcceleration", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.tangential_accel; },
                   10000,
                   {"tangentialAcceleration 3.4e+38 is out of range (-10000 to 10000); 10000 is used"}},
        OutOfRange{"tangential_variance",
                   {{"maxParticles", integer(50)}, {"speed", real(10)},
                    {"tangentialAccelVariance", "<real>-3.4e38</real>"}},
                   [](auto& c) { return c.tangential_accel_var; },
                   -10000,
                   {"tangentialAccelVariance -3.4e+38 is out of range (-10000 to 10000); -10000 is used"}},
        OutOfRange{"speed",
                   {{"maxParticles", integer(50)}, {"speed", "<real>3.4e38</real>"},
                    {"speedVariance", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.speed; },
                   10000,
                   {"speed 3.4e+38 is out of range (-10000 to 10000); 10000 is used",
                    "speedVariance 3.4e+38 is out of range (-10000 to 10000); 10000 is used"}},
        OutOfRange{"gravity",
                   {{"maxParticles", integer(50)}, {"gravityx", "<real>-3.4e38</real>"},
                    {"gravityy", "<real>3.4e38</real>"}},
                   [](auto& c) { return c.gravity.y; },
                   10000,
                   {"gravityx -3.4e+38 is out of range (-10000 to 10000); -10000 is used",
                    "gravityy 3.4e+38 is out of range (-10000 to 10000); 10000 is used"}},
        OutOfRange{"spread",
                   {{"maxParticles", integer(50)}, {"sourcePositionVariancex", "<real>3.4e38</real>"},
                    {"sourcePositionVariancey", "<real>-1e20</real>"}},
                   [](auto& c) { return c.source_var.x; },
                   10000,
                   {"sourcePositionVariancex 3.4e+38 is out of range (-10000 to 10000); 10000 is used",
                    "sourcePositionVariancey -1e+20 is out of range (-10000 to 10000); -10000 is used"}},
        OutOfRange{"fastest_rate",
                   {{"maxParticles", integer(20000)}, {"particleLifespan", real(0.001)}},
                   [](auto& c) { return static_cast<double>(c.max_particles) / static_cast<double>(c.lifespan); },
                   10000 / static_cast<double>(static_cast<float>(0.01)),
                   {"maxParticles 20000 is out of range (1 to 10000); 10000 is used",
                    "particleLifespan 0.001 is out of range (0.01 to 3600); 0.01 is used"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Files the loader must refuse without reading them, and without waiting: a
// FIFO with no writer held the game at the first find.
struct Unreadable {
  // Each case puts something other than a readable definition at the given path. The third field
  // is the part of the log line that tells the kinds apart.
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* why;
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

class UnreadableParticleFile : public Particles, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableParticleFile, IsRefusedAtOnceWithItsNameAndWhy) {
  const Unreadable& c = GetParam();
  const std::string file = std::string(c.name) + ".plist";
  const fs::path path = dir_ / file;
  c.make(path);
  std::vector<std::string> lines;
  eng::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });

  // The load runs on its own thread so that a blocked open() shows as a timeout here and does not
  // hang the test program. That thread also writes the log lines; they are read only after get(),
  // which waits until it has finished.
  auto loaded = std::async(std::launch::async, [&] {
    ParticleConfig config;
    return eng::load_particle_config(file, config);
  });
  // Twenty seconds is far beyond what any of these files needs, so a slow machine does not fail
  // the test.
  if (loaded.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
    ADD_FAILURE() << "the load waits on " << file;
    // A writer lets a reader blocked in open() go on, so that this test ends.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    // Without O_NONBLOCK this open would itself wait for a reader. With it, the call fails at once
    // if nobody has the FIFO open, and then there is nothing to close. Closing lets the released
    // reader see the end of its input.
    if (fd >= 0) ::close(fd);
  }
  // get() waits for the thread, as the future's destructor would. That is why the blocked reader
  // has to be released above before the test can end.
  EXPECT_FALSE(loaded.get());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("particle file \"" + file + "\": could not be read"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableParticleFile,
    ::testing::Values(
        Unreadable{"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        Unreadable{"folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
        // Reading a 100 MB definition took 24 s and 100 MB on every find.
        Unreadable{"oversized",
                   [](const fs::path& p) {
                     // The stream is a temporary and closes at the end of the statement, so the
                     // text is on disk before the size is changed. The file then starts with a
                     // valid definition and is filled with zero bytes up to one byte over the
                     // limit: its size alone must get it refused.
                     std::ofstream(p) << plist(steady(5, 1));
                     fs::resize_file(p, eng::ParticleLimits::max_file_bytes + 1);
                   },
                   "1048577 bytes, more than the 1048576 allowed"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Particles, ADefinitionIsReadOnceAndKeptForTheProcess) {
  std::vector<std::string> lines;
  eng::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  write("kept.plist", plist(steady(16, 2)));
  // create() goes through the shared ParticleDefinitions, which keep what they read under the
  // file's name. load_particle_config(), used directly by other tests, reads the file each time.
  auto first = ParticleSystem::create("kept.plist");
  EXPECT_EQ(first->config().max_particles, 16);

  // Changed, then gone: every later effect of the launch plays what was read first.
  write("kept.plist", plist(steady(3, 2)));
  // The file now asks for 3 particles, so 16 can come only from the kept definition.
  EXPECT_EQ(ParticleSystem::create("kept.plist")->config().max_particles, 16);
  fs::remove(dir_ / "kept.plist");
  auto later = ParticleSystem::create("kept.plist");
  EXPECT_EQ(later->config().max_particles, 16);
  EXPECT_TRUE(later->active());
  EXPECT_TRUE(lines.empty()) << lines.front();

  // A bad file is logged once, at the first effect; the others stay empty too.
  write("bad.plist", "<plist>");
  // A failure is kept like a success. Each later effect would otherwise read the broken file again
  // and add one more line to the log.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ParticleSystem::create("bad.plist")->active());
  EXPECT_EQ(lines.size(), 1u);

  // The next launch reads the file as it stands.
  write("kept.plist", plist(steady(3, 2)));
  // Clearing the definitions stands for the end of the process. Without it the last effect would
  // still have 16 particles and not 3.
  eng::ParticleDefinitions::shared().clear();
  EXPECT_EQ(ParticleSystem::create("kept.plist")->config().max_particles, 3);
}

TEST_F(Particles, TakesItsTextureFromTheCache) {
  auto* effect = add_effect("tex.plist", steady(4, 1));
  ASSERT_NE(effect->texture(), nullptr);
  // The same pointer, not merely an equal picture: effects that name one file share one texture.
  // The 8 by 4 size checked below is the one SetUp() wrote into the header.
  EXPECT_EQ(effect->texture(), eng::TextureCache::shared().get("spark.png"));
  EXPECT_EQ(effect->texture()->size(), (eng::Size{8, 4}));
}

// --- emission --------------------------------------------------------------------

struct EmissionCase {
  // Each pair is a frame number, counted from 1, and the number of live particles after it. The
  // frames must ascend, because the test only ever steps forward.
  const char* what;
  int max;
  double lifespan;
  double dt;
  std::vector<std::pair<int, size_t>> frames_and_counts;
};

TEST_F(Particles, EmitsMaxOverLifespanPerSecondCarryingFractions) {
  // Both frame times are powers of two, so the sums are exact and a birth cannot slip into the
  // next frame by rounding. In the second case the sum is 0.75 after two frames, 1.125 after
  // three, 2.25 after six and exactly 3 after eight.
  const EmissionCase cases[] = {
      // 8 per second: 2 a frame; the first ones die 2 s in, as many as are born.
      {"whole", 16, 2, 0.25, {{1, 2}, {2, 4}, {4, 8}, {7, 14}, {8, 16}, {9, 16}, {40, 16}}},
      // 3 per second: 0.375 a frame, the fractions add up across frames.
      {"fraction", 3, 1, 0.125, {{2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 3}, {10, 3}}},
  };
  for (const auto& c : cases) {
    ParticleSystem* effect = add_effect(std::string(c.what) + ".plist", steady(c.max, c.lifespan));
    int frame = 0;
    for (const auto& [at, count] : c.frames_and_counts) {
      // Goes on from the last frame checked, so the counts of one case belong to a single run. The
      // first effect stays in the scene while the second one is measured, and must not influence
      // it.
      for (; frame < at; ++frame) driver.step(c.dt);
      EXPECT_EQ(effect->particles().size(), count) << c.what << " at frame " << at;
    }
    EXPECT_TRUE(effect->active()) << c.what;
  }
}

TEST_F(Particles, NeverHoldsMoreThanMaxParticles) {
  Entries e = steady(5, 1);
  // Lives range from 0.1 to 1.9 s at 5 births a second. Without a limit, a run of long lives would
  // bring the number above 5, which an effect without variance could never show.
  e.emplace_back("particleLifespanVariance", real(0.9));  // some live nearly twice as long
  auto* effect = add_effect("cap.plist", e);
  size_t most = 0;
  for (int i = 0; i < 600; ++i) {
    driver.step();
    most = std::max(most, effect->particles().size());
    ASSERT_LE(effect->particles().size(), 5u) << "frame " << i;
  }
  // The limit must also be reached. An effect that emitted too little would pass the check inside
  // the loop just as well.
  EXPECT_EQ(most, 5u);

  // One long frame would emit fifty; the pool holds five, and they age from there.
  auto lone = ParticleSystem::create("cap.plist");
  lone->advance(10);
  EXPECT_EQ(lone->particles().size(), 5u);
  const float first_ttl = lone->particles().front().time_to_live;
  // The shortest life is 1 - 0.9 = 0.1 s, ten times this step, so the first particle is the same
  // one in both readings and has lost exactly the step.
  lone->advance(0.01f);
  EXPECT_EQ(lone->particles().size(), 5u);
  EXPECT_FLOAT_EQ(lone->particles().front().time_to_live, first_ttl - 0.01f);
}

TEST_F(Particles, FiniteEffectFinishesUnregistersAndStaysInTheScene) {
  // 20 per second for 1 s, each living 0.5 s, in 0.25 s frames.
  auto* burst = add_effect("burst.plist", steady(10, 0.5, 1.0));
  auto* endless = add_effect("endless.plist", steady(16, 2));
  EXPECT_EQ(registered(), 2u);
  // Five are born in each frame and live for two. After four frames 20 have been emitted and the
  // 10 from the last two frames are alive, just as the emission time of 1 s runs out.
  for (int i = 0; i < 4; ++i) driver.step(0.25);
  EXPECT_EQ(burst->particles().size(), 10u);
  driver.step(0.25);  // emission ended at 1.0 s; the last five live on
  EXPECT_EQ(burst->particles().size(), 5u);
  EXPECT_TRUE(burst->active());
  EXPECT_EQ(registered(), 2u);

  // The last five die and the effect leaves the registry while the registry is still going through
  // its entries. That removal must not make it skip the next one: the endless effect gains 2 a
  // frame and has to stand at 12 after six frames.
  driver.step(0.25);
  EXPECT_FALSE(burst->active());
  EXPECT_TRUE(burst->particles().empty());
  EXPECT_EQ(registered(), 1u);
  // The effect that follows it in the registry was still updated in that frame.
  EXPECT_EQ(endless->particles().size(), 12u);

  // Finishing only ends the updates. The node stays where it was put, so pointers to it remain
  // valid, and it can still be described with no live particles.
  driver.advance(5);
  EXPECT_EQ(registered(), 1u);
  EXPECT_TRUE(burst->particles().empty());
  EXPECT_EQ(burst->parent(), scene());
  EXPECT_TRUE(has_child(*scene(), burst));
  EXPECT_EQ(burst->describe(), "particles burst.plist (0 live)");
}

TEST_F(Particles, DurationEndsEmissionInsideAFrame) {
  // 4 per second for 0.6 s: 2.4 emitted, so two, though the last frame runs to 1.0 s.
  write("short.plist", plist(steady(40, 10, 0.6)));
  auto effect = ParticleSystem::create("short.plist");
  // The rate is 40 / 10 = 4 a second, so the first half second gives exactly 2. The next call may
  // count only the 0.1 s that is left and reaches 2.4; counting the full frame would give 4.
  effect->advance(0.5);
  EXPECT_EQ(effect->particles().size(), 2u);
  effect->advance(0.5);
  EXPECT_EQ(effect->particles().size(), 2u);
  // Ending the emission is not enough to finish: the effect stays active until its last particle
  // is gone. These live 10 s, so this step removes both.
  effect->advance(10);
  EXPECT_FALSE(effect->active());
}

TEST_F(Particles, EndlessEffectKeepsGoing) {
  auto* effect = add_effect("forever.plist", steady(16, 2));
  driver.advance(100);
  EXPECT_TRUE(effect->active());
  EXPECT_EQ(registered(), 1u);
  // The rate of 8 a second times a life of 2 s gives 16 live particles, and the number must hold
  // after fifty such lifetimes without drifting.
  EXPECT_EQ(effect->particles().size(), 16u);
}

TEST_F(Particles, LeavingTheSceneOrBeingDestroyedUnregisters) {
  add_effect("leave.plist", steady(16, 2));
  EXPECT_EQ(registered(), 1u);
  eng::Director::shared().replace_scene(eng::Scene::create());
  // The new scene takes over during a step and not inside replace_scene(), so the old effect is
  // checked only after this one.
  driver.step();
  EXPECT_EQ(registered(), 0u);

  auto loose = ParticleSystem::create("leave.plist");
  // Called by hand, so the effect is registered without belonging to any scene. Destroying it must
  // then take it out by itself, because the registry holds plain pointers and would otherwise
  // update freed memory.
  loose->on_enter();
  EXPECT_EQ(registered(), 1u);
  loose.reset();
  EXPECT_EQ(registered(), 0u);
}

TEST_F(Particles, RegistryIgnoresDuplicatesAndUpdatesOnlyItsEntries) {
  write("reg.plist", plist(steady(16, 2)));
  auto a = ParticleSystem::create("reg.plist");
  auto b = ParticleSystem::create("reg.plist");
  // A registry of its own, apart from the director's, so nothing but the calls below can change
  // it.
  eng::ParticleRegistry registry;
  registry.add(a.get());
  registry.add(a.get());
  registry.add(b.get());
  EXPECT_EQ(registry.size(), 2u);
  registry.remove(b.get());
  // Removing an effect that is no longer listed must do nothing, and must not take out the other
  // entry.
  registry.remove(b.get());
  EXPECT_EQ(registry.size(), 1u);
  registry.update(0.25f);
  // One update of 0.25 s at 8 a second gives 2 particles. An effect listed twice would have been
  // advanced twice and hold 4.
  EXPECT_EQ(a->particles().size(), 2u);
  EXPECT_TRUE(b->particles().empty());
}

TEST_F(Particles, AllEffectsOnStageTogetherHoldAtMostTheLiveBudget) {
  constexpr size_t budget = eng::ParticleLimits::max_live_particles;
  // Ten finds whose effect asks for the most particles, endlessly: before the
  // budget they held 100,000 together.
  write("greedy.plist", plist(steady(eng::ParticleLimits::max_particles, 1)));
  std::vector<ParticleSystem*> effects;
  for (int i = 0; i < 10; ++i) effects.push_back(scene()->add_child(ParticleSystem::create("greedy.plist")));
  // Adds up the effects themselves, so that the registry's own count can be compared with it
  // below. It refers to the list and therefore includes the effect that is added later.
  const auto live = [&] {
    size_t n = 0;
    for (const auto* e : effects) n += e->particles().size();
    return n;
  };
  for (int i = 0; i < 120; ++i) {
    driver.step();
    ASSERT_LE(live(), budget) << "frame " << i;
  }
  // The loop shows only that the budget is never exceeded; this shows that it is used in full, as
  // ten effects that each want 10000 particles must do.
  EXPECT_EQ(live(), budget);
  EXPECT_EQ(eng::Director::shared().particles().live_particles(), budget);
  // Effects are updated one after another, so handing out places to whoever asks first would fill
  // the early ones and starve the rest. Each has to get a tenth.
  for (const auto* e : effects) EXPECT_EQ(e->particles().size(), budget / 10) << "an equal share each";

  // A later find's effect joins them, and shows once older particles have died.
  effects.push_back(scene()->add_child(ParticleSystem::create("greedy.plist")));
  for (int i = 0; i < 120; ++i) {
    driver.step();
    ASSERT_LE(live(), budget) << "frame " << i;
  }
  // The share is now an eleventh, with one particle allowed for rounding. The newcomer starts with
  // the budget used up, so it can grow only as the others' particles die and their places are
  // divided anew.
  EXPECT_GE(effects.back()->particles().size(), budget / 11 - 1);
  EXPECT_EQ(registered(), 11u);
  for (const auto* e : effects) {
    EXPECT_TRUE(e->active());
    EXPECT_TRUE(has_child(*scene(), e));
  }
}

TEST_F(Particles, LargeParticlesOnStageTogetherCoverAtMostTheAreaBudget) {
  // The largest particles, endlessly, from ten finds: before the budget 1,000
  // of them took 2.9 s a frame to draw on the software renderer. Each is 256
  // points across at its largest (counted so from its birth when it grows
  // into it), so four fill the 512 x 512 points of the budget.
  const struct {
    // The start and finish sizes of each case. The middle one is the hard one: its particles are
    // born with size 0, and counting their present size would let in far more than four before
    // they grow.
    const char* what;
    double start, finish;
  } cases[] = {{"as large throughout", 256, -1}, {"growing into it", 0, 256}, {"shrinking from it", 256, 10}};
  for (const auto& c : cases) {
    Entries e = steady(eng::ParticleLimits::max_particles, 1);
    e.emplace_back("startParticleSize", real(c.start));
    e.emplace_back("finishParticleSize", real(c.finish));
    write("large.plist", plist(e));
    eng::ParticleDefinitions::shared().clear();  // a changed file is read again at a new launch
    // A new scene drops the ten effects of the case before, so their particles do not use up this
    // case's budget. The change needs a step to take effect, and scene_ must then be set again,
    // since it still names the scene that was replaced.
    eng::Director::shared().replace_scene(eng::Scene::create());
    driver.step();
    scene_ = eng::Director::shared().running_scene();
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < 10; ++i) effects.push_back(scene()->add_child(ParticleSystem::create("large.plist")));
    size_t most = 0;
    for (int i = 0; i < 180; ++i) {
      driver.step();
      size_t live = 0;
      for (const auto* effect : effects) live += effect->particles().size();
      // One particle covers 256 * 256 = 65536 square points and the budget is 512 * 512 = 262144,
      // so the fifth would exceed it. The largest size counts even when the particle is smaller at
      // the moment.
      ASSERT_LE(live, 4u) << c.what << ", frame " << i;
      ASSERT_LE(eng::Director::shared().particles().live_area(), eng::ParticleLimits::max_live_area) << c.what;
      most = std::max(most, live);
    }
    EXPECT_EQ(most, 4u) << c.what;
    // Ten effects share four places, so at least six have no particle at any time. They stay
    // registered all the same, or they would never get a place once one is free.
    EXPECT_EQ(registered(), 10u) << c.what;
  }
}

// --- particles -------------------------------------------------------------------

Entries varied() {
  // Gives about 27 births a second with lives of 1 to 2 s, as the variance added below is 0.5.
  // During the first second, which the tests using it look at, nearly nothing dies, so index i
  // means the same particle in two effects.
  Entries e = steady(40, 1.5);
  for (const char* key : {"particleLifespanVariance", "speedVariance", "sourcePositionVariancex",
                          "sourcePositionVariancey", "startParticleSizeVariance", "radialAccelVariance",
                          "tangentialAccelVariance", "rotationEndVariance"})
    e.emplace_back(key, real(0.5));
  // Plus or minus 180 degrees is the full circle, so neighbouring particles differ clearly in
  // direction. With the spread in red, this is what shows that the variances are applied.
  e.emplace_back("angleVariance", real(180));
  e.emplace_back("startColorVarianceRed", real(0.5));
  e.emplace_back("startParticleSize", real(10));
  return e;
}

// Compares exactly, without a tolerance: two runs of the same calculation on the same random
// numbers have no reason to differ in a single bit. The index is printed because the first
// particle that differs is the one to look at.
void expect_same(const eng::Particle& a, const eng::Particle& b, size_t i) {
  EXPECT_EQ(a.pos, b.pos) << i;
  EXPECT_EQ(a.start_pos, b.start_pos) << i;
  EXPECT_EQ(a.dir, b.dir) << i;
  EXPECT_EQ(a.color.r, b.color.r) << i;
  EXPECT_EQ(a.size, b.size) << i;
  EXPECT_EQ(a.rotation, b.rotation) << i;
  EXPECT_EQ(a.time_to_live, b.time_to_live) << i;
}

TEST_F(Particles, TwoRunsGiveTheSameParticles) {
  // The two effects are updated in turn within one scene. They can agree only if each draws its
  // own sequence of random numbers from the same start; a generator shared between them would hand
  // them different ones.
  auto* a = add_effect("varied.plist", varied());
  auto* b = scene()->add_child(ParticleSystem::create("varied.plist"));
  driver.advance(1.0);
  ASSERT_EQ(a->particles().size(), b->particles().size());
  // Guards against an empty comparison, as the loop below would also pass with no particles at
  // all.
  ASSERT_GT(a->particles().size(), 10u);
  for (size_t i = 0; i < a->particles().size(); ++i) expect_same(a->particles()[i], b->particles()[i], i);
  // The variances are in play: the particles differ from one another.
  EXPECT_NE(a->particles()[0].dir, a->particles()[1].dir);
  EXPECT_NE(a->particles()[0].color.r, a->particles()[1].color.r);
}

TEST_F(Particles, MovingTheEmitterLeavesEmittedParticlesWhereTheyAre) {
  auto* moved = add_effect("move.plist", varied());
  // A twin that never moves again shows where the particles would have gone. Both must have their
  // position before the first step, because each particle records the emitter's place at its
  // birth.
  auto* still = scene()->add_child(ParticleSystem::create("move.plist"));
  moved->set_position(100, 100);
  still->set_position(100, 100);
  driver.advance(0.5);
  const size_t before = moved->particles().size();
  ASSERT_GT(before, 0u);
  moved->set_position(400, 300);
  driver.advance(0.5);
  ASSERT_EQ(moved->particles().size(), still->particles().size());
  size_t old_ones = 0;
  bool seen_new = false;
  for (size_t i = 0; i < moved->particles().size(); ++i) {
    const auto& p = moved->particles()[i];
    // pos is the offset from the place of birth and start_pos is that place. Moving the emitter
    // therefore changes start_pos for new particles only, and the offsets match the twin's
    // throughout.
    EXPECT_EQ(p.pos, still->particles()[i].pos) << i;
    // Every particle was born at one of the two places, with nothing in between, since the move
    // happens between two frames.
    const bool old = p.start_pos == Vec2{100, 100};
    EXPECT_TRUE(old || p.start_pos == (Vec2{400, 300})) << i;
    old_ones += old;
    // Once a particle of the new place has been seen, no older one may follow. Filling a dead
    // particle's slot with a newborn would break this order.
    EXPECT_FALSE(old && seen_new) << "particles stay in the order of their emission, " << i;
    seen_new |= !old;
  }
  // Both kinds must be present, or the checks in the loop would have tested only one side of the
  // move.
  EXPECT_GT(old_ones, 0u);
  EXPECT_LT(old_ones, moved->particles().size());
}

struct MotionCase {
  const char* what;
  Entries keys;
  Vec2 pos;  // after two 0.25 s steps
};

// Velocity changes first and the position then moves with the new velocity. With gravity -10 the
// speed is -2.5 after the first quarter second and -5 after the second, so y is -0.625 - 1.25 =
// -1.875, where the exact curve would give -1.25. The radial case has no pull in its first step
// and moves 2.5; the second step moves at 11 and adds 2.75, which makes 5.25.
TEST_F(Particles, GravityModeMotion) {
  const MotionCase cases[] = {
      {"gravity", {{"speed", real(100)}, {"angle", real(0)}, {"gravityy", real(-10)}}, {50, -1.875f}},
      {"angle is counter-clockwise", {{"speed", real(40)}, {"angle", real(90)}}, {0, 20}},
      {"sideways gravity", {{"speed", real(0)}, {"gravityx", real(8)}}, {1.5f, 0}},
      // No radial pull at the emitter itself; then along the offset from it.
      {"radial", {{"speed", real(10)}, {"angle", real(0)}, {"radialAcceleration", real(4)}}, {5.25f, 0}},
      {"tangential", {{"speed", real(10)}, {"angle", real(0)}, {"tangentialAcceleration", real(4)}}, {5, 0.25f}},
  };
  for (const auto& c : cases) {
    Entries e = {{"maxParticles", integer(1)}, {"particleLifespan", real(1)}};
    e.insert(e.end(), c.keys.begin(), c.keys.end());
    write("motion.plist", plist(e));
    eng::ParticleDefinitions::shared().clear();  // a changed file is read again at a new launch
    auto effect = ParticleSystem::create("motion.plist");
    effect->set_position(30, 40);
    // A rate of 1 a second over one second gives one birth. The newborn is not moved in the frame
    // that creates it, so its offset is still zero and its whole life of 1 s lies ahead.
    effect->advance(1.0);  // exactly one emitted, at the emitter
    ASSERT_EQ(effect->particles().size(), 1u) << c.what;
    EXPECT_EQ(effect->particles()[0].pos, (Vec2{0, 0})) << c.what;
    // Two quarter seconds keep the particle well inside its life and are short of the next birth,
    // so index 0 is the same particle throughout.
    effect->advance(0.25f);
    effect->advance(0.25f);
    ASSERT_EQ(effect->particles().size(), 1u) << c.what;
    const auto& p = effect->particles()[0];
    EXPECT_NEAR(p.pos.x, c.pos.x, 1e-4) << c.what;
    EXPECT_NEAR(p.pos.y, c.pos.y, 1e-4) << c.what;
    EXPECT_EQ(p.start_pos, (Vec2{30, 40})) << c.what;
  }
}

TEST_F(Particles, AParticleAHairFromTheEmitterIsPulledAlongItsOffset) {
  // Offsets whose squares underflow a float still give the radial pull a direction.
  for (const char* spread : {"1e-30", "1e-44"}) {
    // The square of 1e-30 is 1e-60, far below the smallest float, so a length taken from squares
    // in float would be 0 and the division by it would fail. 1e-44 is only about seven times the
    // smallest float, which leaves few digits for the direction. Both are given as text because
    // real() would write them as zero.
    write("hair.plist", plist({{"maxParticles", integer(1)},
                               {"particleLifespan", real(1)},
                               {"sourcePositionVariancex", std::string("<real>") + spread + "</real>"},
                               {"sourcePositionVariancey", std::string("<real>") + spread + "</real>"},
                               {"speed", real(0)},
                               {"radialAcceleration", real(4)},
                               {"tangentialAcceleration", real(4)}}));
    eng::ParticleDefinitions::shared().clear();
    auto effect = ParticleSystem::create("hair.plist");
    effect->advance(1.0);
    ASSERT_EQ(effect->particles().size(), 1u) << spread;
    effect->advance(0.25f);
    effect->advance(0.25f);
    ASSERT_EQ(effect->particles().size(), 1u) << spread;
    // The first direction is random, so only the length is compared. Along it and across it, the
    // first step gives speed (1, 1) and offset (0.25, 0.25). The offset now points at 45 degrees:
    // pull and push cancel along the first direction and add sqrt 2 across it. Speed (1, 1 + sqrt
    // 2) leads to (0.5, 0.854), a length of about 0.989.
    const Vec2 pos = effect->particles()[0].pos;
    ASSERT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y)) << spread << ": " << pos.x << "," << pos.y;
    // Two 0.25 s steps of a pull and a push of 4 each, from rest: 0.5 along the
    // first direction and (2 + sqrt 2) / 4 across it.
    EXPECT_NEAR(pos.length(), std::hypot(0.5, (2 + std::sqrt(2.0)) / 4), 1e-4) << spread;
  }
}

struct LookCase {
  const char* what;
  double finish_size;
  float size_at_half_life;
};

TEST_F(Particles, ColourSizeAndRotationGoLinearlyToTheirFinish) {
  // A finish size of 30 is halfway at (10 + 30) / 2 = 20. The size of -1 is not a target: taken as
  // one, it would give 4.5 at half life and not the 10 expected.
  const LookCase cases[] = {{"to a finish size", 30, 20}, {"finish size -1 keeps the start", -1, 10}};
  for (const auto& c : cases) {
    write("look.plist", plist({{"maxParticles", integer(1)},
                               {"particleLifespan", real(2)},
                               {"startColorRed", real(1)}, {"startColorGreen", real(0)},
                               {"startColorBlue", real(0)}, {"startColorAlpha", real(1)},
                               {"finishColorRed", real(0)}, {"finishColorGreen", real(0)},
                               {"finishColorBlue", real(1)}, {"finishColorAlpha", real(0)},
                               {"startParticleSize", real(10)}, {"finishParticleSize", real(c.finish_size)},
                               {"rotationStart", real(0)}, {"rotationEnd", real(90)}}));
    eng::ParticleDefinitions::shared().clear();  // a changed file is read again at a new launch
    auto effect = ParticleSystem::create("look.plist");
    // At 0.5 births a second, two seconds give exactly one particle, still at its start values
    // with its full 2 s to live.
    effect->advance(2.0);
    ASSERT_EQ(effect->particles().size(), 1u);
    // Four steps of 0.25 s bring it to half its life. Taking several steps shows that the changes
    // add up evenly, which a single step could not.
    for (int i = 0; i < 4; ++i) effect->advance(0.25f);
    const auto& p = effect->particles()[0];
    EXPECT_FLOAT_EQ(p.time_to_live, 1) << c.what;
    EXPECT_FLOAT_EQ(p.color.r, 0.5f) << c.what;
    EXPECT_FLOAT_EQ(p.color.b, 0.5f) << c.what;
    EXPECT_FLOAT_EQ(p.color.a, 0.5f) << c.what;
    EXPECT_FLOAT_EQ(p.size, c.size_at_half_life) << c.what;
    EXPECT_FLOAT_EQ(p.rotation, 45) << c.what;
  }
}

TEST_F(Particles, StartColoursAreClampedToTheUnitRange) {
  // Red may come out anywhere from 0.4 to 1.4 and alpha from -0.4 to 0.6, so each crosses one end
  // of the range. The count of 50 makes it practically certain that some do.
  write("bright.plist", plist({{"maxParticles", integer(50)}, {"startColorRed", real(0.9)},
                               {"startColorVarianceRed", real(0.5)}, {"startColorAlpha", real(0.1)},
                               {"startColorVarianceAlpha", real(0.5)}}));
  auto effect = ParticleSystem::create("bright.plist");
  effect->advance(1.0);
  ASSERT_FALSE(effect->particles().empty());
  bool hit_top = false;
  for (const auto& p : effect->particles()) {
    EXPECT_LE(p.color.r, 1);
    EXPECT_GE(p.color.a, 0);
    // Only a clamped value is likely to equal 1 exactly. Finding one proves that the upper bound
    // was in play and not merely respected by chance.
    hit_top |= p.color.r == 1;
  }
  EXPECT_TRUE(hit_top);
}

// --- drawing ---------------------------------------------------------------------

struct ParticleRecorder : eng::Renderer {
  // Keeps the effect's address and a copy of its transform without drawing. The address stays
  // valid because the scene still owns the effect when the test looks at it.
  void draw_particles(const ParticleSystem& p, const eng::Affine& world) override { seen.push_back({&p, world}); }
  std::vector<std::pair<const ParticleSystem*, eng::Affine>> seen;
};

TEST_F(Particles, DrawsThroughTheRendererAndDescribesItself) {
  auto* effect = add_effect("sparkles.plist", steady(16, 2));
  effect->set_position(200, 100);
  // One frame of 0.25 s at 8 a second gives the 2 live particles that the description names.
  driver.step(0.25);
  EXPECT_EQ(effect->describe(), "particles sparkles.plist (2 live)");
  ParticleRecorder r;
  eng::render_tree(*scene(), r);
  // One call for the effect as a whole, not one for each of its two particles: the renderer goes
  // through the particles itself.
  ASSERT_EQ(r.seen.size(), 1u);
  EXPECT_EQ(r.seen[0].first, effect);
  EXPECT_EQ(r.seen[0].second.apply(Vec2{0, 0}), effect->node_to_world().apply(Vec2{0, 0}));
}

}  // namespace
