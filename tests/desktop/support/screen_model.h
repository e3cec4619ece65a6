#pragma once
// What a screen of the game should look like, worked out from the game's own
// pictures: sprites at design spots (1024 x 768 design screen, scaled to the
// window) composited in draw order. A pixel is predicted only where every
// sprite over it is nearly flat for two texels around, so the renderer's
// sampling and rounding cannot move the answer by more than the tolerance.
#include <optional>
#include <string>
#include <vector>

#include "desktop/support/desktop_support.h"

namespace desktop_test {

struct Shown {
  std::string picture;
  float x = 0, y = 0;  // design spot of the sprite's centre
  float scale = 1;     // on top of the design scale
  float bar = 1;       // a bar indicator growing from the left edge: the part shown
};

struct CheckResult {
  int checked = 0;
  std::vector<std::string> mismatches;
};

class ScreenModel {
 public:
  ScreenModel(int width, int height, std::string asset_dir);

  /// A sprite drawn over everything added before.
  ScreenModel& add(const Shown& s);
  /// A region whose look is not predicted (text, moving or pulsing nodes), in
  /// design coordinates.
  ScreenModel& unknown(float x0, float y0, float x1, float y1);
  /// A sprite whose scale changes between `low` and `high` times its
  /// design scale: wherever it may show at some scale, nothing is predicted.
  ScreenModel& pulsing(const Shown& s, float low, float high);

  /// The colour expected at window pixel (px, py) (origin top left), when certain.
  std::optional<Rgba> expect(int px, int py) const;
  /// Compares `shot` with the model on a grid over the box of sprite `index`.
  CheckResult check(const Picture& shot, size_t index, int grid = 14, int tolerance = 10) const;
  /// The window point (origin top left) of a design spot.
  std::pair<float, float> window_point(float x, float y) const;
  size_t size() const { return layers_.size(); }

 private:
  struct Layer {
    Shown shown;
    Picture picture;
    float low = 0, high = 0;  // pulsing: its range of scales
  };
  /// Whether any texel near window point (x, y) of `l` at `scale` is not transparent.
  bool covers(const Layer& l, float scale, float x, float y) const;
  struct Box {
    float x0, y0, x1, y1;  // window points, origin top left
  };
  Box box(const Layer& l, float scale) const;
  int h_;
  float sx_, sy_;
  std::string dir_;
  std::vector<Layer> layers_;
  std::vector<Box> unknown_;
};

}  // namespace desktop_test
