// The built hidden-object pictures as a player meets them: no glow around
// them, large enough to make out, drawn where the panel strip leaves them in
// view and not hidden under the objects drawn after them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assets/layout_check.h"
#include "support/game_manifest.h"
#include "support/scene_spots.h"

namespace {

using asset_fixture::asset_file;
using asset_fixture::game_manifest;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A built picture placed at its design spot: its pixels' opacity, and where
// its top left corner falls on the 1024 x 768 screen (y down).
struct Shown {
  std::string name;
  Surface surface{nullptr, cairo_surface_destroy};
  int w = 0, h = 0, left = 0, top = 0;

  unsigned alpha(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface.get()) +
                               static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface.get());
    return row[x * 4 + 3];  // ARGB32, little end first: B G R A
  }
  bool solid_at_screen(int sx, int sy) const {
    int x = sx - left, y = sy - top;
    return x >= 0 && y >= 0 && x < w && y < h && alpha(x, y) >= 128;
  }
};

Shown show(const std::string& name, float x, float y) {
  Shown s;
  s.name = name;
  s.surface.reset(cairo_image_surface_create_from_png(asset_file(name).c_str()));
  EXPECT_EQ(cairo_surface_status(s.surface.get()), CAIRO_STATUS_SUCCESS) << name;
  if (cairo_surface_status(s.surface.get()) != CAIRO_STATUS_SUCCESS) return s;
  s.w = cairo_image_surface_get_width(s.surface.get());
  s.h = cairo_image_surface_get_height(s.surface.get());
  s.left = static_cast<int>(std::lround(x - s.w / 2.0));
  s.top = static_cast<int>(std::lround(768 - y - s.h / 2.0));
  return s;
}

struct Drawn {
  int solid = 0, faint = 0;                   // pixels at least half opaque; pixels neither clear nor nearly opaque
  int min_x = 1 << 20, min_y = 1 << 20, max_x = -1, max_y = -1;  // screen box of the solid pixels
  int covered = 0;                            // solid pixels under a solid pixel of a later object
};

Drawn measure(const Shown& s, const std::vector<const Shown*>& later) {
  Drawn d;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      unsigned a = s.alpha(x, y);
      if (a > 10 && a < 200) ++d.faint;
      if (a < 128) continue;
      ++d.solid;
      int sx = s.left + x, sy = s.top + y;
      d.min_x = std::min(d.min_x, sx), d.max_x = std::max(d.max_x, sx);
      d.min_y = std::min(d.min_y, sy), d.max_y = std::max(d.max_y, sy);
      for (const Shown* o : later)
        if (o->solid_at_screen(sx, sy)) {
          ++d.covered;
          break;
        }
    }
  return d;
}

TEST(HiddenObjects, AreSolidThingsInViewThatNoLaterObjectHides) {
  const assets::Placed strip = assets::place(game_manifest(), "panel_new.png", 512, 50);
  const int strip_top = static_cast<int>(768 - strip.box().max_y());  // screen y, down
  for (const auto& scene : asset_fixture::scene_spots()) {
    std::vector<Shown> shown;
    for (const auto& o : scene.objects) shown.push_back(show(o.picture, o.x, o.y));
    for (size_t i = 0; i < shown.size(); ++i) {
      const assets::Entry* e = game_manifest().find(shown[i].name);
      ASSERT_NE(e, nullptr) << shown[i].name;
      if (e->look.style != "object") continue;  // the body pair and a panel card shown as an object
      std::vector<const Shown*> later;
      for (size_t j = i + 1; j < shown.size(); ++j) later.push_back(&shown[j]);
      const Drawn d = measure(shown[i], later);
      const std::string what = std::string(scene.scene) + ": " + shown[i].name;
      ASSERT_GT(d.solid, 0) << what << " draws nothing";
      // a glow or a soft plate would leave a wide half-transparent area; edges alone are thin
      EXPECT_LE(d.faint, (d.solid + d.faint) * 3 / 10) << what << " has a glow";
      EXPECT_GE(std::max(d.max_x - d.min_x, d.max_y - d.min_y) + 1, 40) << what << " is too small to make out";
      EXPECT_LT(d.max_y, strip_top) << what << " reaches under the object panel strip";
      EXPECT_LE(d.covered, d.solid / 4) << what << " lies under a later object";
    }
  }
}

}  // namespace
