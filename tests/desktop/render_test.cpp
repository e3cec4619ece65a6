// The desktop backend draws the node tree on SDL's software renderer: every
// pixel checked here is where the node's transform puts it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <tuple>
#include <vector>

#include "desktop/support/desktop_support.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/particles.h"
#include "engine/core/renderer.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/sdl/sdl_backend.h"
#include "in_child.h"

namespace {

using desktop_test::LogCapture;
using desktop_test::Picture;
using desktop_test::Rgba;
using eng::Vec2;

// The surface and the engine's frame size are both set from these, so one scene point is one
// pixel. The literal coordinates in the tests assume this size, with (100, 50) as the centre.
constexpr int W = 200, H = 100;
constexpr Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    white{255, 255, 255, 255};

// Gives each test its own scratch pictures, an off-screen surface, a software renderer on it and a
// backend. The asset root and the shared view outlive a test, so SetUp sets both and TearDown puts
// the view's frame size back to zero.
class Render : public testing::Test {
 protected:
  void SetUp() override {
    // A 40 x 20 picture in four colours, so that every flip and turn shows.
    Picture quads(40, 20);
    // Picture rows run down from the top and the end bounds are exclusive, while node space runs
    // up from the bottom. Red fills picture rows 0 to 9, which are y 10 to 20 in the sprite's own
    // space.
    quads.fill(0, 0, 20, 10, red);
    quads.fill(20, 0, 40, 10, green);
    quads.fill(0, 10, 20, 20, blue);
    quads.fill(20, 10, 40, 20, white);
    ASSERT_TRUE(quads.save(dir / "quads.png"));
    ASSERT_TRUE(Picture(64, 64, white).save(dir / "square.png"));
    ASSERT_TRUE(Picture(8, 8, white).save(dir / "dot.png"));
    Picture grey(W, H, {100, 100, 100, 255});
    ASSERT_TRUE(grey.save(dir / "grey.png"));
    // One texel at alpha 254 is the sole difference from grey.png, so a test of the two shows
    // whether every texel's alpha is looked at.
    grey.set(W / 2, H / 2, {100, 100, 100, 254});
    ASSERT_TRUE(grey.save(dir / "almost.png"));
    // Mostly transparent margin: a red block, and one texel barely there.
    Picture margin(W, H, {0, 0, 0, 0});
    // The visible box spans both this block and the faint texel set next: x 30 to 140 and rows 20
    // to 70, that is 111 x 51 = 5661 of 20000 texels, about 28 %.
    margin.fill(120, 20, 141, 51, red);
    // Alpha 1 is the least that still counts as visible. A box that ignored this texel would start
    // at x 120 instead of 30.
    margin.set(30, 70, {0, 0, 255, 1});
    ASSERT_TRUE(margin.save(dir / "margin.png"));
    // The half-transparent band reaches both sides and the bottom, so the visible box grows to 200
    // x 80, or 80 % of the picture: too much to be worth trimming.
    margin.fill(0, 55, W, H, {0, 255, 0, 128});
    ASSERT_TRUE(margin.save(dir / "wide.png"));
    eng::set_asset_root(dir.path().string());

    // The renderer draws into this surface's memory, so the surface has to outlive it. TearDown
    // frees them in that order.
    target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    // The null second argument means there is no window: frames exist only in the surface and are
    // read back through the renderer.
    backend = std::make_unique<eng::sdl::SdlBackend>(renderer, nullptr);
    eng::View::shared().set_frame_size(W, H);
  }

  // Runs even when an ASSERT in SetUp stopped it halfway, hence the null checks. Things go in
  // order of use: the scene, the backend that draws with the renderer, the renderer, and last the
  // surface it writes to.
  void TearDown() override {
    scene.reset();
    backend.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    eng::View::shared().set_frame_size(0, 0);
  }

  // Adds a sprite to `parent`, or to the scene when that is null. The tree owns the node and the
  // returned pointer is borrowed, so it dangles once the scene is replaced or reset.
  eng::Sprite* sprite(const std::string& picture, Vec2 at, eng::Node* parent = nullptr, int z = 0) {
    auto* s = (parent ? parent : scene.get())->add_child(eng::Sprite::create(picture), z);
    s->set_position(at);
    return s;
  }

  // Runs one whole frame and reads it back. The backend's counts of sent and hidden draws describe
  // the latest frame, so a test must read them before it draws again.
  Picture draw() {
    backend->begin_frame();
    eng::render_tree(*scene, *backend);
    backend->finish_frame();
    return Picture::read(renderer);
  }

  /// The frame, with the draws sent for it in `sent`.
  Picture draw_recording(std::vector<eng::sdl::SdlBackend::Draw>& sent) {
    // The backend holds a plain pointer to the caller's vector while recording. It is cleared
    // before returning, so that later frames neither add to the list nor write to a vector that
    // has gone.
    backend->record_draws(&sent);
    Picture p = draw();
    backend->record_draws(nullptr);
    return p;
  }

  /// Checks `p` against the frame drawn with every draw sent (the window's
  /// alpha aside: it is not shown).
  void expect_as_with_every_draw_sent(const Picture& p) {
    // Draws one more frame with nothing left out, then switches back. Afterwards the backend's
    // counters belong to this second frame, not to the one that produced `p`.
    backend->set_draw_all(true);
    const Picture all = draw();
    backend->set_draw_all(false);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        Rgba a = p.at(x, y), b = all.at(x, y);
        a.a = b.a = 255;
        // Stops at the first differing pixel rather than reporting up to 20000 of them. An ASSERT
        // leaves only this helper, so the calling test goes on.
        ASSERT_EQ(a, b) << "at " << x << "," << y;
      }
  }

  /// The pixel at a scene point (origin bottom left).
  static Rgba at(const Picture& p, float x, float y) { return p.at(static_cast<int>(x), H - 1 - static_cast<int>(y)); }

  desktop_test::ScratchDir dir{"render"};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::sdl::SdlBackend> backend;
  // Created with the fixture, before SetUp has set an asset root or built a backend. That works
  // because the scene starts empty and no picture is loaded until a test adds one.
  std::unique_ptr<eng::Scene> scene = eng::Scene::create();
};

