// The pan-and-zoom controller on the headless backend: a 1024 x 768 picture
// in a 480 x 320 window, panned, flung, pinched and zoomed on a point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/progress.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/headless/headless.h"
#include "zoom/EXZoomController.h"

using eng::Point;
using eng::Rect;

namespace {

// The window is smaller than the 1024 x 768 picture at every scale from 0.5 up. At 0.5 the picture
// measures 512 x 384, which leaves 16 points of play on each side across and 32 up and down.
// Several cases below pick their points to fit inside that play.
constexpr float win_w = 480, win_h = 320;
const Point window_centre{win_w / 2, win_h / 2};

// Everything here is public because the Gesture lambdas further down receive a ZoomTest& and call
// its helpers from outside the class.
class ZoomTest : public ::testing::Test {
 public:
  void SetUp() override {
    eng::Director::shared().reset();
    progress::reset_flags_for_tests();
    // The controller acts on touches only while this flag is 1, so it is set after the flags are
    // reset and before a test builds its scene.
    zoom_enabled_var = 1;
    eng::set_asset_root(DETECTIVE_ASSET_DIR);
    eng::View::shared().set_frame_size(win_w, win_h);
    eng::Director::shared().set_view(&eng::View::shared());
  }
  void TearDown() override {
    eng::Director::shared().reset();
    progress::reset_flags_for_tests();
  }

  /// Runs a scene of the picture and, beside it, its controller; the picture
  /// is centred on the window at `scale`.
  void build(Point anchor = {0.5f, 0.5f}, float scale = 1) {
    auto scene = eng::Scene::create();
    picture = scene->add_child(eng::Sprite::create("BG.png"));
    ASSERT_EQ(picture->content_size(), (eng::Size{1024, 768}));
    picture->set_anchor(anchor);
    picture->set_scale(scale);
    // Must follow set_anchor and set_scale, since the position is worked out from both.
    centre_on_window();
    zoom = scene->add_child(EXZoomController::controllerWithNode(picture));
    ASSERT_NE(zoom, nullptr);
    // The director takes the scene over here. picture and zoom are plain pointers into it and stay
    // usable only while it lives.
    eng::Director::shared().run_with_scene(std::move(scene));
  }
  void centre_on_window() {
    const eng::Size c = picture->content_size();
    const Point pivot{c.width * picture->anchor().x, c.height * picture->anchor().y};
    // A node's position is where its anchor point lies, so the anchor's offset from the picture's
    // middle has to be added, scaled. With anchor {0, 0} at scale 1 this gives (240 - 512, 160 -
    // 384) = (-272, -224); with anchor {0.5, 0.5} the offset is zero and the position is the
    // window centre.
    picture->set_position(window_centre + (pivot - Point{c.width / 2, c.height / 2}) * picture->scale());
  }

  /// The picture's content rectangle in window points.
  Rect on_screen() const { return picture->bounding_box(); }
  /// Where the picture's node-space point `q` is in the window.
  Point window_point(Point q) const { return picture->convert_to_world_space(q); }
  void expect_covers_window() const {
    const Rect r = on_screen();
    EXPECT_LE(r.min_x(), 1e-3f);
    EXPECT_LE(r.min_y(), 1e-3f);
    EXPECT_GE(r.max_x(), win_w - 1e-3f);
    EXPECT_GE(r.max_y(), win_h - 1e-3f);
  }

