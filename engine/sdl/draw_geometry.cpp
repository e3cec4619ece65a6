/*
 * Computes texture coordinates, bar and radial indicator shapes, particle corners and the blend
 * choice as plain values, with no state kept between calls. Content space has y pointing up while
 * the picture's rows run down, so texcoord flips y. Percentages and midpoints are clamped on
 * entry, so out-of-range indicator settings still give a shape inside the content box.
 */
#include "engine/sdl/draw_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng::sdl {
namespace {

constexpr int gl_one = 1;
constexpr double two_pi = 2 * std::numbers::pi;

/// Clockwise angle from 12 o'clock of the direction `d`, in [0, 2 pi).
double clock_angle(Vec2 d) {
  // Passing x before y puts zero at 12 o'clock and makes the angle grow clockwise.
  double a = std::atan2(static_cast<double>(d.x), static_cast<double>(d.y));
  if (a < 0) a += two_pi;
  return a;
}

/// Where the ray from `c` (inside the box) at clock angle `a` leaves the box.
Vec2 ray_exit(Size box, Vec2 c, double a) {
  const double dx = std::sin(a), dy = std::cos(a);
  constexpr double tiny = 1e-9;
  // The nearest edge ahead wins, so t shrinks to the smallest distance. A direction component
  // within tiny of zero is skipped, as its edge is practically parallel to the ray and the
  // division would blow up.
  double t = std::numeric_limits<double>::infinity();
  if (dx > tiny) t = std::min(t, (box.width - c.x) / dx);
  if (dx < -tiny) t = std::min(t, -c.x / dx);
  if (dy > tiny) t = std::min(t, (box.height - c.y) / dy);
  if (dy < -tiny) t = std::min(t, -c.y / dy);
  return {static_cast<float>(std::clamp(c.x + dx * t, 0.0, double(box.width))),
          static_cast<float>(std::clamp(c.y + dy * t, 0.0, double(box.height)))};
}

/// One axis of a bar: the shown span [lo, hi] within [0, 1].
std::pair<float, float> bar_span(float midpoint, float rate, float fraction) {
  rate = std::clamp(rate, 0.0f, 1.0f);
  // Rate blends between the full span and the fraction: rate 0.5 at fraction 0.5 shows 0.75 of the
  // axis.
  const float extent = (1 - rate) + rate * fraction;
  float lo = std::clamp(midpoint, 0.0f, 1.0f) - extent / 2;
  float hi = lo + extent;
  // Shifts the span without changing its length: midpoint 0 with extent 0.25 starts as [-0.125,
  // 0.125] and becomes [0, 0.25].
  if (lo < 0) { hi -= lo; lo = 0; }
  if (hi > 1) { lo -= hi - 1; hi = 1; }
  return {std::max(lo, 0.0f), hi};
}

}  // namespace

Vec2 texcoord(Size content, Vec2 p) {
  if (content.width <= 0 || content.height <= 0) return {};
  return {p.x / content.width, 1 - p.y / content.height};
}

Rect bar_rect(Size content, Vec2 midpoint, Vec2 change_rate, float percentage) {
  const float fraction = std::clamp(percentage, 0.0f, 100.0f) / 100;
  const auto [x0, x1] = bar_span(midpoint.x, change_rate.x, fraction);
  const auto [y0, y1] = bar_span(midpoint.y, change_rate.y, fraction);
  return {x0 * content.width, y0 * content.height, (x1 - x0) * content.width, (y1 - y0) * content.height};
}

std::vector<Vec2> radial_fan(Size content, Vec2 midpoint, float percentage) {
  std::vector<Vec2> fan;
  const float fraction = std::clamp(percentage, 0.0f, 100.0f) / 100;
  if (fraction <= 0 || content.width <= 0 || content.height <= 0) return fan;
  const double sweep = fraction * two_pi;
  const Vec2 c{std::clamp(midpoint.x, 0.0f, 1.0f) * content.width, std::clamp(midpoint.y, 0.0f, 1.0f) * content.height};

  struct Corner {
    Vec2 p;
    double angle;
  };
  std::array<Corner, 4> corners{{{{content.width, content.height}, 0},
                                 {{content.width, 0}, 0},
                                 {{0, 0}, 0},
                                 {{0, content.height}, 0}}};
  // A corner lying on the centre has no direction; -1 keeps it out of the outline, which takes
  // only angles above 0.
  for (Corner& k : corners) k.angle = k.p == c ? -1 : clock_angle(k.p - c);
  // The outline must meet the corners in clockwise order, or the fan's triangles would overlap.
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

  fan.push_back(c);
  fan.push_back(ray_exit(content, c, 0));
  for (const Corner& k : corners)
    if (k.angle > 0 && k.angle < sweep) fan.push_back(k.p);
  // Closes the outline at the sweep's edge. For a 100 by 100 box with a central midpoint, 25 %
  // gives (50,50), (50,100), (100,100), (100,50).
  fan.push_back(ray_exit(content, c, sweep));
  return fan;
}

void particle_corners(Vec2 centre, float size, float rotation, Vec2 out[4]) {
  const float h = size / 2;
  const double rad = static_cast<double>(rotation) * std::numbers::pi / 180.0;
  // Clockwise on screen with y up: (x, y) -> (x cos + y sin, -x sin + y cos).
  const auto c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
  const Vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 k = corners[i];
    // With size 2 and rotation 90 about the origin, the top left corner (-1,1) lands on (1,1).
    out[i] = {centre.x + k.x * c + k.y * s, centre.y - k.x * s + k.y * c};
  }
}

Blend blend_for(int /*gl_src*/, int gl_dst) { return gl_dst == gl_one ? Blend::additive : Blend::alpha; }

}  // namespace eng::sdl