TEST_F(Render, ASpriteSitsOnItsAnchorWithTheScenesYUp) {
  auto* s = sprite("quads.png", {100, 50});
  EXPECT_EQ(s->content_size(), (eng::Size{40, 20}));  // the picture's size, from the file
  const Picture p = draw();
  // Centred on (100, 50): x 80..120, y 40..60; the picture's top row is at y 60.
  EXPECT_EQ(at(p, 85, 55), red);
  EXPECT_EQ(at(p, 115, 55), green);
  EXPECT_EQ(at(p, 85, 45), blue);
  EXPECT_EQ(at(p, 115, 45), white);
  // These three probes lie two pixels outside the left, right and top edges, so a sprite drawn too
  // large or shifted by a few pixels shows up here.
  EXPECT_EQ(at(p, 78, 50), black);
  EXPECT_EQ(at(p, 122, 50), black);
  EXPECT_EQ(at(p, 100, 62), black);
}

// The anchor is a fraction of the content size, {0.5, 0.5} being the centre. A negative scale
// mirrors, and rotation is in degrees.
struct TransformCase {
  const char* name;
  Vec2 anchor;
  float scale_x, scale_y, rotation;
};

class Transform : public Render, public testing::WithParamInterface<TransformCase> {};

// Each quarter of the picture lands where the node's own transform takes it:
// quarter turns, mirror images, odd angles and unequal scales alike.
TEST_P(Transform, EveryQuarterOfThePictureLandsWhereTheNodesTransformPutsIt) {
  const TransformCase& c = GetParam();
  auto* s = sprite("quads.png", {100, 50});
  s->set_anchor(c.anchor);
  s->set_scale(c.scale_x, c.scale_y);
  s->set_rotation(c.rotation);
  const Picture p = draw();
  // The four points are the centres of the quarters in the sprite's own space, with y up. Red, the
  // top left of the file, is therefore at (10, 15) and blue at (10, 5).
  for (const auto& [local, colour] : {std::pair{Vec2{10, 15}, red}, std::pair{Vec2{30, 15}, green},
                                      std::pair{Vec2{10, 5}, blue}, std::pair{Vec2{30, 5}, white}}) {
    // The expected place comes from the node's own conversion rather than from numbers worked out
    // here, so the test fails when the backend and the node disagree about a transform.
    const Vec2 w = s->convert_to_world_space(local);
    EXPECT_EQ(at(p, w.x, w.y), colour) << "picture point " << local.x << "," << local.y << " at " << w.x << "," << w.y;
  }
  // Outside the turned box nothing is drawn.
  const eng::Rect box = s->bounding_box();
  // Only left and right are probed, two pixels out at mid height. At scale 3 the box spans x 40 to
  // 160, giving probes at 38 and 162, well inside the window.
  EXPECT_EQ(at(p, box.min_x() - 2, box.center().y), black);
  EXPECT_EQ(at(p, box.max_x() + 2, box.center().y), black);
}

// Each case has to keep the four points inside the 200 x 100 window. In "quarter_turn" the
// farthest points are 30 x 1.5 = 45 along the turned axis from y 50, which leaves them 5 points
// from the window's edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, Transform,
    testing::Values(TransformCase{"plain", {0.5f, 0.5f}, 1, 1, 0}, TransformCase{"anchor_corner", {0, 0}, 1, 1, 0},
                    TransformCase{"wide_and_flat", {0.5f, 0.5f}, 3, 0.5f, 0},
                    TransformCase{"quarter_turn", {0, 0}, 1.5f, 0.5f, 90},
                    TransformCase{"half_turn", {0.5f, 0.5f}, 2, 2, 180},
                    TransformCase{"three_quarter_turn", {0.5f, 0.5f}, 1, 2, 270},
                    TransformCase{"mirror_x", {0.5f, 0.5f}, -2, 1, 0},
                    TransformCase{"mirror_y", {0.5f, 0.5f}, 1, -2, 0},
                    TransformCase{"odd_angle", {0.5f, 0.5f}, 2, 2, 30},
                    TransformCase{"odd_angle_unequal", {0.25f, 0.75f}, 2.5f, 1.5f, -65}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Render, OpacityBlendsAndInvisibilityHidesTheWholeSubtree) {
  auto* half = sprite("square.png", {40, 50});
  // White at 128 of 255 over the black background comes out at about 128 in each channel. The
  // tolerance of 2 allows for rounding in the blend.
  half->set_opacity(128);
  auto* hidden = sprite("square.png", {150, 50});
  // The dot sits in the middle of its 64 x 64 parent, on the very pixel probed at (150, 50). If
  // hiding the parent did not reach its child, that pixel would be white.
  auto* child = sprite("dot.png", {32, 32}, hidden);
  hidden->set_visible(false);
  const Picture p = draw();
  const Rgba c = at(p, 40, 50);
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_NEAR(c.g, 128, 2);
  EXPECT_EQ(at(p, 150, 50), black);
  hidden->set_visible(true);
  // The other way round, a child at zero opacity adds nothing and leaves its visible parent
  // untouched, so the parent's white shows.
  child->set_opacity(0);
  EXPECT_EQ(at(draw(), 150, 50), white);
}

// The squares span x 68 to 132 and the four-colour picture x 80 to 120. A probe at x 85 sees all
// three sprites and one at x 72 sees only the squares, where blue would mean that z 0 was drawn
// last.
TEST_F(Render, DrawOrderIsZOrderThenArrival) {
  auto* top = sprite("quads.png", {100, 50}, nullptr, 2);
  sprite("square.png", {100, 50}, nullptr, 1);
  auto* below = sprite("square.png", {100, 50}, nullptr, 0);
  below->set_color({0, 0, 255});
  Picture p = draw();
  EXPECT_EQ(at(p, 85, 55), red);  // z 2 over z 1
  EXPECT_EQ(at(p, 72, 50), white);  // z 1 over z 0
  // A change of z after the node was added has to reorder the siblings: -1 puts it below both
  // squares, and white covers the red.
  top->set_z_order(-1);
  p = draw();
  EXPECT_EQ(at(p, 85, 55), white);
}

// One placement of the 40 x 20 picture, and whether its draw reaches the renderer. `rotation` is
// in degrees.
struct CullCase {
  const char* name;
  Vec2 at;
  float scale, rotation;
  bool sent;
};

class Culling : public Render, public testing::WithParamInterface<CullCase> {};

// The 40 x 20 picture, centred on its position, in the 200 x 100 window: it is
// left out only when its box on screen, turned and scaled, misses the window;
// touching an edge is not missing it.
TEST_P(Culling, ANodeIsLeftOutOnlyWhenItsBoxOnScreenMissesTheWindow) {
  const CullCase& c = GetParam();
  auto* s = sprite("quads.png", c.at);
  s->set_scale(c.scale);
  s->set_rotation(c.rotation);
  draw();
  // With a single sprite in the scene the two counters mirror each other: a draw is either sent or
  // counted as hidden, so one that was lost without being counted fails too.
  EXPECT_EQ(backend->draw_calls(), c.sent ? 1u : 0u);
  EXPECT_EQ(backend->hidden_draws(), c.sent ? 0u : 1u);
}

