// The generated files: one per manifest line, of the size the manifest gives,
// sounds short and distinct, particle definitions finite, fonts with their
// licences, and the same bytes on every run of the generator.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "scratch_dir.h"
#include "support/game_manifest.h"

namespace {

namespace fs = std::filesystem;
using asset_fixture::asset_file;
using asset_fixture::game_manifest;
using asset_fixture::read_bytes;
using assets::Entry;
using assets::Kind;

uint32_t be32(const std::string& b, size_t at) {
  return (uint32_t{static_cast<uint8_t>(b[at])} << 24) | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

// Width and height from a PNG's header; {0, 0} when it is no PNG.
std::pair<uint32_t, uint32_t> png_size(const std::string& b) {
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  return {be32(b, 16), be32(b, 20)};
}

struct Mp3 {
  int frames = 0;
  double seconds = 0;
  bool valid = false;
};

// Walks the MPEG audio layer III frame headers of a file without tags.
Mp3 mp3_info(const std::string& b) {
  static const int rates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int rates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const int hz[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  Mp3 info;
  size_t at = 0;
  while (at + 4 <= b.size()) {
    auto u = [&](size_t k) { return static_cast<uint8_t>(b[at + k]); };
    if (u(0) != 0xFF || (u(1) & 0xE0) != 0xE0) return info;
    int version = (u(1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer = (u(1) >> 1) & 3;
    int rate_index = u(2) >> 4, hz_index = (u(2) >> 2) & 3, padding = (u(2) >> 1) & 1;
    if (version == 1 || layer != 1 || rate_index == 0 || rate_index == 15 || hz_index == 3) return info;
    bool mpeg1 = version == 3;
    int kbps = mpeg1 ? rates1[rate_index] : rates2[rate_index];
    int sample_rate = hz[mpeg1 ? 2 : version == 2 ? 1 : 0][hz_index];
    size_t length = static_cast<size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / sample_rate + padding);
    at += length;
    ++info.frames;
    info.seconds += (mpeg1 ? 1152.0 : 576.0) / sample_rate;
  }
  info.valid = at == b.size() && info.frames > 0;
  return info;
}

TEST(GeneratedAssets, EveryEntryIsWrittenAsTheManifestDescribesIt) {
  for (const Entry& e : game_manifest().entries()) {
    std::string bytes = read_bytes(asset_file(e.name));
    ASSERT_FALSE(bytes.empty()) << e.name << " was not generated";
    switch (e.kind) {
      case Kind::picture: {
        auto [w, h] = png_size(bytes);
        EXPECT_EQ(w, static_cast<uint32_t>(e.width)) << e.name;
        EXPECT_EQ(h, static_cast<uint32_t>(e.height)) << e.name;
        break;
      }
      case Kind::sound: {
        Mp3 info = mp3_info(bytes);
        EXPECT_TRUE(info.valid) << e.name << " is not a plain MP3 stream";
        // the encoder adds up to two frames of delay and padding
        EXPECT_GE(info.seconds, e.seconds) << e.name;
        EXPECT_LE(info.seconds, e.seconds + 0.15) << e.name;
        break;
      }
      case Kind::particles: {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(bytes.c_str())) << e.name;
        EXPECT_TRUE(doc.child("plist").child("dict")) << e.name;
        break;
      }
      case Kind::font: {
        uint32_t tag = bytes.size() >= 4 ? be32(bytes, 0) : 0;
        // TrueType outlines, or OpenType with CFF outlines ("OTTO"): FreeType reads both
        EXPECT_TRUE(tag == 0x00010000u || tag == 0x74727565u || tag == 0x4F54544Fu)
            << e.name << " is not a TrueType or OpenType font";
        std::string licence = read_bytes(asset_file("licenses/" + fs::path(e.name).stem().string() + ".txt"));
        EXPECT_NE(licence.find("License"), std::string::npos) << e.name << " ships without its licence";
        break;
      }
    }
  }
}

TEST(GeneratedAssets, TheFolderHoldsNoAssetWithoutAManifestLine) {
  const std::set<std::string> kinds = {".png", ".mp3", ".plist", ".ttf"};
  for (const auto& f : fs::directory_iterator(DETECTIVE_ASSET_DIR)) {
    if (!f.is_regular_file() || !kinds.count(f.path().extension().string())) continue;
    EXPECT_NE(game_manifest().find(f.path().filename().string()), nullptr) << f.path();
  }
}

// The game's own labels draw in the shipped fonts: counts, the countdown
// ("03:00"), "/10 " and the loading percentage. Each of their characters needs
// a glyph of its own, not the font's empty box.
TEST(GeneratedAssets, ShippedFontsHaveAGlyphForEveryCharacterOfTheGameLabels) {
  const std::string characters = "0123456789:/ ";
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  int fonts = 0;
  for (const Entry& e : game_manifest().entries()) {
    if (e.kind != Kind::font) continue;
    ++fonts;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(lib, asset_file(e.name).c_str(), 0, &face), 0) << e.name;
    for (char ch : characters)
      EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(ch)), 0u) << e.name << " has no glyph for '" << ch << "'";
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  EXPECT_EQ(fonts, 2);
}

TEST(GeneratedAssets, SoundsAreShortDistinctAndTheMusicIsACalmLoop) {
  std::map<std::string, std::string> seen;  // bytes -> name
  uintmax_t total = 0;
  for (const Entry& e : game_manifest().entries()) {
    if (e.kind != Kind::sound) continue;
    std::string bytes = read_bytes(asset_file(e.name));
    total += bytes.size();
    auto [it, fresh] = seen.emplace(bytes, e.name);
    EXPECT_TRUE(fresh) << e.name << " sounds exactly like " << it->second;
    double s = mp3_info(bytes).seconds;
    if (e.name == "main.mp3") {
      EXPECT_GE(s, 10.0);
      EXPECT_LE(s, 30.0);
      EXPECT_EQ(e.look.style, "music");
    } else {
      EXPECT_LE(s, 3.0) << e.name << " is too long for an effect";
    }
  }
  EXPECT_GE(seen.size(), 10u);
  EXPECT_LT(total, 1u << 20) << "sounds should stay small";
}

TEST(GeneratedAssets, ParticleDefinitionsAreFiniteEffectsWithTheirTextures) {
  const char* keys[] = {"maxParticles",
                        "duration",
                        "particleLifespan",
                        "angle",
                        "angleVariance",
                        "speed",
                        "gravityx",
                        "gravityy",
                        "startParticleSize",
                        "finishParticleSize",
                        "startColorRed",
                        "startColorAlpha",
                        "finishColorAlpha",
                        "blendFuncSource",
                        "blendFuncDestination",
                        "textureFileName",
                        "emitterType"};
  for (const char* name : {"sparkles.plist", "sine_star.plist"}) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(asset_file(name).c_str())) << name;
    std::map<std::string, std::string> values;
    for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k; k = k.next_sibling("key"))
      values[k.text().get()] = k.next_sibling().text().get();
    for (const char* key : keys) EXPECT_TRUE(values.count(key)) << name << " lacks " << key;
    double duration = std::atof(values["duration"].c_str());
    EXPECT_GT(duration, 0.0) << name << " must end by itself";
    EXPECT_LE(duration, 1.0) << name;
    EXPECT_EQ(values["emitterType"], "0") << name;
    double rate = std::atof(values["maxParticles"].c_str()) / std::atof(values["particleLifespan"].c_str());
    EXPECT_GE(rate * duration, 8.0) << name << " emits too few particles to be seen";
    const Entry* texture = game_manifest().find(values["textureFileName"]);
    ASSERT_NE(texture, nullptr) << name;
    EXPECT_EQ(texture->kind, Kind::picture);
    EXPECT_TRUE(fs::exists(asset_file(texture->name)));
  }
}

