#include "engine/sdl/picture_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using eng::sdl::PixelsArgb;
using eng::sdl::resample;

constexpr uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

struct Pixels {
  int w, h;
  std::vector<uint32_t> px;
  Pixels(int width, int height, uint32_t fill = 0) : w(width), h(height), px(static_cast<size_t>(w * h), fill) {}
  PixelsArgb view() { return {px.data(), w, h, w}; }
  uint32_t& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
};

Pixels scaled(Pixels& from, int w, int h) {
  Pixels to(w, h, 0xdeadbeef);
  resample(from.view(), to.view());
  return to;
}

struct SizeCase {
  const char* name;
  int from_w, from_h, to_w, to_h;
};

class Resample : public testing::TestWithParam<SizeCase> {};

TEST_P(Resample, AnEvenColourStaysExactlyThatColourAndFillsTheWholePicture) {
  const SizeCase& c = GetParam();
  Pixels from(c.from_w, c.from_h, argb(200, 10, 120, 250));
  const Pixels to = scaled(from, c.to_w, c.to_h);
  for (uint32_t p : to.px) ASSERT_EQ(p, argb(200, 10, 120, 250));
}

TEST_P(Resample, TransparentTexelsNeverDarkenTheEdgesTheySurround) {
  const SizeCase& c = GetParam();
  // Opaque red on the left half, fully transparent black on the right.
  Pixels from(c.from_w, c.from_h, argb(0, 0, 0, 0));
  for (int y = 0; y < c.from_h; ++y)
    for (int x = 0; x < c.from_w / 2; ++x) from.at(x, y) = argb(255, 255, 0, 0);
  const Pixels to = scaled(from, c.to_w, c.to_h);
  for (uint32_t p : to.px) {
    if ((p >> 24) != 0) {
      ASSERT_EQ(p & 0xffffff, 0xff0000u) << "alpha " << (p >> 24);
    }
  }
  EXPECT_EQ(to.px.front(), argb(255, 255, 0, 0));
  EXPECT_EQ(to.px.back() >> 24, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resample,
                         testing::Values(SizeCase{"twice", 8, 6, 16, 12}, SizeCase{"same", 8, 6, 8, 6},
                                         SizeCase{"half", 8, 6, 4, 3}, SizeCase{"odd_growth", 7, 5, 9, 13},
                                         SizeCase{"a_fifth", 40, 30, 8, 6}, SizeCase{"two_texels", 2, 1, 5, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ResampleSmooth, GrowingBlendsAcrossAnEdgeWhereNearestTexelsWouldStep) {
  Pixels from(2, 1);
  from.at(0, 0) = argb(255, 0, 0, 0);
  from.at(1, 0) = argb(255, 200, 200, 200);
  const Pixels to = scaled(from, 4, 1);
  // Texel centres of the output at 0.125, 0.375, 0.625, 0.875 of the width.
  EXPECT_EQ(to.px[0], argb(255, 0, 0, 0));
  EXPECT_EQ(to.px[1], argb(255, 50, 50, 50));
  EXPECT_EQ(to.px[2], argb(255, 150, 150, 150));
  EXPECT_EQ(to.px[3], argb(255, 200, 200, 200));
}

TEST(ResampleSmooth, ShrinkingAveragesEachFootprint) {
  // A fine checkerboard of black and white halves to an even grey, where
  // picking texels would keep one of the two colours.
  Pixels from(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) from.at(x, y) = (x + y) % 2 ? argb(255, 255, 255, 255) : argb(255, 0, 0, 0);
  const Pixels to = scaled(from, 4, 4);
  for (uint32_t p : to.px) {
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 128, 4);  // the tent leans a little at the borders
  }
}

// A picture big enough to be resampled in bands on several threads comes out
// as a small one does: one whose colour changes only across has every output
// row equal to its one-row picture resampled, and one that changes only down
// every output column equal to its one-column picture resampled (within the
// rounding of weights that sum to one).
TEST(ResampleLarge, EveryBandOfABigPictureIsWhatTheFilterGives) {
  constexpr int w = 700, h = 500;
  const auto shade = [](int i) {
    return argb(static_cast<uint32_t>(90 + i * 37 % 166), static_cast<uint32_t>(i * 53 % 256),
                static_cast<uint32_t>(i * 11 % 256), static_cast<uint32_t>(i * 29 % 256));
  };
  for (const auto& [to_w, to_h] : {std::pair{2 * w, 2 * h}, std::pair{w / 2, h / 2}, std::pair{3 * w / 2, 3 * h / 2}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h << " to " << to_w << "x" << to_h);
    Pixels across(w, h), row(w, 1), down(w, h), column(1, h);
    for (int x = 0; x < w; ++x) row.at(x, 0) = shade(x);
    for (int y = 0; y < h; ++y) column.at(0, y) = shade(y);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        across.at(x, y) = shade(x);
        down.at(x, y) = shade(y);
      }
    Pixels big_across = scaled(across, to_w, to_h), big_down = scaled(down, to_w, to_h);
    Pixels one_row = scaled(row, to_w, 1), one_column = scaled(column, 1, to_h);
    const auto apart = [](uint32_t p, uint32_t q) {
      int most = 0;
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
      return most;
    };
    int wrong = 0;
    for (int y = 0; y < to_h; ++y)
      for (int x = 0; x < to_w; ++x)
        wrong += apart(big_across.at(x, y), one_row.at(x, 0)) > 1 || apart(big_down.at(x, y), one_column.at(0, y)) > 1;
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ScaledExtent, RoundsToWholeTexelsAndNeverReachesZero) {
  EXPECT_EQ(eng::sdl::scaled_extent(301, 2.0f), 602);
  EXPECT_EQ(eng::sdl::scaled_extent(301, 1.25f), 376);
  EXPECT_EQ(eng::sdl::scaled_extent(3, 0.1f), 1);
}

}  // namespace