  // Raw touches count y down from the window's top, while the tests' points count it up from the
  // bottom: y 200 becomes 120. The driver's down, move and up are given the points unflipped.
  static eng::RawTouch raw(Point p, int id) { return {id, p.x, win_h - p.y}; }
  /// One finger from `from` by `by` in `moves` even steps, `frames` frames
  /// apart; lifted one step further on (no moves: a tap).
  void drag(Point from, Point by, int moves, int frames = 1) {
    // A tap has no moves, and dividing by zero must be avoided.
    const Point step = moves > 0 ? by / static_cast<float>(moves) : Point{};
    driver.down(from.x, from.y, 1);
    Point at = from;
    // One pass more than there are moves: the last advances the frames and the point but sends no
    // move, so the lift comes at a new spot. For {-100, -40} in 20 moves a step is (-5, -2); the
    // last move is at (140, 120) and the lift at (135, 118).
    for (int i = 0; i <= moves; ++i) {
      for (int f = 0; f < frames; ++f) driver.step();
      at += step;
      if (i < moves) driver.move(at.x, at.y, 1);
    }
    driver.up(at.x, at.y, 1);
  }
  /// Two fingers on a horizontal line about `centre`, their distance going
  /// from `from` to `to` in `moves` steps (both fingers move together).
  void pinch_down(Point centre, float from) {
    // Two calls, so finger 1, on the left, is down before finger 2, on the right.
    eng::Director::shared().touch().touches_began({raw(centre - Point{from / 2, 0}, 1)});
    eng::Director::shared().touch().touches_began({raw(centre + Point{from / 2, 0}, 2)});
  }
  void pinch_move(Point centre, float from, float to, int moves) {
    // Counts from 1, because pinch_down has already put the fingers at `from`. With `from` equal
    // to `to` it sends `moves` moves at an unchanged distance, which is how a test holds a pinch
    // still.
    for (int i = 1; i <= moves; ++i) {
      const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(moves);
      driver.step();
      eng::Director::shared().touch().touches_moved({raw(centre - Point{d / 2, 0}, 1), raw(centre + Point{d / 2, 0}, 2)});
    }
  }