TEST(GeneratedAssets, FramesOfAnAnimationDiffer) {
  std::map<std::string, std::vector<const Entry*>> animations;
  for (const Entry& e : game_manifest().entries())
    if (e.look.style == "frames") animations[e.owner + "/" + e.look.get("anim")].push_back(&e);
  ASSERT_FALSE(animations.empty());
  for (auto& [anim, frames] : animations) {
    EXPECT_EQ(frames.size(), static_cast<size_t>(frames.front()->look.number("count", 0))) << anim;
    std::set<std::string> distinct;
    for (const Entry* f : frames) distinct.insert(read_bytes(asset_file(f->name)));
    EXPECT_EQ(distinct.size(), frames.size()) << anim << " has frames that look the same";
  }
}

// Runs the generator as the build does, its messages into `log`; true when it succeeded.
bool run_generator(const std::string& manifest, const fs::path& out, const std::string& log = "/dev/null") {
  // The generator keeps its font libraries until exit; see tools/assetgen/CMakeLists.txt.
  std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + DETECTIVE_ASSETGEN + "\" --manifest \"" + manifest +
                    "\" --out \"" + out.string() + "\" --jobs 3 " + DETECTIVE_ASSETGEN_FONTS + " > \"" + log +
                    "\" 2>&1";
  return std::system(cmd.c_str()) == 0;
}

