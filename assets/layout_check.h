#pragma once
// Box checks for pictures placed on the 1024 x 768 design screen: which of
// them overlap, and how much of an area a set of covering pictures hides.
// The boxes follow the engine's hit tests: a picture's box is its size
// centred on its spot, and boxes that only touch already intersect.
#include <string>
#include <vector>

#include "assets/manifest.h"
#include "engine/core/geometry.h"

namespace assets {

/// A picture at a design spot (its centre) with its size in design points.
struct Placed {
  std::string name;
  float x = 0, y = 0;
  float w = 0, h = 0;

  eng::Rect box() const { return {x - w / 2, y - h / 2, w, h}; }
};

/// The manifest picture `name` at (x, y), its size times `scale`.
/// Throws std::runtime_error when the manifest has no such picture.
Placed place(const Manifest& m, const std::string& name, float x, float y, float scale = 1);

struct Overlap {
  std::string a, b;
  float area = 0;  // 0 when the boxes only touch
};

float overlap_area(const eng::Rect& a, const eng::Rect& b);

/// Every pair of items whose boxes intersect, in input order.
std::vector<Overlap> overlaps(const std::vector<Placed>& items);
/// Every pair (one item of `a`, one of `b`) whose boxes intersect.
std::vector<Overlap> overlaps(const std::vector<Placed>& a, const std::vector<Placed>& b);

/// "a / b (area 12)" lines, for test messages.
std::string describe(const std::vector<Overlap>& found);

/// The part of a covering picture that is surely opaque.
struct Cover {
  eng::Rect area;
  bool ellipse = false;  // the ellipse inscribed in `area`, else the whole rectangle
};

/// Fraction (0..1) of `target` (its inscribed ellipse when `target_ellipse`)
/// lying under the union of `covers`, measured on a grid of samples.
float covered_fraction(const eng::Rect& target, const std::vector<Cover>& covers, bool target_ellipse = false,
                       int samples = 80);

}  // namespace assets