  // Declared before the driver, which is constructed from it: members are initialised in the order
  // of their declaration.
  eng::HeadlessBackend backend;
  eng::HeadlessDriver driver{backend};
  eng::Sprite* picture = nullptr;
  EXZoomController* zoom = nullptr;
};

TEST_F(ZoomTest, StartsWithTheNodesBoundsAndTheWholeWindow) {
  build();
  EXPECT_EQ(zoom->target, picture);
  EXPECT_EQ(zoom->getBoundingRect(), (Rect{0, 0, 1024, 768}));
  EXPECT_EQ(zoom->getWindowRect(), (Rect{0, 0, win_w, win_h}));
  // The larger ratio is the smallest scale that covers the window on both axes. At 480/1024 the
  // picture is 480 x 360; at 320/768 it would be only about 427 wide.
  EXPECT_FLOAT_EQ(zoom->getOptimalZoomOutLimit(), 480.0f / 1024);  // the larger of 480/1024 and 320/768
  EXPECT_TRUE(eng::Director::shared().touch().has_delegate(zoom));
  // The height alone gives 320 / 100 = 3.2, which is above the 2 that stands in for the empty axis
  // and so becomes the limit.
  zoom->setBoundingRect({0, 0, 0, 100});
  EXPECT_FLOAT_EQ(zoom->getOptimalZoomOutLimit(), 3.2f);  // no width: that axis counts as 2
  zoom->disable();
  EXPECT_FALSE(eng::Director::shared().touch().has_delegate(zoom));
  zoom->enableWithTouchPriority(-5, true);
  EXPECT_TRUE(eng::Director::shared().touch().has_delegate(zoom));
}

// --- panning stops at the bounds -----------------------------------------------------------

struct PanCase {
  const char* name;
  Point anchor;
  float scale;
  Point drag;
};

class PanToBounds : public ZoomTest, public ::testing::WithParamInterface<PanCase> {};

// The drags are far longer than the picture's play, so the clamp decides where it ends. Centred at
// scale 1 it can go 272 points left or right and 224 up or down before an edge shows. Only the
// axes that were dragged are checked for an exact edge; expect_covers_window takes care of the
// other.
TEST_P(PanToBounds, TheEdgeInTheDragsWakeStopsAtTheWindowsEdge) {
  const PanCase& c = GetParam();
  build(c.anchor, c.scale);
  drag(window_centre, c.drag, 30);
  driver.advance(1.0);  // any fling has ended
  const Rect r = on_screen();
  // Dragged left, the right edge meets the window's right edge; and so on.
  if (c.drag.x < 0) { EXPECT_NEAR(r.max_x(), win_w, 1e-3); }
  if (c.drag.x > 0) { EXPECT_NEAR(r.min_x(), 0, 1e-3); }
  if (c.drag.y < 0) { EXPECT_NEAR(r.max_y(), win_h, 1e-3); }
  if (c.drag.y > 0) { EXPECT_NEAR(r.min_y(), 0, 1e-3); }
  expect_covers_window();
  EXPECT_TRUE(zoom->touchTable.empty());
}

// The anchors differ because the allowed positions depend on them: the same edge meets the window
// at another position for each anchor and scale.
INSTANTIATE_TEST_SUITE_P(Cases, PanToBounds,
                         ::testing::Values(PanCase{"LeftCentredAnchor", {0.5f, 0.5f}, 1, {-900, 0}},
                                           PanCase{"RightCentredAnchor", {0.5f, 0.5f}, 1, {900, 0}},
                                           PanCase{"UpCornerAnchor", {0, 0}, 1, {0, 900}},
                                           PanCase{"DownLeftCornerAnchor", {0, 0}, 1, {-900, -900}},
                                           PanCase{"UpRightHalfScale", {0.5f, 0.5f}, 0.5f, {300, 300}},
                                           PanCase{"DownHalfScaleOddAnchor", {0.2f, 0.9f}, 0.5f, {0, -300}}),
                         [](const auto& test) { return std::string(test.param.name); });

// The bounds run from (100, 50) to (700, 450) in node space. With the anchor in the middle at
// scale 1, x may go from 480 - 700 + 512 = 292 up to 512 - 100 = 412, and y from 254 to 334. The
// huge requests are clamped to those ends.
TEST_F(ZoomTest, BoundsOfPartOfTheNodeKeepThatPartOverTheWindow) {
  build({0.5f, 0.5f}, 1);
  zoom->setBoundingRect({100, 50, 600, 400});
  zoom->updatePosition({5000, 5000});  // as far right and up as allowed
  EXPECT_NEAR(window_point({100, 50}).x, 0, 1e-3);
  EXPECT_NEAR(window_point({100, 50}).y, 0, 1e-3);
  zoom->updatePosition({-5000, -5000});
  EXPECT_NEAR(window_point({700, 450}).x, win_w, 1e-3);
  EXPECT_NEAR(window_point({700, 450}).y, win_h, 1e-3);
}

// Here the lower bound lies above the upper one, so the order of the checks matters. A position
// above the upper bound becomes the upper bound, and only otherwise is one below the lower bound
// raised to it: 10 gives 0, but 0 gives 224. Nesting min and max, either way round, would not give
// both results.
TEST_F(ZoomTest, OnAnAxisWhereTheNodeIsSmallerOnlyAboveTheUpperBoundKeepsTheUpperBound) {
  build({0, 0}, 0.25f);  // 256 x 192: smaller than the window on both axes
  // Upper bound 0, lower bound window - size: 224 across, 128 up.
  EXPECT_EQ(zoom->boundPos({10, 10}), (Point{0, 0}));
  EXPECT_EQ(zoom->boundPos({0, 0}), (Point{224, 128}));
  EXPECT_EQ(zoom->boundPos({-40, 300}), (Point{224, 0}));
}

// --- fling -----------------------------------------------------------------------------------

enum class Glide { none, inside, to_edge };

struct FlingCase {
  const char* name;
  Point drag;
  int moves;
  int frames;  // between moves
  Glide glide;
};

class Fling : public ZoomTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(Fling, GlidesSlowingDownToRestInsideTheBounds) {
  const FlingCase& c = GetParam();
  build({0, 0}, 1);
  drag(window_centre, c.drag, c.moves, c.frames);
  // Taken right after the lift, before another frame runs, so it is the point the glide starts
  // from.
  const Point released = picture->position();
  if (c.glide == Glide::none) {
    EXPECT_EQ(picture->running_actions(), 0u);
    driver.advance(1.0);
    EXPECT_EQ(picture->position(), released);
    return;
  }
  ASSERT_EQ(picture->running_actions(), 1u);
  std::vector<float> steps;
  Point last = released;
  // The cap on frames ends the loop if the glide never does; the duration check below then reports
  // it.
  while (picture->running_actions() > 0 && steps.size() < 600) {
    driver.step();
    steps.push_back(picture->position().distance(last));
    last = picture->position();
  }
  // The glide lasts flingDuration, to within a frame.
  EXPECT_NEAR(static_cast<double>(steps.size()) * driver.frame, zoom->flingDuration, driver.frame);
  // The small allowance is for float rounding in the distances between frames.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << "frame " << i;
  // On in the drag's direction, then at rest.
  EXPECT_GT((picture->position() - released).dot(c.drag), 0);
  driver.advance(0.5);
  EXPECT_EQ(picture->position(), last);
  expect_covers_window();
  const Rect r = on_screen();
  const bool at_edge = std::fabs(r.max_x() - win_w) < 1e-3f;  // every glide here goes left
  EXPECT_EQ(at_edge, c.glide == Glide::to_edge);
}

// The two swipes differ in speed: 5 points across per frame comes to rest short of the edge, 13
// per frame reaches it. HeldStill sends 20 moves without any travel, so touch points alone do not
// start a glide.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fling,
    ::testing::Values(FlingCase{"SwipeGlidesOn", {-100, -40}, 20, 1, Glide::inside},
                      FlingCase{"FastSwipeStopsAtTheEdge", {-260, 0}, 20, 1, Glide::to_edge},
                      FlingCase{"TapNeverFlings", {0, 0}, 0, 1, Glide::none},
                      FlingCase{"HeldStillNeverFlings", {0, 0}, 20, 1, Glide::none},
                      FlingCase{"PointsMoreThanAQuarterSecondApartNeverFling", {-200, 0}, 20, 18, Glide::none}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ZoomTest, ANewFlingStopsTheGlideBeforeIt) {
  build({0, 0}, 1);
  drag(window_centre, {-100, 0}, 20);
  driver.step();
  drag(window_centre, {0, -100}, 20);
  // The one action is the second drag's glide; if the first were still running beside it there
  // would be two.
  EXPECT_EQ(picture->running_actions(), 1u);
}

// --- pinch -----------------------------------------------------------------------------------

struct PinchCase {
  const char* name;
  float start_scale;
  float from, to;  // finger distance
  // The start scale plus 0.0018 (0.002 * 0.9) for each point the fingers' distance grows, kept
  // within 0.5 and 1. From 100 to 200 gives 0.7 + 0.18 = 0.88; from 100 to 400 would give 1.24 and
  // stops at 1; from 400 to 100 would give 0.16 and stops at 0.5.
  float expected_scale;
};

class Pinch : public ZoomTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(Pinch, ScalesBetweenTheLimitsAndBringsItsCentreToTheWindowCentre) {
  const PinchCase& c = GetParam();
  build({0.5f, 0.5f}, c.start_scale);
  // Off the window centre by only (12, 10), so that centring stays possible at the smallest scale.
  // Going from 0.7 to 0.5, the point needs a shift of about (8.6, 7.1), within the play of 16 and
  // 32.
  const Point centre{252, 170};
  // Read before the pinch, because the same window point falls on another node point once the
  // picture scales and moves.
  const Point under_fingers = picture->convert_to_node_space(centre);
  const Point start = picture->position();
  pinch_down(centre, c.from);
  pinch_move(centre, c.from, c.to, 20);
  pinch_move(centre, c.to, c.to, 10);  // held apart: the centring settles
  EXPECT_FLOAT_EQ(picture->scale_x(), c.expected_scale);
  EXPECT_FLOAT_EQ(picture->scale_y(), c.expected_scale);
  if (std::fabs(c.to - c.from) < zoom->pinchDeadZone) {
    EXPECT_EQ(picture->position(), start);
  } else {
    // The point that was under the fingers' midpoint is pulled to the window centre.
    EXPECT_NEAR(window_point(under_fingers).x, window_centre.x, 0.05);
    EXPECT_NEAR(window_point(under_fingers).y, window_centre.y, 0.05);
  }
  expect_covers_window();
}

INSTANTIATE_TEST_SUITE_P(Cases, Pinch,
                         ::testing::Values(PinchCase{"Spread100Adds018", 0.7f, 100, 200, 0.88f},
                                           PinchCase{"Close100Takes018", 0.9f, 250, 150, 0.72f},
                                           PinchCase{"StopsAtMaxScale", 0.7f, 100, 400, 1.0f},
                                           PinchCase{"StopsAtMinScale", 0.7f, 400, 100, 0.5f},
                                           PinchCase{"DeadZoneChangesNothing", 0.7f, 100, 102.9f, 0.7f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ZoomTest, EachPinchMoveShiftsByPanDampingOfTheNodeSpaceOffsetToTheWindowCentre) {
  build({0.5f, 0.5f}, 0.7f);
  const Point centre{300, 200};
  pinch_down(centre, 100);
  const Point start = picture->position();
  const Point pinch_start = zoom->touchStart;
  ASSERT_EQ(pinch_start, picture->convert_to_node_space(centre));
  pinch_move(centre, 100, 150, 1);
  const float scale = picture->scale();
  ASSERT_FLOAT_EQ(scale, 0.7f + 50 * 0.002f * 0.9f);
  // The window centre in node space at the new scale, from where the node was.
  const Point moved = picture->position();
  // The controller scales first and then measures the offset from the old position, so the test
  // puts the picture back there for the conversion and restores it afterwards. The window centre
  // is then node point (512, 384) and the pinch began at about (597.7, 441.1), an offset of
  // (-85.7, -57.1) before damping.
  picture->set_position(start);
  const Point mid = picture->convert_to_node_space(window_centre);
  picture->set_position(moved);
  const Point expected = (mid - pinch_start) * zoom->panDamping;
  EXPECT_NEAR(moved.x - start.x, expected.x, 1e-3);
  EXPECT_NEAR(moved.y - start.y, expected.y, 1e-3);
  expect_covers_window();
}

class ThreeFingersOneLifts : public ZoomTest, public ::testing::WithParamInterface<int> {};

// The list meant is the one from before the lift: the expected start is finger 2's spot in all
// three cases, including the one where finger 2 is lifted.
TEST_P(ThreeFingersOneLifts, ThePanRestartsAtTheSecondListedTouch) {
  build({0.5f, 0.5f}, 0.8f);
  const Point fingers[3] = {window_centre - Point{60, 0}, window_centre + Point{60, 0}, window_centre + Point{0, 50}};
  for (int id = 1; id <= 3; ++id) eng::Director::shared().touch().touches_began({raw(fingers[id - 1], id)});
  ASSERT_EQ(zoom->touchTable.size(), 3u);
  const int lifted = GetParam();
  eng::Director::shared().touch().touches_ended({raw(fingers[lifted - 1], lifted)});
  EXPECT_EQ(zoom->touchTable.size(), 2u);
  EXPECT_EQ(zoom->touchStart, picture->convert_to_node_space(fingers[1]));
  EXPECT_EQ(zoom->historyCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Lifted, ThreeFingersOneLifts, ::testing::Values(1, 2, 3),
                         [](const auto& test) { return "Finger" + std::to_string(test.param); });

class PinchThenLift : public ZoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(PinchThenLift, TheFingerThatStaysPansOnFromWhereItIs) {
  build({0.5f, 0.5f}, 0.8f);
  const Point centre = window_centre;
  pinch_down(centre, 100);
  pinch_move(centre, 100, 150, 5);
  const int lifted = GetParam();
  // The pinch ends 150 apart, so the fingers are 75 either side of the centre, finger 1 on the
  // left. Lifting 1 leaves the right-hand finger, and 3 - lifted is the id of the one that stays.
  const Point stays = centre + Point{lifted == 1 ? 75.f : -75.f, 0};
  const Point goes = centre + Point{lifted == 1 ? -75.f : 75.f, 0};
  eng::Director::shared().touch().touches_ended({raw(goes, lifted)});
  ASSERT_EQ(zoom->touchTable.size(), 1u);
  const Point before = picture->position();
  driver.move(stays.x + 5, stays.y, 3 - lifted);
  // 0.4 of the finger's 5 points, not of the distance between the fingers.
  EXPECT_NEAR(picture->position().x - before.x, 2.0, 1e-3);
  EXPECT_NEAR(picture->position().y - before.y, 0.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Finger, PinchThenLift, ::testing::Values(1, 2),
                         [](const auto& test) { return test.param == 1 ? std::string("First") : std::string("Second"); });

// --- zoom on a point ------------------------------------------------------------------------

struct PointZoomCase {
  const char* name;
  float start_scale;
  Point focus;  // node space
  std::function<void(EXZoomController&, Point)> zoom;
  float expected_scale;
  bool centred;  // else held at the bottom-left bounds
};

class ZoomOnPoint : public ZoomTest, public ::testing::WithParamInterface<PointZoomCase> {};

TEST_P(ZoomOnPoint, EndsAtItsScaleWithThePointAtTheWindowCentreAsFarAsTheBoundsAllow) {
  const PointZoomCase& c = GetParam();
  build({0.5f, 0.5f}, c.start_scale);
  c.zoom(*zoom, c.focus);
  // Longer than the 0.3 s zooms, and a double tap's zoom has to end within it too.
  driver.advance(0.5);
  EXPECT_EQ(picture->running_actions(), 0u);
  EXPECT_FLOAT_EQ(picture->scale(), c.expected_scale);
  if (c.centred) {
    EXPECT_NEAR(window_point(c.focus).x, window_centre.x, 1e-3);
    EXPECT_NEAR(window_point(c.focus).y, window_centre.y, 1e-3);
  } else {
    EXPECT_NEAR(on_screen().min_x(), 0, 1e-3);
    EXPECT_NEAR(on_screen().min_y(), 0, 1e-3);
  }
  expect_covers_window();
}

const auto zoom_in = [](EXZoomController& z, Point p) { z.zoomInOnPoint(p, 0.3f); };
const auto zoom_out = [](EXZoomController& z, Point p) { z.zoomOutOnPoint(p, 0.3f); };
const auto double_tap = [](EXZoomController& z, Point p) { z.handleDoubleTapAt(p); };

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomOnPoint,
    ::testing::Values(
        PointZoomCase{"InToMaxScale", 0.6f, {300, 500}, zoom_in, 1.0f, true},
        PointZoomCase{"OutToMinScale", 1.0f, {530, 400}, zoom_out, 0.5f, true},
        PointZoomCase{"GivenScaleBeyondTheLimits", 1.0f, {200, 150},
                      [](EXZoomController& z, Point p) { z.zoomOnPoint(p, 0.3f, 2.0f); }, 2.0f, true},
        PointZoomCase{"NearTheCornerStopsAtTheBounds", 0.6f, {40, 30}, zoom_in, 1.0f, false},
        PointZoomCase{"DoubleTapBelowHalfwayZoomsIn", 0.7f, {500, 400}, double_tap, 1.0f, true},
        PointZoomCase{"DoubleTapAtHalfwayZoomsOut", 0.75f, {500, 400}, double_tap, 0.5f, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ZoomTest, CentringOverTimeGlidesThePointToTheWindowCentre) {
  build({0.5f, 0.5f}, 0.6f);
  zoom->centerOnPoint({450, 350}, 0.3f, 2.0f);
  driver.advance(0.5);
  EXPECT_NEAR(window_point({450, 350}).x, window_centre.x, 1e-3);
  EXPECT_NEAR(window_point({450, 350}).y, window_centre.y, 1e-3);
}

TEST_F(ZoomTest, AZoomOutlivingItsControllerScalesOnWithoutCentring) {
  build({0.5f, 0.5f}, 0.6f);
  // A second controller on the same picture, held by this test and not added to the scene, so that
  // reset() can end it in mid zoom. The zoom runs as an action of the picture and goes on to its
  // full scale, while the position stays as it was after the one frame.
  auto other = EXZoomController::controllerWithNode(picture);
  other->zoomInOnPoint({500, 400}, 0.3f);
  driver.step();
  const Point position = picture->position();
  other.reset();
  driver.advance(0.5);
  EXPECT_FLOAT_EQ(picture->scale(), 1.0f);
  EXPECT_EQ(picture->position(), position);
}

// --- switched off ------------------------------------------------------------------------------

struct Gesture {
  const char* name;
  std::function<void(ZoomTest&)> run;
};

class SwitchedOff : public ZoomTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(SwitchedOff, TouchesChangeNothingWhileTheFlagIsNotOne) {
  build({0.5f, 0.5f}, 0.7f);
  // 2 and not 0, to show that the value must be exactly 1 and that other non-zero values count as
  // off.
  zoom_enabled_var = 2;
  const Point position = picture->position();
  GetParam().run(*this);
  driver.advance(1.0);
  EXPECT_EQ(picture->position(), position);
  EXPECT_FLOAT_EQ(picture->scale(), 0.7f);
  EXPECT_EQ(picture->running_actions(), 0u);
  EXPECT_TRUE(zoom->touchTable.empty());
  EXPECT_EQ(zoom->historyCount, 0);
  EXPECT_FALSE(zoom->is_scheduled("updateTime"));
  EXPECT_TRUE(backend.texts("log touc id").empty());
}

TEST_F(ZoomTest, SwitchedOffMidPanTheRestOfThePanChangesNothing) {
  build({0.5f, 0.5f}, 0.7f);
  driver.down(240, 160, 1);
  driver.step();
  driver.move(230, 160, 1);
  zoom_enabled_var = 2;
  // Read after the first move, which still counted; only what follows the switch must leave no
  // trace.
  const Point position = picture->position();
  const int recorded = zoom->historyCount;
  for (int i = 1; i <= 10; ++i) {
    driver.step();
    driver.move(230.f - 20.f * static_cast<float>(i), 160, 1);
  }
  driver.up(10, 160, 1);
  driver.advance(1.0);
  EXPECT_EQ(picture->position(), position);
  EXPECT_EQ(picture->running_actions(), 0u);
  EXPECT_EQ(zoom->historyCount, recorded);
  EXPECT_EQ(zoom->touchTable.size(), 1u);  // returned at once: not even the table changed
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, SwitchedOff,
    ::testing::Values(
        Gesture{"Pan", [](ZoomTest& z) { z.drag(window_centre, {-60, 30}, 10, 6); }},
        Gesture{"Fling", [](ZoomTest& z) { z.drag(window_centre, {-400, 0}, 20); }},
        Gesture{"Pinch",
                [](ZoomTest& z) {
                  z.pinch_down(window_centre, 100);
                  z.pinch_move(window_centre, 100, 300, 10);
                }},
        Gesture{"Cancel",
                [](ZoomTest& z) {
                  z.pinch_down(window_centre, 100);
                  // Raw touches written out by hand: 240 - 50 and 240 + 50, where pinch_down put
                  // the fingers. A y of 160 is half the window's height, so it is the same from
                  // the top as from the bottom.
                  eng::Director::shared().touch().touches_cancelled({{1, 190, 160}, {2, 290, 160}});
                }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
