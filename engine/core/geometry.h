#pragma once
// Points, sizes, rectangles and 2D affine transforms.
// Scene coordinates: origin bottom left, y up, in window points.
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  /// Squared in double: a float's square underflows below about 1e-19 and
  /// overflows above 1.8e19, and a length of 0 or inf would lose the direction.
  float length() const {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  float distance(Vec2 o) const { return (*this - o).length(); }
  /// The unit vector in this direction; (0,0) stays (0,0), having none.
  Vec2 normalized() const {
    const float l = length();
    return l > 0 ? Vec2{x / l, y / l} : Vec2{};
  }
};
using Point = Vec2;

struct Size {
  float width = 0;
  float height = 0;
  constexpr bool operator==(const Size&) const = default;
};

/// Axis-aligned rectangle; `origin` is the bottom-left corner.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size{w, h} {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  constexpr float min_x() const { return origin.x; }
  constexpr float max_x() const { return origin.x + size.width; }
  constexpr float min_y() const { return origin.y; }
  constexpr float max_y() const { return origin.y + size.height; }
  constexpr Vec2 center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }

  /// A point on the edge is inside.
  constexpr bool contains(Vec2 p) const {
    return p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y();
  }
  /// Rectangles that touch intersect.
  constexpr bool intersects(const Rect& o) const {
    return !(max_x() < o.min_x() || o.max_x() < min_x() || max_y() < o.min_y() || o.max_y() < min_y());
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// this after `inner`: apply inner first, then this.
  constexpr Affine operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b,       b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,       b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Affine inverse() const;
  /// Axis-aligned bounds of the transformed rectangle.
  Rect apply(const Rect& r) const;
};

}  // namespace eng
