/*
 * Turns an emitter entry into the text of an XML property list describing a particle effect. The
 * preset named by the entry supplies the numbers, with shared defaults merged in, and the entry
 * itself supplies the texture name. particle_plist formats each value by its stored type, collects
 * the results in a sorted map and joins them into one string, so the same entry yields the same
 * text on each run.
 */
#include "tools/assetgen/plist.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <variant>

namespace assetgen {
namespace {

using Value = std::variant<double, int>;

// The two effects of the game. Colours are 0..1; blend 770/1 is additive.
std::map<std::string, Value> preset(const std::string& name) {
  // The type of a literal matters: an int is written as an integer element and a double as a real
  // one, so 0 and 0.0 come out differently.
  std::map<std::string, Value> common = {
      {"emitterType", 0},
      {"blendFuncSource", 770},
      {"blendFuncDestination", 1},
      {"radialAcceleration", 0.0},
      {"radialAccelVariance", 0.0},
      {"tangentialAcceleration", 0.0},
      {"tangentialAccelVariance", 0.0},
  };
  std::map<std::string, Value> p;
  if (name == "sparkles") {
    // a short burst where an object was found
    p = {{"maxParticles", 40},
         {"duration", 0.4},
         {"particleLifespan", 0.6},
         {"particleLifespanVariance", 0.2},
         {"angle", 90.0},
         {"angleVariance", 360.0},
         {"speed", 160.0},
         {"speedVariance", 60.0},
         {"gravityx", 0.0},
         {"gravityy", -200.0},
         {"sourcePositionVariancex", 12.0},
         {"sourcePositionVariancey", 12.0},
         {"startParticleSize", 28.0},
         {"startParticleSizeVariance", 10.0},
         {"finishParticleSize", 4.0},
         {"finishParticleSizeVariance", 2.0},
         {"rotationStart", 0.0},
         {"rotationStartVariance", 180.0},
         {"rotationEnd", 180.0},
         {"rotationEndVariance", 180.0},
         {"startColorRed", 1.0},
         {"startColorGreen", 0.95},
         {"startColorBlue", 0.5},
         {"startColorAlpha", 1.0},
         {"startColorVarianceRed", 0.0},
         {"startColorVarianceGreen", 0.05},
         {"startColorVarianceBlue", 0.3},
         {"startColorVarianceAlpha", 0.0},
         {"finishColorRed", 1.0},
         {"finishColorGreen", 0.6},
         {"finishColorBlue", 0.2},
         {"finishColorAlpha", 0.0},
         {"finishColorVarianceRed", 0.0},
         {"finishColorVarianceGreen", 0.1},
         {"finishColorVarianceBlue", 0.1},
         {"finishColorVarianceAlpha", 0.0}};
  } else if (name == "sine_star") {
    // a small trail of stars behind the hint star on its way to the object
    p = {{"maxParticles", 30},
         {"duration", 0.8},
         {"particleLifespan", 0.5},
         {"particleLifespanVariance", 0.15},
         {"angle", 90.0},
         {"angleVariance", 30.0},
         {"speed", 30.0},
         {"speedVariance", 15.0},
         {"gravityx", 0.0},
         {"gravityy", -40.0},
         {"sourcePositionVariancex", 6.0},
         {"sourcePositionVariancey", 6.0},
         {"startParticleSize", 26.0},
         {"startParticleSizeVariance", 6.0},
         {"finishParticleSize", 8.0},
         {"finishParticleSizeVariance", 3.0},
         {"rotationStart", 0.0},
         {"rotationStartVariance", 180.0},
         {"rotationEnd", 180.0},
         {"rotationEndVariance", 90.0},
         {"startColorRed", 1.0},
         {"startColorGreen", 1.0},
         {"startColorBlue", 0.6},
         {"startColorAlpha", 1.0},
         {"startColorVarianceRed", 0.0},
         {"startColorVarianceGreen", 0.0},
         {"startColorVarianceBlue", 0.4},
         {"startColorVarianceAlpha", 0.0},
         {"finishColorRed", 1.0},
         {"finishColorGreen", 0.8},
         {"finishColorBlue", 0.2},
         {"finishColorAlpha", 0.0},
         {"finishColorVarianceRed", 0.0},
         {"finishColorVarianceGreen", 0.0},
         {"finishColorVarianceBlue", 0.0},
         {"finishColorVarianceAlpha", 0.0}};
  } else {
    // An empty or misspelt name ends here too, instead of quietly falling back to some effect.
    throw std::runtime_error("unknown particle preset '" + name + "'");
  }
  // insert leaves existing keys alone, so a preset can override a shared default by listing the
  // key itself.
  p.insert(common.begin(), common.end());
  return p;
}

}  // namespace

// The entry needs the emitter style, a texture and a known preset, checked in that order; the
// first failure throws, so no partial text is returned.
std::string particle_plist(const assets::Entry& e) {
  if (e.look.style != "emitter") throw std::runtime_error(e.name + ": particles need the emitter style");
  std::string texture = e.look.get("texture");
  if (texture.empty()) throw std::runtime_error(e.name + ": emitter without texture");
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  auto values = preset(e.look.get("preset"));
  values.erase("textureFileName");
  // Holds finished value elements, so the texture, a string that Value cannot carry, can join the
  // numbers and be sorted among them by key.
  std::map<std::string, std::string> lines;
  for (auto& [key, v] : values) {
    char buf[64];
    // The int 40 gives an integer element with 40, and the double -200.0 a real element with
    // -200.0000. Reals keep four decimals; finer differences are lost.
    if (std::holds_alternative<int>(v))
      std::snprintf(buf, sizeof buf, "<integer>%d</integer>", std::get<int>(v));
    else
      std::snprintf(buf, sizeof buf, "<real>%.4f</real>", std::get<double>(v));
    lines[key] = buf;
  }
  lines["textureFileName"] = "<string>" + texture + "</string>";
  // A property list dictionary pairs by position, so each key must be followed directly by its own
  // value.
  for (auto& [key, v] : lines) out += "\t<key>" + key + "</key>\n\t" + v + "\n";
  out += "</dict>\n</plist>\n";
  return out;
}

}  // namespace assetgen
