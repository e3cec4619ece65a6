/*
 * Checks the geometry helpers with hand-computed values, in coordinates where y grows upwards and
 * the origin is the bottom left. Bars are compared as rectangles, and radial sweeps as fans of
 * points that start with the centre and follow the picture's edge clockwise. The remaining tests
 * cover particle corners, the choice of blend mode and the flip from content to texture
 * coordinates.
 */
#include "param_names.h"
#include "engine/sdl/draw_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;
using namespace eng::sdl;

// Tolerance in picture units, for values that pass through float arithmetic or trigonometry.
constexpr float eps = 1e-3f;

// --- bar ------------------------------------------------------------------------------

struct BarCase {
  const char* name;
  // Both are given per axis: a rate of 0 keeps the full length on that axis, a rate of 1 lets the
  // percentage scale it.
  Vec2 midpoint, rate;
  float percentage;
  Rect expected;  // in a 200 x 100 picture
};

class Bar : public testing::TestWithParam<BarCase> {};

TEST_P(Bar, ShowsTheSpanThatGrowsFromTheMidpoint) {
  const BarCase& c = GetParam();
  const Rect r = bar_rect({200, 100}, c.midpoint, c.rate, c.percentage);
  EXPECT_NEAR(r.min_x(), c.expected.min_x(), eps);
  EXPECT_NEAR(r.min_y(), c.expected.min_y(), eps);
  EXPECT_NEAR(r.size.width, c.expected.size.width, eps);
  EXPECT_NEAR(r.size.height, c.expected.size.height, eps);
}

// On a scaled axis the start is the midpoint times the length left over. For right_edge_25 the bar
// is 50 wide and starts at 1 * (200 - 50) = 150; for both_axes_50 the height is 50 and the start
// 0.5 * (100 - 50) = 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, Bar,
    testing::Values(
        // The loading bar: from the left edge, full height.
        BarCase{"left_edge_40", {0, 1}, {1, 0}, 40, {0, 0, 80, 100}},
        BarCase{"left_edge_0", {0, 1}, {1, 0}, 0, {0, 0, 0, 100}},
        BarCase{"left_edge_100", {0, 1}, {1, 0}, 100, {0, 0, 200, 100}},
        BarCase{"right_edge_25", {1, 0}, {1, 0}, 25, {150, 0, 50, 100}},
        BarCase{"centre_50", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 100}},
        BarCase{"bottom_up_30", {0, 0}, {0, 1}, 30, {0, 0, 200, 30}},
        BarCase{"both_axes_50", {0.5f, 0.5f}, {1, 1}, 50, {50, 25, 100, 50}},
        // Out-of-range input is held to the picture.
        BarCase{"over_100", {0, 1}, {1, 0}, 150, {0, 0, 200, 100}},
        BarCase{"midpoint_outside", {-2, 1}, {1, 0}, 40, {0, 0, 80, 100}}),
    [](const auto& test) { return std::string(test.param.name); });

// --- radial ---------------------------------------------------------------------------