// At scale 1 the picture reaches 20 points sideways and 10 up and down. Centred at x -20 its right
// edge is at 0 and touches; at -20.5 it misses. At y 115 its lower edge is at 105, outside the
// window, but a quarter turn makes it reach 20 down to 95. At scale 2 a centre at x -30 reaches 40
// right, to x 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Culling,
    testing::Values(CullCase{"inside", {100, 50}, 1, 0, true}, CullCase{"touching_left", {-20, 50}, 1, 0, true},
                    CullCase{"just_past_left", {-20.5f, 50}, 1, 0, false},
                    CullCase{"touching_right", {220, 50}, 1, 0, true},
                    CullCase{"just_past_right", {220.5f, 50}, 1, 0, false},
                    CullCase{"touching_top", {100, 110}, 1, 0, true},
                    CullCase{"just_past_bottom", {100, -10.5f}, 1, 0, false},
                    CullCase{"unturned_misses", {100, 115}, 1, 0, false},
                    CullCase{"turned_reaches_in", {100, 115}, 1, 90, true},
                    CullCase{"scaled_reaches_in", {-30, 50}, 2, 0, true},
                    CullCase{"parked", {2000, 2000}, 1, 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

// `opaque` and `covers` are separate because a picture may be copied without blending and still
// leave part of the window open. An empty tint leaves the picture's colours alone.
struct CoverCase {
  const char* name;
  const char* picture;
  uint8_t opacity;
  eng::Color3 tint;
  Vec2 at;
  float scale;
  bool opaque;  // copied without blending
  bool covers;
};

class Cover : public Render, public testing::WithParamInterface<CoverCase> {};

// A picture over the whole window hides what was drawn before it only when it
// is opaque: every texel at full alpha, the node at full opacity, untinted.
// An opaque picture is copied without blending. Either way the frame is the
// one drawn with every draw sent.
TEST_P(Cover, OnlyAnOpaquePictureOverTheWholeWindowHidesWhatIsUnderIt) {
  const CoverCase& c = GetParam();
  // Three sprites are drawn in this order: the one that may be hidden, the one that may cover it,
  // and the dot above both. A covering picture therefore leaves two draws sent and one hidden.
  sprite("quads.png", {100, 50});
  auto* top = sprite(c.picture, c.at);
  top->set_opacity(c.opacity);
  top->set_color(c.tint);
  top->set_scale(c.scale);
  sprite("dot.png", {10, 10});  // over it: always drawn
  std::vector<eng::sdl::SdlBackend::Draw> sent;
  const Picture p = draw_recording(sent);
  EXPECT_EQ(backend->hidden_draws(), c.covers ? 1u : 0u);
  ASSERT_EQ(sent.size(), c.covers ? 2u : 3u);
  // Counted from the end, since the dot's draw is last in both cases. The one before it is the
  // candidate cover, whether or not the first sprite was dropped.
  EXPECT_EQ(sent[sent.size() - 2].blend, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  EXPECT_EQ(at(p, 10, 10), white);
  expect_as_with_every_draw_sent(p);
  // Reads the counter of the comparison frame that was just drawn with nothing left out, hence
  // three draws even where the first frame sent two.
  EXPECT_EQ(backend->draw_calls(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cover,
    testing::Values(CoverCase{"opaque", "grey.png", 255, {}, {100, 50}, 1, true, true},
                    CoverCase{"opaque_grown_past_the_edges", "square.png", 255, {}, {100, 50}, 4, true, true},
                    CoverCase{"not_quite_full_opacity", "grey.png", 254, {}, {100, 50}, 1, false, false},
                    CoverCase{"tinted", "grey.png", 255, {255, 255, 254}, {100, 50}, 1, false, false},
                    CoverCase{"one_texel_below_full_alpha", "almost.png", 255, {}, {100, 50}, 1, false, false},
                    CoverCase{"half_a_pixel_short", "grey.png", 255, {}, {100.5f, 50}, 1, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

// One way of drawing a picture of the window's size. `trimmed` says whether the corners sent are
// expected to frame just the visible texels.
struct TrimCase {
  const char* name;
  const char* picture;
  Vec2 at;
  float scale, rotation;
  bool trimmed;
};

class Trim : public Render, public testing::WithParamInterface<TrimCase> {};

// A picture that is mostly transparent margin, copied texel for texel onto
// whole pixels, is drawn as its visible box only; any other draw of it, and a
// picture mostly visible, is drawn whole. The frame is the same either way.
TEST_P(Trim, OnlyTheVisibleBoxOfAMostlyTransparentPictureIsDrawn) {
  const TrimCase& c = GetParam();
  // A backdrop other than black, so that a margin wrongly drawn as opaque, or a visible part
  // wrongly cut away, changes the frame.
  sprite("grey.png", {100, 50});
  auto* s = sprite(c.picture, c.at);
  s->set_scale(c.scale);
  s->set_rotation(c.rotation);
  std::vector<eng::sdl::SdlBackend::Draw> sent;
  const Picture p = draw_recording(sent);
  ASSERT_EQ(sent.size(), 2u);
  // Starts as an inside-out box that each vertex widens. The vertices are in window pixels with y
  // down, so y0 is the upper edge. The second recorded draw is the picture under test, since the
  // backdrop comes first.
  float x0 = W, x1 = 0, y0 = H, y1 = 0;
  for (const SDL_Vertex& v : sent[1].vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  if (c.trimmed) {
    // The texels above zero alpha: x 30..140, rows 20..70 from the top.
    EXPECT_EQ(x0, 30);
    EXPECT_EQ(x1, 141);
    EXPECT_EQ(y0, 20);
    EXPECT_EQ(y1, 71);
  } else {
    // A whole draw covers at least the window's 20000 square pixels, while the trimmed box covers
    // 5661. The one per cent of slack is for float rounding, not for partial trimming.
    EXPECT_GE((x1 - x0) * (y1 - y0), 0.99f * W * H);
  }
  expect_as_with_every_draw_sent(p);
  // A point inside the red block: x 130 is within 120 to 140, and y 65 from the bottom is about
  // row 35 from the top, within 20 to 50. Converting it through the node makes the check hold for
  // the scaled and turned cases too.
  const Vec2 block = s->convert_to_world_space({130, 65});
  EXPECT_EQ(at(p, block.x, block.y), red) << "the visible part shows";
}

INSTANTIATE_TEST_SUITE_P(Cases, Trim,
                         testing::Values(TrimCase{"whole_pixels", "margin.png", {100, 50}, 1, 0, true},
                                         TrimCase{"half_a_pixel_off", "margin.png", {100.5f, 50}, 1, 0, false},
                                         TrimCase{"scaled", "margin.png", {100, 50}, 1.5f, 0, false},
                                         TrimCase{"half_turn", "margin.png", {100, 50}, 1, 180, false},
                                         TrimCase{"mostly_visible", "wide.png", {100, 50}, 1, 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Render, TheDrawAllSwitchSendsEveryDraw) {
  EXPECT_FALSE(backend->draws_all());
  sprite("quads.png", {2000, 2000});
  draw();
  EXPECT_EQ(backend->hidden_draws(), 1u);

  // A fresh scene drops the sprite added above, so the single draw counted below can come only
  // from the new one.
  scene = eng::Scene::create();
  backend.reset();
  // The variable is read while the backend is being constructed, so it has to be set before that.
  // It is removed straight afterwards, since backends built by later tests in this process would
  // otherwise start with the switch on.
  setenv("DETECTIVE_DRAW_ALL", "1", 1);
  backend = std::make_unique<eng::sdl::SdlBackend>(renderer, nullptr);
  unsetenv("DETECTIVE_DRAW_ALL");
  EXPECT_TRUE(backend->draws_all());
  sprite("quads.png", {2000, 2000});
  draw();
  EXPECT_EQ(backend->draw_calls(), 1u);
  EXPECT_EQ(backend->hidden_draws(), 0u);
}

// The midpoint's x of 0 pins the bar's left edge, and a change rate of {1, 0} ties only the width
// to the percentage. At 40 % the 40-point picture shows 16 points, x 80 to 96, at full height.
TEST_F(Render, ABarGrowsFromItsMidpoint) {
  auto bar = eng::ProgressTimer::create(eng::Sprite::create("quads.png"));
  bar->set_type(eng::ProgressTimer::Type::bar);
  bar->set_midpoint({0, 1});
  bar->set_bar_change_rate({1, 0});
  bar->set_percentage(40);
  auto* b = scene->add_child(std::move(bar));
  b->set_position(100, 50);
  Picture p = draw();
  // x 80..96 shows, full height.
  EXPECT_EQ(at(p, 82, 58), red);
  EXPECT_EQ(at(p, 94, 42), blue);
  EXPECT_EQ(at(p, 98, 50), black);
  // The same node is redrawn, which shows that a new percentage reaches the geometry and is not
  // lost to shapes kept from the earlier frame.
  b->set_percentage(100);
  p = draw();
  EXPECT_EQ(at(p, 118, 42), white);
}

struct RadialCase {
  const char* name;
  float percentage;
  bool top_right, bottom_right, bottom_left, top_left;
};

class Radial : public Render, public testing::WithParamInterface<RadialCase> {};

TEST_P(Radial, SweepsClockwiseFromTwelve) {
  // No type is set, so this also relies on a new timer being the radial kind.
  auto ring = eng::ProgressTimer::create(eng::Sprite::create("square.png"));
  ring->set_percentage(GetParam().percentage);
  scene->add_child(std::move(ring))->set_position(100, 50);
  const Picture p = draw();
  // Spots 20 points from the centre at 45, 135, 225 and 315 degrees clockwise.
  const auto shows = [&](float x, float y) { return at(p, x, y) == white; };
  // Offsets of 14 in x and y are about 19.8 from the centre, well within the 64-point square's
  // half width of 32, so a spot is black only when the sweep has not reached it.
  EXPECT_EQ(shows(114, 64), GetParam().top_right);
  EXPECT_EQ(shows(114, 36), GetParam().bottom_right);
  EXPECT_EQ(shows(86, 36), GetParam().bottom_left);
  EXPECT_EQ(shows(86, 64), GetParam().top_left);
}

// A sweep of p per cent reaches 3.6 x p degrees. 20 % is 72, past the spot at 45 but short of 135;
// 55 % is 198, past 135 but short of 225; 70 % is 252, past 225 but short of 315.
INSTANTIATE_TEST_SUITE_P(Sweeps, Radial,
                         testing::Values(RadialCase{"none", 0, false, false, false, false},
                                         RadialCase{"a_fifth", 20, true, false, false, false},
                                         RadialCase{"a_half_and_a_bit", 55, true, true, false, false},
                                         RadialCase{"three_quarters", 70, true, true, true, false},
                                         RadialCase{"all", 100, true, true, true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Render, LabelsAreMeasuredAndDrawnInTheirFontSizeAndColour) {
  const std::string font = eng::resolve_font("DejaVuSans-Bold.ttf");
  // Checked first, so that a machine without the font fails here with a plain cause and not in the
  // measurements below.
  ASSERT_FALSE(font.empty());
  auto label = eng::Label::create("HHHH", "DejaVuSans-Bold.ttf", 24, {255, 0, 0});
  const eng::Size size = label->content_size();
  EXPECT_GT(size.width, 40);
  EXPECT_GT(size.height, 20);
  EXPECT_LT(size.height, 40);
  auto* l = scene->add_child(std::move(label));
  l->set_position(100, 50);
  Picture p = draw();
  int red_inside = 0, lit_outside = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Rgba c = p.at(x, y);
      // The label is centred on (100, 50), and the picture row is turned into scene y before
      // measuring the distance. One extra pixel on each side allows for soft glyph edges at the
      // border of the measured box.
      const bool inside = std::abs(float(x - 100)) <= size.width / 2 + 1 && std::abs(float(H - 1 - y - 50)) <= size.height / 2 + 1;
      if (inside && c.r > 200 && c.g < 40 && c.b < 40) ++red_inside;
      if (!inside && c != black) ++lit_outside;
    }
  EXPECT_GT(red_inside, 100);
  EXPECT_EQ(lit_outside, 0);
  // A new text is rendered anew; a new colour tints the same text.
  l->set_text("I");
  l->set_color({0, 255, 0});
  p = draw();
  // `size` is still that of "HHHH". The narrower "I" is centred again on the same position, so
  // three points in from the old left edge is now empty; leftover pixels of the old text would
  // show here.
  EXPECT_EQ(at(p, 100 - size.width / 2 + 3, 50), black);
  int lit_green = 0;
  // Looks down the middle column, where the stem of a centred "I" runs, and counts the rows that
  // are strongly green.
  for (int y = 40; y < 60; ++y) lit_green += p.at(100, y).g > 200;
  EXPECT_GT(lit_green, 5);
}

TEST_F(Render, AScaledUpLabelIsSetAtItsOnScreenSizeNotBlownUp) {
  auto* l = scene->add_child(eng::Label::create("Hg", "DejaVuSans-Bold.ttf", 10, {255, 255, 255}));
  // Anchoring the corner on whole pixels lines the 3 x 3 grid up with the label. With a centred
  // label the blocks could straddle its texels, and even a blown-up picture would look uneven.
  l->set_anchor({0, 0});
  l->set_position(20, 10);
  l->set_scale(3);
  const Picture p = draw();
  // A picture blown up three times is made of even 3 x 3 blocks; text set at
  // three times the size has edges inside them.
  const eng::Size size = l->content_size();
  int uneven = 0, lit = 0;
  for (int by = 0; by < int(size.height); ++by)
    for (int bx = 0; bx < int(size.width); ++bx) {
      // Blocks are counted up from the label's bottom while picture rows count down. Block row 0
      // gives y0 = 100 - 10 - 3 = 87, so it holds rows 87 to 89, the lowest of them at scene y 10.
      const int x0 = 20 + 3 * bx, y0 = H - 10 - 3 * (by + 1);
      const Rgba first = p.at(x0, y0);
      bool even = true;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
          even = even && p.at(x0 + dx, y0 + dy) == first;
          lit += p.at(x0 + dx, y0 + dy).r > 128;
        }
      uneven += !even;
    }
  EXPECT_GT(lit, 50);
  EXPECT_GT(uneven, 10);
}

// `src` and `dst` are the blend factors as the particle configuration gives them, handed on
// unchanged by the test.
struct BlendCase {
  const char* name;
  int src, dst;
  Rgba expected;  // a red particle over grey (100, 100, 100)
};

class ParticleBlend : public Render, public testing::WithParamInterface<BlendCase> {};

TEST_P(ParticleBlend, ParticlesAreTexturedQuadsInTheirColourAndBlend) {
  sprite("grey.png", {100, 50});
  eng::ParticleConfig c;
  c.max_particles = 1;
  c.lifespan = 1;
  c.start_size = c.end_size = 12;
  // The channel is 100 of 255 so that a sum with the grey stays at 200. A full red would be
  // clamped at 255 and hide an error in the addition.
  c.start_color = c.end_color = {100.0f / 255, 0, 0, 1};
  c.blend_src = GetParam().src;
  c.blend_dst = GetParam().dst;
  c.texture = "dot.png";
  auto* effect = scene->add_child(std::make_unique<eng::ParticleSystem>("test.plist", c, true));
  effect->set_position(60, 30);
  effect->advance(1.5f);  // one particle, standing still at the emitter
  // The time advanced is half a second more than the lifespan. The pixel checks below mean
  // something only if exactly one particle is alive at that moment, so this is asserted first.
  ASSERT_EQ(effect->particles().size(), 1u);
  const Picture p = draw();
  EXPECT_TRUE(desktop_test::near(at(p, 60, 30), GetParam().expected, 2)) << desktop_test::to_string(at(p, 60, 30));
  // A size of 12 reaches 6 from the centre. The probe at 4 across and 4 down is inside and tells a
  // square quad from a smaller one; the probe 8 to the right is outside and must still be the
  // backdrop.
  EXPECT_TRUE(desktop_test::near(at(p, 60 + 4, 30 - 4), GetParam().expected, 2));
  EXPECT_EQ(at(p, 60 + 8, 30), (Rgba{100, 100, 100, 255}));
}

// At full alpha the first blend replaces the grey, giving (100, 0, 0). The second adds to it: 100
// + 100 in red and 0 + 100 in the others give (200, 100, 100).
INSTANTIATE_TEST_SUITE_P(Blends, ParticleBlend,
                         testing::Values(BlendCase{"alpha", 770, 771, {100, 0, 0, 255}},
                                         BlendCase{"additive", 770, 1, {200, 100, 100, 255}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Render, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  eng::ParticleConfig c;
  c.max_particles = 1;
  c.lifespan = 10;
  c.start_size = c.end_size = 6;
  c.texture = "dot.png";
  auto* effect = scene->add_child(std::make_unique<eng::ParticleSystem>("test.plist", c, true));
  effect->set_position(40, 40);
  effect->advance(10.5f);
  // Only the emitter moves; no time is advanced before the draw, so nothing can be born at the new
  // place. A particle showing there would mean that its position was taken relative to the
  // emitter.
  effect->set_position(150, 60);
  const Picture p = draw();
  EXPECT_EQ(at(p, 40, 40), white);
  EXPECT_EQ(at(p, 150, 60), black);
}

// Definitions an attacker would write. Before their values were bounded, the
// software renderer's triangle split turned the particles' sizes or corners
// into an int from infinity, NaN or 4.9e9 (undefined behaviour, which the
// sanitizer build stops on).
struct HostileCase {
  const char* name;
  const char* keys;        // <key>/<real> pairs that override a plain white 12-point emitter
  int bounded;             // how many of them are logged as out of range
  bool at_emitter = true;  // the first particles show over the emitter (not flung or spread away)
};

class HostileParticles : public Render, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileParticles, AreBoundedLoggedAndDrawn) {
  const HostileCase& c = GetParam();
  const std::string file = std::string(c.name) + ".plist";
  {
    // The inner scope closes the stream, so the whole definition is on disk before the particle
    // system reads it. The case's keys are written after the plain ones so that a repeated key
    // overrides.
    std::ofstream out(dir / file);
    out << "<plist><dict><key>maxParticles</key><integer>50</integer>"
           "<key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>12</real>"
           "<key>textureFileName</key><string>dot.png</string>"
        << c.keys << "</dict></plist>";
  }
  sprite("grey.png", {100, 50});
  // Capturing starts after the backdrop is loaded and before the definition is read, so the counts
  // below cover the loading of this file.
  LogCapture log;
  auto* effect = scene->add_child(eng::ParticleSystem::create(file));
  effect->set_position(100, 50);
  ASSERT_TRUE(effect->active());
  // Both counts must match, so each bounded value gets one line that names the file and says it is
  // out of range, and no other line about this file appears.
  EXPECT_EQ(log.count("particle file \"" + file + "\": "), static_cast<size_t>(c.bounded));
  EXPECT_EQ(log.count("is out of range"), static_cast<size_t>(c.bounded));

  effect->advance(0.25f);
  ASSERT_GT(effect->particles().size(), 0u);
  const Picture first = draw();
  if (c.at_emitter) {
    EXPECT_EQ(at(first, 100, 50), white) << "the particles at the emitter are drawn";
  }
  // Long and absurd frames as well: particles far out, grown, turned.
  for (const float dt : {1.0f / 60, 0.5f, 0.99f, 100.0f, 1e6f, 1.0f / 60}) {
    // These frames have no pixel checks: what matters is that updating and drawing get through
    // them. The steps run from a normal frame to a million seconds and back to a normal one, so
    // state left by a huge step is drawn as well.
    effect->advance(dt);
    draw();
  }
  EXPECT_GT(backend->draw_calls(), 0u);
}

// The radial and tangential cases add a speed of 5, so that particles move off the emitter's
// centre. The last case has eleven keys and expects ten log lines, and with its huge spread of
// source positions nothing is certain to show at the emitter.
INSTANTIATE_TEST_SUITE_P(
    Definitions, HostileParticles,
    testing::Values(
        HostileCase{"start_size_1e13", "<key>startParticleSize</key><real>1e13</real>", 1},
        HostileCase{"start_size_float_max", "<key>startParticleSize</key><real>3.4e38</real>", 1},
        HostileCase{"start_size_variance", "<key>startParticleSizeVariance</key><real>3.4e38</real>", 1},
        HostileCase{"finish_size", "<key>finishParticleSize</key><real>3.4e38</real>", 1},
        HostileCase{"rotation", "<key>rotationStart</key><real>3.4e38</real><key>rotationEnd</key><real>-3.4e38</real>", 2},
        HostileCase{"radial", "<key>radialAcceleration</key><real>3.4e38</real><key>speed</key><real>5</real>", 1},
        HostileCase{"tangential", "<key>tangentialAcceleration</key><real>3.4e38</real><key>speed</key><real>5</real>", 1},
        HostileCase{"everything",
                    "<key>maxParticles</key><integer>100000</integer><key>duration</key><real>-1</real>"
                    "<key>startParticleSize</key><real>3.4e38</real><key>startParticleSizeVariance</key><real>3.4e38</real>"
                    "<key>finishParticleSize</key><real>3.4e38</real><key>rotationEnd</key><real>3.4e38</real>"
                    "<key>speed</key><real>3.4e38</real><key>gravityy</key><real>-3.4e38</real>"
                    "<key>radialAccelVariance</key><real>3.4e38</real><key>tangentialAccelVariance</key><real>3.4e38</real>"
                    "<key>sourcePositionVariancex</key><real>3.4e38</real>",
                    10, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Render, AReplacedSurfaceGetsEveryPictureBackFromItsFile) {
  sprite("quads.png", {100, 50});
  auto* label = scene->add_child(eng::Label::create("HH", "DejaVuSans-Bold.ttf", 20, {255, 255, 255}));
  label->set_position(30, 50);
  ASSERT_EQ(at(draw(), 85, 55), red);

  // SDL destroys a renderer's textures along with it, so the backend has to let go of its handles
  // first. The new renderer is then made on the same surface and handed over before the next
  // frame.
  backend->forget_renderer();
  SDL_DestroyRenderer(renderer);
  renderer = SDL_CreateSoftwareRenderer(target);
  backend->use_renderer(renderer);
  Picture p = draw();
  // The nodes are all still in the tree, but their pictures have no texture on the new renderer.
  // Such a frame must be drawn without them rather than with stale handles.
  EXPECT_EQ(at(p, 85, 55), black) << "textures of the old surface are gone";

  eng::Director::shared().invalidate_state_cache();
  // Fetches the pictures from their files again, into textures of the new renderer. The sprite and
  // the label were not touched, so they must pick these up by themselves.
  eng::TextureCache::shared().reload_all();
  p = draw();
  EXPECT_EQ(at(p, 85, 55), red);
  EXPECT_EQ(at(p, 115, 45), white);
  int lit = 0;
  // One row across the middle of the label, which is centred on (30, 50). It meets the letters'
  // stems or crossbars, so a rendered label lights at least one pixel of it.
  for (int x = 20; x < 40; ++x) lit += p.at(x, H - 50).r > 200;
  EXPECT_GT(lit, 0) << "the label is rendered again";
}

// A window at twice its design size: pictures are kept grown smoothly, so a
// sprite at the design scale shows blended texels along an edge between two
// colours, and every other scale and turn still lands where it should.
class DesignScale : public Render {
 protected:
  void SetUp() override {
    Render::SetUp();
    // Has to follow the base SetUp, which creates the backend, and come before a test loads a
    // picture. A 100 x 50 design in the 200 x 100 output gives a factor of 2.
    backend->set_design_size({W / 2.0f, H / 2.0f});
  }
};

TEST_F(DesignScale, APictureAtTheDesignScaleIsDrawnFromItsSmoothlyGrownCopy) {
  auto* s = sprite("quads.png", {100, 50});
  // Scale 2 makes the sprite 80 x 40 pixels, the very size of the copy grown by the design factor,
  // so its texels can be copied one to one.
  s->set_scale(2);
  const Picture p = draw();
  // x 60..140, y 30..70; red meets green at x 100 in the top half.
  EXPECT_EQ(at(p, 70, 60), red);
  EXPECT_EQ(at(p, 130, 60), green);
  EXPECT_EQ(at(p, 70, 40), blue);
  EXPECT_EQ(at(p, 130, 40), white);
  // The last column left of the seam. Growing by plain repetition would leave it pure red; smooth
  // growing mixes in some green from the neighbouring texel.
  const Rgba seam = at(p, 99, 60);
  EXPECT_GT(seam.r, 0);
  EXPECT_LT(seam.r, 255);
  EXPECT_GT(seam.g, 0) << "red and green blend at the seam: " << desktop_test::to_string(seam);
  EXPECT_EQ(at(p, 58, 50), black);
  EXPECT_EQ(at(p, 142, 50), black);
}

TEST_F(DesignScale, OtherScalesAndTurnsStillShowEveryQuarterWhereItBelongs) {
  auto* s = sprite("quads.png", {100, 50});
  // These are the draws that do not match the grown copy one to one: smaller, unequally scaled,
  // turned and mirrored. The probes are the quarters' centres, far enough from the seams for the
  // blending not to reach them.
  for (const auto& [sx, sy, turn] : {std::tuple{1.0f, 1.0f, 0.0f}, std::tuple{3.0f, 1.5f, 0.0f}, std::tuple{2.0f, 2.0f, 90.0f},
                                     std::tuple{-2.0f, 2.0f, 0.0f}}) {
    s->set_scale(sx, sy);
    s->set_rotation(turn);
    const Picture p = draw();
    for (const auto& [local, colour] : {std::pair{Vec2{10, 15}, red}, std::pair{Vec2{30, 15}, green},
                                        std::pair{Vec2{10, 5}, blue}, std::pair{Vec2{30, 5}, white}}) {
      const Vec2 w = s->convert_to_world_space(local);
      EXPECT_EQ(at(p, w.x, w.y), colour) << "scale " << sx << "x" << sy << " turned " << turn;
    }
  }
}

TEST_F(DesignScale, AReplacedSurfaceGetsTheGrownPicturesBack) {
  sprite("quads.png", {100, 50})->set_scale(2);
  // Makes sure that the smooth copy is in use before the renderer is replaced, as otherwise the
  // last check would prove nothing about bringing it back.
  ASSERT_NE(at(draw(), 99, 60), red);
  backend->forget_renderer();
  SDL_DestroyRenderer(renderer);
  renderer = SDL_CreateSoftwareRenderer(target);
  backend->use_renderer(renderer);
  eng::TextureCache::shared().reload_all();
  const Picture p = draw();
  EXPECT_EQ(at(p, 70, 60), red);
  EXPECT_NE(at(p, 99, 60), red) << "still the smooth copy";
}

// Grown copies are made on worker threads while the game goes on loading: a
// picture dropped, reloaded or drawn straight after its load is whole.
TEST_F(DesignScale, APictureDroppedOrDrawnRightAfterItsLoadIsWhole) {
  Picture big(400, 300, red);
  big.fill(200, 0, 400, 300, green);
  ASSERT_TRUE(big.save(dir / "big.png"));
  // Loads the picture and clears the cache at once, perhaps while its copy is still being made.
  // The load after that is followed directly by a reload, so a result for an earlier load may
  // arrive late and must not be used.
  for (int i = 0; i < 3; ++i) eng::TextureCache::shared().get("big.png");
  eng::TextureCache::shared().clear();  // never drawn
  eng::TextureCache::shared().get("big.png");
  eng::TextureCache::shared().reload_all();
  auto* s = sprite("big.png", {100, 50});
  // The picture becomes 100 x 75 around (100, 50), so x 50 to 150 is covered and the probes at 60
  // and 140 fall in its red and green halves.
  s->set_scale(0.25f);
  const Picture p = draw();
  EXPECT_EQ(at(p, 60, 50), red);
  EXPECT_EQ(at(p, 140, 50), green);
}

// After the first frame a picture is grown when a draw of it is first sent,
// and lets its grown copy go once none has been sent for a while (three
// seconds): shown again, it is grown again, texel for texel the same.
TEST_F(DesignScale, AGrownCopyIsMadeWhenFirstShownAndLetGoWhenLongUnseen) {
  // Drawn with an empty scene on purpose: it puts the backend past its first frame before the
  // picture is loaded, so that growing waits for a draw that is sent.
  draw();  // the first frame
  auto* s = sprite("quads.png", {2000, 2000});  // parked
  s->set_scale(2);
  // Borrowed from the sprite, which stays in the scene for the whole test. A null `handle` is how
  // the test sees that nothing is held on the renderer for this picture.
  const eng::Texture& picture = *s->texture();
  draw();
  EXPECT_EQ(picture.handle, nullptr) << "parked: not grown";
  s->set_position(100, 50);
  const Picture shown = draw();
  EXPECT_NE(picture.handle, nullptr);
  EXPECT_EQ(at(shown, 70, 60), red);
  EXPECT_NE(at(shown, 99, 60), red) << "the smooth copy";
  expect_as_with_every_draw_sent(shown);

  s->set_position(2000, 2000);
  // The loop does not sleep, so the wait has to be measured in frames. Three seconds at 60 frames
  // each are 180: after 170 the copy must still be there, and after 70 more, 240 in all, it must
  // be gone.
  for (int i = 0; i < 170; ++i) draw();
  EXPECT_NE(picture.handle, nullptr) << "kept a while";
  for (int i = 0; i < 70; ++i) draw();
  EXPECT_EQ(picture.handle, nullptr) << "let go";
  s->set_position(100, 50);
  const Picture again = draw();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) ASSERT_EQ(again.at(x, y), shown.at(x, y)) << "at " << x << "," << y;
}

TEST_F(Render, AMissingOrDamagedPictureIsLoggedByNameAndDrawsNothing) {
  {
    std::FILE* f = std::fopen((dir / "broken.png").c_str(), "wb");
    // Starts with the correct PNG signature and goes on with plain text, so a look at the first
    // bytes accepts the file and the failure comes from decoding it.
    std::fputs("\x89PNG\r\n\x1a\n this is no picture", f);
    std::fclose(f);
  }
  LogCapture log;
  auto* missing = sprite("nowhere.png", {50, 50});
  auto* broken = sprite("broken.png", {150, 50});
  // A picture that failed to load has no size, yet the sprite still exists. Callers get a node
  // they can place and draw without checking for null.
  EXPECT_EQ(missing->content_size(), (eng::Size{}));
  EXPECT_EQ(broken->content_size(), (eng::Size{}));
  EXPECT_GE(log.count("nowhere.png"), 1u);
  EXPECT_GE(log.count("broken.png"), 1u);
  const Picture p = draw();
  EXPECT_EQ(at(p, 50, 50), black);
  EXPECT_EQ(at(p, 150, 50), black);
}

TEST_F(Render, APictureOrFontThatIsNoRegularFileIsLoggedByNameWithoutBlocking) {
  const std::string picture = dir / "fifo.png", font = dir / "fifo.ttf";
  // Opening a FIFO for reading normally waits until something opens it for writing, and here
  // nothing does. A loader that opened the path without checking its kind would hang.
  ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(font.c_str(), 0600), 0);
  // In a child: a loader that blocks on the FIFO fails the test after a bound.
  const int status = test_child::run(
      [&] {
        LogCapture log;
        const auto* s = sprite("fifo.png", {50, 50});
        if (s->content_size() != eng::Size{}) return 1;
        if (log.count("picture " + picture + ": not a regular file") != 1) return 2;
        // No font: the estimate, as for a missing one.
        if (backend->measure_text(font, 24, "HHHH").width <= 0) return 3;
        // The capture covers both loads, so "not a regular file" appears twice: once for the
        // picture and once for the font.
        if (log.count("font " + font) != 1 || log.count("not a regular file") != 2) return 4;
        return at(draw(), 50, 50) == black ? 0 : 5;
      },
      30);
  EXPECT_EQ(status, 0) << "1: a picture, 2: no picture log line, 3: no size, 4: no font log line, 5: drawn, "
                       << test_child::timed_out << ": blocked";
}

TEST_F(Render, AScreenshotHoldsTheFrame) {
  sprite("quads.png", {100, 50});
  // The frame is written out by hand instead of through draw(), because the screenshot is taken
  // after the tree is drawn but before the frame is finished, while its pixels can still be read
  // back.
  backend->begin_frame();
  eng::render_tree(*scene, *backend);
  ASSERT_TRUE(backend->save_png(dir / "shot.png"));
  const Picture shot = Picture::load(dir / "shot.png");
  ASSERT_EQ(shot.width(), W);
  ASSERT_EQ(shot.height(), H);
  EXPECT_EQ(at(shot, 85, 55), red);
  EXPECT_EQ(at(shot, 10, 10), black);
}

TEST_F(Render, TheFrameRateDisplayShowsOnlyWhenSwitchedOn) {
  // Counts bright pixels in the 60 x 20 area at the bottom left. The scene is empty, so whatever
  // is lit there comes from the display itself.
  auto lit_corner = [&](const Picture& p) {
    int lit = 0;
    for (int y = H - 20; y < H; ++y)
      for (int x = 0; x < 60; ++x) lit += p.at(x, y).r > 100;
    return lit;
  };
  eng::Director::shared().set_display_stats(false);
  EXPECT_EQ(lit_corner(draw()), 0);
  eng::Director::shared().set_display_stats(true);
  const int lit = lit_corner(draw());
  // The director is shared by the tests in this process, so the display is switched off again
  // before the result is checked; left on, it would draw over the corner in later tests.
  eng::Director::shared().set_display_stats(false);
  EXPECT_GT(lit, 10);
}

TEST_F(Render, OpenUrlTextsAreLogged) {
  LogCapture log;
  eng::open_url("Chartboost_othergames");
  EXPECT_EQ(log.count("Chartboost_othergames"), 1u);
}

}  // namespace

namespace {

struct LargeCase {
  const char* name;
  float rotation;
  bool bar;  // a bar that grows from the right edge, at 60 %
};

// Does not build on Render, because it needs a much larger surface and picture. It therefore makes
// its own scratch directory, renderer and backend, and cleans them up itself.
class LargePicture : public testing::TestWithParam<LargeCase> {};

// Big pictures turned by any angle, whole or as a bar: the software renderer's
// triangle code overflows on large triangles unless the backend cuts them up.
TEST_P(LargePicture, TurnedOrNotIsDrawnWhole) {
  constexpr int w = 1024, h = 768;
  desktop_test::ScratchDir dir("large");
  Picture quads(w, h);
  quads.fill(0, 0, w / 2, h / 2, red);
  quads.fill(w / 2, 0, w, h / 2, green);
  quads.fill(0, h / 2, w / 2, h, blue);
  quads.fill(w / 2, h / 2, w, h, white);
  ASSERT_TRUE(quads.save(dir / "big.png"));
  eng::set_asset_root(dir.path().string());
  // Twice the picture's size, so at scale 2 and unturned the picture fills the target exactly,
  // 2048 x 1536 pixels.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 2 * w, 2 * h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner scope ends before the renderer is destroyed, so the scene goes first, then the
    // backend, and only then the renderer and its surface.
    eng::sdl::SdlBackend backend(renderer, nullptr);
    eng::View::shared().set_frame_size(2 * w, 2 * h);
    auto scene = eng::Scene::create();
    eng::Node* s = nullptr;
    if (GetParam().bar) {
      auto bar = eng::ProgressTimer::create(eng::Sprite::create("big.png"));
      bar->set_type(eng::ProgressTimer::Type::bar);
      // The midpoint's x of 1 pins the right edge. At 60 % the bar shows local x from 1024 x 0.4 =
      // 409.6 to 1024, so the points at x 256 stay black while those from x 600 on are drawn.
      bar->set_midpoint({1, 0});
      bar->set_bar_change_rate({1, 0});
      bar->set_percentage(60);
      s = scene->add_child(std::move(bar));
    } else {
      s = scene->add_child(eng::Sprite::create("big.png"));
    }
    s->set_position(w, h);
    s->set_scale(2);
    s->set_rotation(GetParam().rotation);
    backend.begin_frame();
    eng::render_tree(*scene, backend);
    backend.finish_frame();
    const Picture p = Picture::read(renderer);
    const bool left_shows = !GetParam().bar;
    int checked = 0;
    for (const auto& [local, colour] :
         {std::pair{Vec2{256, 576}, left_shows ? red : black}, std::pair{Vec2{768, 576}, green},
          std::pair{Vec2{256, 192}, left_shows ? blue : black}, std::pair{Vec2{768, 192}, white},
          std::pair{Vec2{1000, 20}, white}, std::pair{Vec2{1000, 748}, green}, std::pair{Vec2{600, 20}, white}}) {
      const Vec2 at = s->convert_to_world_space(local);
      // A turned picture reaches past the target. After a quarter turn the points at x 1000 are
      // (1000 - 512) x 2 = 976 above or below the centre, where only 768 fit, so those two are
      // skipped and five are left to check.
      if (at.x < 0 || at.y < 0 || at.x >= 2 * w || at.y >= 2 * h) continue;  // turned off the screen
      EXPECT_EQ(p.at(int(at.x), 2 * h - 1 - int(at.y)), colour) << local.x << "," << local.y;
      ++checked;
    }
    // Without a minimum, a transform that threw every point off the target would skip them all and
    // pass.
    EXPECT_GE(checked, 4);
  }
  eng::View::shared().set_frame_size(0, 0);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

INSTANTIATE_TEST_SUITE_P(Angles, LargePicture,
                         testing::Values(LargeCase{"upright", 0, false}, LargeCase{"one_degree", 1, false},
                                         LargeCase{"odd_angle", 37, false}, LargeCase{"quarter_turn", 90, false},
                                         LargeCase{"half_turn", 180, false}, LargeCase{"back_a_degree", -1, false},
                                         LargeCase{"bar_upright", 0, true}, LargeCase{"bar_one_degree", 1, true},
                                         LargeCase{"bar_quarter_turn", 270, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