TEST(GeneratedAssets, TheGeneratorWritesTheSameBytesAgain) {
  test_support::ScratchDir again("assets");
  ASSERT_TRUE(run_generator(std::string(DETECTIVE_SOURCE_DIR) + "/assets/manifest.tsv", again.path()));
  for (const Entry& e : game_manifest().entries())
    EXPECT_TRUE(read_bytes(again / e.name) == read_bytes(asset_file(e.name))) << e.name << " differs";
  // and the same table of where the texts landed
  EXPECT_FALSE(read_bytes(asset_file("captions.tsv")).empty());
  EXPECT_TRUE(read_bytes(again / "captions.tsv") == read_bytes(asset_file("captions.tsv")));
}

// A word that would show under 10 px on the 1024 x 768 screen, where its
// picture shows at its design size times its shown= scale, or a character
// that the font has no glyph for, stops the generator with the picture named.
TEST(GeneratedAssets, TheGeneratorRefusesWordsTooSmallToReadAndCharactersWithoutGlyphs) {
  struct Case {
    const char* line;
    const char* refusal;  // a part of the message, or nullptr when the picture is fine
  } cases[] = {
      {"play.png\tpicture\t220x90\tA\tbutton colour=#43a047 text=PLAY", nullptr},
      {"play.png\tpicture\t220x90\tA\tbutton colour=#43a047 text=PLAY shown=0.5", nullptr},
      {"play.png\tpicture\t220x90\tA\tbutton colour=#43a047 text=PLAY shown=0.3", "'PLAY' ("},
      {"back.png\tpicture\t100x90\tA\tbutton colour=#e53935 text=BACK icon=back", "'BACK' ("},
      {"wide.png\tpicture\t160x64\tA\tevidence icon=bullets colour=#bdbdbd word=\"SPENT SHELL CASINGS\"", "CASINGS"},
      {"coin.png\tpicture\t60x60\tA\tdecor icon=coin colour=#ffb300", nullptr},  // its $ is part of the coin
      {"glyph.png\tpicture\t300x60\tA\tlabel text=\"\xE6\xBC\xA2\" font=sans", "has no glyph"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test_support::ScratchDir dir("assetgen-words");
    {
      std::ofstream manifest(dir / "manifest.tsv");
      manifest << c.line << "\n";
    }
    bool ok = run_generator(dir / "manifest.tsv", dir.path() / "out", dir / "log");
    std::string log = read_bytes(dir / "log");
    EXPECT_EQ(ok, c.refusal == nullptr) << log;
    if (c.refusal) {
      EXPECT_NE(log.find(std::string(c.line).substr(0, std::string(c.line).find('\t')) + ": "), std::string::npos) << log;
      EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
    }
  }
}

}  // namespace