double clock_angle_of(Vec2 c, Vec2 p) {
  // The arguments are swapped from the usual (y, x) so that the angle starts at 12 o'clock and
  // grows clockwise: a point straight to the right gives pi / 2. Negative results, from the left
  // half, are moved up by a full turn.
  double a = std::atan2(p.x - c.x, p.y - c.y);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

bool on_box_edge(Size box, Vec2 p) {
  return std::abs(p.x) < eps || std::abs(p.y) < eps || std::abs(p.x - box.width) < eps ||
         std::abs(p.y - box.height) < eps;
}

TEST(Radial, NothingAtZeroAndWholePictureAtFull) {
  EXPECT_TRUE(radial_fan({64, 64}, {0.5f, 0.5f}, 0).empty());
  // A picture without width gives no fan, even at a percentage that would otherwise draw.
  EXPECT_TRUE(radial_fan({0, 64}, {0.5f, 0.5f}, 50).empty());
  const auto full = radial_fan({64, 64}, {0.5f, 0.5f}, 100);
  // Centre, 12 o'clock, four corners, 12 o'clock again.
  ASSERT_EQ(full.size(), 7u);
  EXPECT_EQ(full[1], (Vec2{32, 64}));
  EXPECT_EQ(full.back(), (Vec2{32, 64}));
}

TEST(Radial, AQuarterCoversTheTopRightQuarterClockwise) {
  const auto fan = radial_fan({64, 64}, {0.5f, 0.5f}, 25);
  // The centre, the start, the one corner passed and the end of the sweep.
  ASSERT_EQ(fan.size(), 4u);
  EXPECT_EQ(fan[0], (Vec2{32, 32}));
  EXPECT_EQ(fan[1], (Vec2{32, 64}));  // 12 o'clock
  EXPECT_EQ(fan[2], (Vec2{64, 64}));  // the top right corner
  EXPECT_NEAR(fan[3].x, 64, eps);     // 3 o'clock
  EXPECT_NEAR(fan[3].y, 32, eps);
}

class RadialSweep : public testing::TestWithParam<float> {};

// The outline runs clockwise from 12 o'clock, stays on the picture's edge and
// ends at a true angle of percentage * 360 degrees, also on a wide picture
// with an off-centre midpoint.
TEST_P(RadialSweep, OutlineRunsClockwiseAlongTheEdgeToTheSweepAngle) {
  const float pct = GetParam();
  const Size box{120, 40};
  const Vec2 mid{0.3f, 0.6f};
  const auto fan = radial_fan(box, mid, pct);
  ASSERT_GE(fan.size(), 3u);
  // The midpoint in picture units: 0.3 * 120 = 36 and 0.6 * 40 = 24.
  const Vec2 c{36, 24};
  EXPECT_NEAR(fan[0].x, c.x, eps);
  EXPECT_NEAR(fan[0].y, c.y, eps);
  // Below every possible angle, so the first point, at angle 0, passes the order check.
  double previous = -1;
  for (size_t i = 1; i < fan.size(); ++i) {
    EXPECT_TRUE(on_box_edge(box, fan[i])) << i;
    double a = clock_angle_of(c, fan[i]);
    // A full sweep ends where it began, and clock_angle_of would give that point about 0 instead
    // of a full turn, which would break the order check.
    if (i + 1 == fan.size() && pct == 100) a = 2 * std::numbers::pi;
    EXPECT_GE(a, previous - 1e-6) << i;
    previous = a;
  }
  // At 12.5 percent the sweep is 45 degrees, so from (36, 24) the outline ends at (52, 40) on the
  // top edge.
  EXPECT_NEAR(previous, pct / 100.0 * 2 * std::numbers::pi, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Percentages, RadialSweep, testing::Values(1.f, 12.5f, 30.f, 50.f, 62.f, 87.5f, 99.f, 100.f),
                         test_names::Number{"percent"});

TEST(Radial, MidpointOnAnEdgeStillSweeps) {
  const auto fan = radial_fan({64, 64}, {0.5f, 1}, 50);
  ASSERT_GE(fan.size(), 3u);
  // With the midpoint on the top edge there is no distance left up to 12 o'clock, yet the sweep
  // must still have a direction to start from.
  EXPECT_EQ(fan[0], (Vec2{32, 64}));
  // Half a turn from 12 o'clock ends straight below the midpoint.
  EXPECT_NEAR(fan.back().x, 32, eps);
  EXPECT_NEAR(fan.back().y, 0, eps);
}

// --- particles and blending -----------------------------------------------------------

TEST(Particle, CornersTurnClockwise) {
  // The corners run bottom left, bottom right, top right, top left. Size 4 around (10, 20) reaches
  // 2 to each side.
  Vec2 k[4];
  particle_corners({10, 20}, 4, 0, k);
  EXPECT_EQ(k[0], (Vec2{8, 18}));
  EXPECT_EQ(k[2], (Vec2{12, 22}));
  particle_corners({0, 0}, 2, 90, k);
  // A quarter turn clockwise takes the top left corner (-1, 1) to the top right (1, 1).
  EXPECT_NEAR(k[3].x, 1, eps);
  EXPECT_NEAR(k[3].y, 1, eps);
  EXPECT_NEAR(k[0].x, -1, eps);  // bottom left goes to top left
  EXPECT_NEAR(k[0].y, 1, eps);
}

TEST(Particle, BlendFactorsMapToAlphaOrAdditive) {
  // The second factor decides the result in these cases: one adds, one_minus_src_alpha blends,
  // whichever source factor comes with it.
  constexpr int one = 1, src_alpha = 770, one_minus_src_alpha = 771;
  EXPECT_EQ(blend_for(src_alpha, one_minus_src_alpha), Blend::alpha);
  EXPECT_EQ(blend_for(one, one_minus_src_alpha), Blend::alpha);
  EXPECT_EQ(blend_for(src_alpha, one), Blend::additive);
  EXPECT_EQ(blend_for(one, one), Blend::additive);
}

TEST(Texcoord, BottomOfContentIsBottomOfPicture) {
  EXPECT_EQ(texcoord({40, 20}, {0, 0}), (Vec2{0, 1}));
  EXPECT_EQ(texcoord({40, 20}, {40, 20}), (Vec2{1, 0}));
  // x is 10 / 40 = 0.25, and y is flipped: 1 - 15 / 20 = 0.25.
  EXPECT_EQ(texcoord({40, 20}, {10, 15}), (Vec2{0.25f, 0.25f}));
}

}  // namespace
