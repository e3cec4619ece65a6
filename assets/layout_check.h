#pragma once
// Box checks for pictures placed on the 1024 x 768 design screen: which of
// them overlap, and how much of an area a set of covering pictures hides.
// The boxes follow the engine's hit tests: a picture's box is its size
// centred on its spot, and boxes that only touch already intersect.
#include <cstdint>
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

/// A text that the generator drew on a picture (its captions.tsv): the box of
/// its ink in picture pixels, origin top left, y down.
struct Caption {
  std::string picture, text;
  eng::Rect box;
};

/// Reads the generator's table of drawn texts. Throws std::runtime_error
/// naming the file and the line when it cannot be read or a line is malformed.
std::vector<Caption> load_captions(const std::string& path);

/// Every caption that `picture` carries.
std::vector<Caption> captions_of(const std::vector<Caption>& all, const std::string& picture);

/// A picture's opacity, one value (0 clear .. 255 opaque) per pixel, rows top down.
struct Opacity {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
  uint8_t at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : alpha[size_t(y) * size_t(w) + size_t(x)]; }
};

/// The opacity of the PNG file at `path`; throws std::runtime_error naming it
/// when it cannot be read.
Opacity load_opacity(const std::string& path);

/// A picture as one moment of a screen shows it: centred on its design spot,
/// scaled, and (a bar indicator) shown only in its left `shown` part.
struct Shown {
  std::string picture;
  float x = 0, y = 0;
  const Opacity* pixels = nullptr;
  float sx = 1, sy = 1;
  float shown = 1;  // 0..1 of its width, from the left

  /// A box in the picture's pixels, on the design screen (y up).
  eng::Rect on_screen(const eng::Rect& picture_box) const;
  /// The opacity of the picture at design point p; 0 outside it or its shown part.
  uint8_t opacity_at(eng::Vec2 p) const;
};

/// A caption that a picture drawn after its own covers.
struct HiddenCaption {
  std::string picture, text, by;
  int points = 0, of = 0;  // sampled points of the caption's box that `by` covers
};

/// The captions of every picture of `frame` (in drawing order, the first drawn
/// first), each checked on a grid of design points over its box grown by
/// `margin` against every picture drawn after it: a point is covered where
/// that picture is at least `threshold` opaque. Lists each caption and
/// covering picture that meet.
std::vector<HiddenCaption> hidden_captions(const std::vector<Shown>& frame, const std::vector<Caption>& captions,
                                           float margin = 2, uint8_t threshold = 48);

/// "picture "text" under by (n of m points)" lines, for test messages.
std::string describe(const std::vector<HiddenCaption>& found);

}  // namespace assets
