/*
 * Predicts the colour of single window pixels by blending the pictures of a screen in the order
 * they were added, and compares a screenshot with that. Adding a sprite loads its picture into a
 * layer list, while unpredicted regions go into a separate list of boxes. A prediction consults
 * the boxes first, then walks the layers from back to front, and gives up where sampling could
 * change the answer. The comparison skips such pixels and counts the rest, so sprites must be
 * added in draw order.
 */
#include "desktop/support/screen_model.h"

#include <cmath>

namespace desktop_test {
namespace {
// Counted in texels of the picture, not window pixels, so the margin on the window grows with the
// sprite's scale.
constexpr int flat_margin = 2;  // texels around a sample that must agree...
constexpr int flat_spread = 6;  // ...this closely (gentle gradients are fine)
}

// The axes scale separately: a 2048 x 768 window gives factors 2 and 1.
ScreenModel::ScreenModel(int width, int height, std::string asset_dir)
    : h_(height), sx_(float(width) / 1024), sy_(float(height) / 768), dir_(std::move(asset_dir)) {}

ScreenModel& ScreenModel::add(const Shown& s) {
  layers_.push_back({s, Picture::load(dir_ + "/" + s.picture)});
  return *this;
}

ScreenModel& ScreenModel::unknown(float x0, float y0, float x1, float y1) {
  const auto [ax, ay] = window_point(x0, y0);
  const auto [bx, by] = window_point(x1, y1);
  // The flip of y swaps the corners: in a 1024 x 768 window, design y 0 and 100 become 768 and
  // 668. Sorting them keeps the range tests in expect valid for corners given in any order.
  unknown_.push_back({std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)});
  return *this;
}

ScreenModel& ScreenModel::pulsing(const Shown& s, float low, float high) {
  // expect knows a pulsing layer by its upper bound being above zero, so `high` must be positive.
  layers_.push_back({s, Picture::load(dir_ + "/" + s.picture), low, high});
  return *this;
}

bool ScreenModel::covers(const Layer& l, float scale, float x, float y) const {
  const Box b = box(l, scale);
  const float ux = sx_ * scale, uy = sy_ * scale;
  // Rounding down matters left of or above the box: -0.5 must give texel -1, where a plain cast
  // would give 0.
  const int tu = int(std::floor((x - b.x0) / ux)), tv = int(std::floor((y - b.y0) / uy));
  for (int dv = -flat_margin; dv <= flat_margin; ++dv)
    for (int du = -flat_margin; du <= flat_margin; ++du) {
      const int u = tu + du, v = tv + dv;
      if (u >= 0 && v >= 0 && u < l.picture.width() && v < l.picture.height() && l.picture.at(u, v).a != 0) return true;
    }
  return false;
}

std::pair<float, float> ScreenModel::window_point(float x, float y) const {
  // Design y grows upward and window y downward: in a 768 high window, design y 700 lies at 68.
  return {x * sx_, float(h_) - y * sy_};
}

ScreenModel::Box ScreenModel::box(const Layer& l, float scale) const {
  const auto [cx, cy] = window_point(l.shown.x, l.shown.y);
  const float hw = float(l.picture.width()) * sx_ * scale / 2;
  const float hh = float(l.picture.height()) * sy_ * scale / 2;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

std::optional<Rgba> ScreenModel::expect(int px, int py) const {
  // Samples at the pixel's centre.
  const float x = float(px) + 0.5f, y = float(py) + 0.5f;
  for (const Box& b : unknown_)
    if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) return std::nullopt;
  // What no sprite covers is expected to be black.
  float r = 0, g = 0, bl = 0;
  for (const Layer& l : layers_) {
    // A picture without pixels leaves its place on the screen unknown, so nothing is predicted
    // anywhere, not just near this sprite.
    if (l.picture.empty()) return std::nullopt;
    if (l.high > 0) {
      constexpr int steps = 24;
      // Tries 25 evenly spaced scales, both ends included. With a range of 0.5 to 1.1 they lie
      // 0.025 apart.
      for (int i = 0; i <= steps; ++i)
        if (covers(l, l.shown.scale * (l.low + (l.high - l.low) * float(i) / steps), x, y)) return std::nullopt;
      continue;
    }
    const Box b = box(l, l.shown.scale);
    const float ux = sx_ * l.shown.scale, uy = sy_ * l.shown.scale;  // window points per texel
    const float u = (x - b.x0) / ux, v = (y - b.y0) / uy;
    const float shown_w = float(l.picture.width()) * l.shown.bar;
    const auto inside = [&](float uu, float vv) { return uu >= 0 && vv >= 0 && uu < shown_w && vv < float(l.picture.height()); };
    const float m = flat_margin;
    // Looks at the point and eight neighbours two texels away, because a pixel just outside the
    // sprite can still pick up its edge. Only when none of them is inside is the layer skipped.
    const bool any_in = inside(u, v) || inside(u - m, v) || inside(u + m, v) || inside(u, v - m) || inside(u, v + m) ||
                        inside(u - m, v - m) || inside(u + m, v + m) || inside(u - m, v + m) || inside(u + m, v - m);
    if (!any_in) continue;
    // Near an edge of the shown part: no prediction.
    if (u < m || v < m || u >= shown_w - m || v >= float(l.picture.height()) - m) return std::nullopt;
    const int tu = int(u), tv = int(v);
    const Rgba c = l.picture.at(tu, tv);
    for (int dv = -flat_margin; dv <= flat_margin; ++dv)
      for (int du = -flat_margin; du <= flat_margin; ++du)
        if (!near(l.picture.at(tu + du, tv + dv), c, flat_spread)) return std::nullopt;
    // Straight alpha over what lies beneath: alpha 51 gives 0.2, so red 200 over red 100 becomes
    // 40 + 80 = 120.
    const float a = float(c.a) / 255;
    r = float(c.r) * a + r * (1 - a);
    g = float(c.g) * a + g * (1 - a);
    bl = float(c.b) * a + bl * (1 - a);
  }
  return Rgba{uint8_t(std::lround(r)), uint8_t(std::lround(g)), uint8_t(std::lround(bl)), 255};
}

CheckResult ScreenModel::check(const Picture& shot, size_t index, int grid, int tolerance) const {
  CheckResult result;
  // The index counts sprites from add and pulsing together, in order; unknown regions take no
  // index. One out of range throws.
  const Box b = box(layers_.at(index), layers_.at(index).shown.scale);
  for (int j = 0; j < grid; ++j)
    for (int i = 0; i < grid; ++i) {
      // Samples the middle of each grid cell: a box from 0 to 140 with a grid of 14 starts at 5,
      // then 15.
      const int px = int(b.x0 + (b.x1 - b.x0) * (float(i) + 0.5f) / float(grid));
      const int py = int(b.y0 + (b.y1 - b.y0) * (float(j) + 0.5f) / float(grid));
      if (px < 0 || py < 0 || px >= shot.width() || py >= shot.height()) continue;
      const auto want = expect(px, py);
      if (!want) continue;
      // Counts only pixels with a prediction, so a result without mismatches proves something only
      // if this number is above zero.
      ++result.checked;
      const Rgba got = shot.at(px, py);
      if (!near(got, *want, tolerance))
        result.mismatches.push_back("(" + std::to_string(px) + "," + std::to_string(py) + ") " + to_string(got) +
                                    " where " + to_string(*want) + " belongs");
    }
  return result;
}

}  // namespace desktop_test
