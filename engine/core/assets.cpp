/*
 * Turns asset and font names into paths below one process-wide root, which is "." until set, and
 * falls back to system fonts when a font is not there.
 */
#include "engine/core/assets.h"

#include <filesystem>
#include <set>

#include "engine/core/log.h"

namespace eng {
namespace {
std::string& root() {
  static std::string r = ".";
  return r;
}

// Fonts found on any Debian desktop, in order of preference.
constexpr const char* fallback_fonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
};
}  // namespace

void set_asset_root(std::string dir) { root() = dir.empty() ? "." : std::move(dir); }
const std::string& asset_root() { return root(); }

std::string asset_path(const std::string& name) {
  // A name starting with '/' bypasses the root. With root "data", "a.png" becomes "data/a.png".
  if (!name.empty() && name.front() == '/') return name;
  return root() + "/" + name;
}

std::string resolve_font(const std::string& name) {
  namespace fs = std::filesystem;
  // With an error_code, a path that cannot be examined counts as not found instead of throwing.
  std::error_code ec;
  for (const std::string& candidate : {asset_path(name), asset_path(name + ".ttf")})
    if (fs::is_regular_file(candidate, ec)) return candidate;
  static std::set<std::string> reported;
  for (const char* f : fallback_fonts) {
    if (fs::is_regular_file(f, ec)) {
      // Both messages share the set, so a name that is resolved again and again is logged just
      // once.
      if (reported.insert(name).second) log("font: \"%s\" not found under %s; using %s", name.c_str(), root().c_str(), f);
      return f;
    }
  }
  if (reported.insert(name).second) log("font: \"%s\" not found under %s and no fallback font exists", name.c_str(), root().c_str());
  return {};
}

}  // namespace eng
