// Every fly-off variant and highlight pop, on a scene made from the first
// scene of case 3's table with object 1 changed (the variants that no first
// scene uses belong to later scenes).
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/common/find_scene.h"
#include "scenes/find/case3_level_1.h"
#include "scenes/support/scene_fixture.h"

namespace {

// Plays one find per table row and checks the object and the highlight at times counted from the
// tap. SetUp writes the row's fly-off and pop into a shared content object and only then creates
// the scene, because the scene's constructor takes no arguments and reads that object. One test
// follows the object to its panel picture and on to the park position, the other the highlight.
// Expected times stand in the table, so changed animation lengths must be matched there.
struct Variant {
  const char* name;
  FlyOff fly_off;
  HighlightPop pop;
  double at_panel;  // seconds from the find to the panel picture
  float pop_peak;   // the highlight's scale at the end of its first step
  double pop_rise;  // that first step's length
};

SceneContent variant_content;

class VariantScene : public FindScene {
 public:
  VariantScene() : FindScene(variant_content) {}
};

class FlyOffVariants : public SceneFixture, public ::testing::WithParamInterface<Variant> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Assigned afresh for each test, so nothing of the previous variant stays in the shared
    // object.
    variant_content = case3_level_1::content();
    variant_content.object(1).fly_off = GetParam().fly_off;
    variant_content.highlighted = 1;
    variant_content.highlight_pop = GetParam().pop;
    set_window(large_window);
    run(make_scene<VariantScene>("VariantScene"));
  }
};

TEST_P(FlyOffVariants, ReachesThePanelAndTheParkPositionOnTime) {
  const Variant& v = GetParam();
  HiddenObjectScene& l = layer();
  eng::Sprite* s = l.obj_sprite[1];
  const eng::Vec2 spot = s->position();
  const eng::Vec2 panel = l.panel_pic[1]->position();
  if (v.fly_off.show) s->set_visible(false);
  const double found_at = now();
  // Times count from just before the tap, which itself uses up time; a moment already past is
  // skipped, never stepped to backwards.
  auto to = [&](double t) {
    if (found_at + t > now()) driver.step(found_at + t - now());
  };
  tap_object(1);
  if (v.fly_off.delay > 0) {
    to(v.fly_off.delay - 0.01);
    EXPECT_EQ(s->position(), spot);
    EXPECT_FLOAT_EQ(s->scale_x(), l.scale_x);  // standing still at its build scale
    EXPECT_EQ(s->visible(), !v.fly_off.show);
  }
  to(v.fly_off.delay + v.fly_off.rise);
  EXPECT_NEAR(s->scale_x(), 1.5f, 1e-4);
  EXPECT_TRUE(s->visible());
  to(v.at_panel - 0.01);
  EXPECT_TRUE(s->visible());
  // The flight takes 0.5 s, so 0.01 s before its end 2% of the way is left; half a unit covers
  // rounding.
  EXPECT_NEAR(s->position().x, panel.x, 0.02 * std::abs(panel.x - spot.x) + 0.5);
  EXPECT_NEAR(s->position().y, panel.y, 0.02 * std::abs(panel.y - spot.y) + 0.5);
  // Shrinking happens at the panel and delays the hiding: 0.9 + 0.1 gives 1.0 s, and parking
  // follows 0.5 s later.
  const double hidden_at = v.at_panel + (v.fly_off.shrink ? 0.1 : 0.0);
  to(hidden_at + 0.01);
  EXPECT_FALSE(s->visible());
  EXPECT_NEAR(s->scale_x(), v.fly_off.shrink ? 0.3f : 1.0f, 1e-4);
  to(hidden_at + 0.5 + 0.01);
  EXPECT_EQ(s->position(), layer().park_point());
}

TEST_P(FlyOffVariants, HighlightPopsToItsPeakAndBackToNothing) {
  const Variant& v = GetParam();
  HiddenObjectScene& l = layer();
  const double found_at = now();
  tap_object(1);
  driver.step(found_at + v.pop_rise - now());
  EXPECT_NEAR(l.highlight->scale_x(), v.pop_peak, 1e-4);
  EXPECT_NEAR(l.highlight->scale_y(), v.pop_peak, 1e-4);
  advance(1.05);
  EXPECT_NEAR(l.highlight->scale_x(), 0.0f, 1e-4);
}

// A delay shifts the whole flight: the standard 0.9 s becomes 1.4 s with a delay of 0.5. Shrinking
// leaves at_panel alone, since it starts on arrival.
const Variant variants[] = {
    {"standard", FlyOff{}, HighlightPop::A, 0.9, 1.5f, 0.3},
    {"delayed_half", FlyOff{}.delayed(0.5), HighlightPop::B, 1.4, 1.0f, 1.0},
    {"delayed_slow_rise", FlyOff{}.delayed(0.8).slow_rise(), HighlightPop::C, 1.8, 1.2f, 1.0},
    {"paused", FlyOff{}.paused(), HighlightPop::A, 1.6, 1.5f, 0.3},
    {"shrinking", FlyOff{}.shrinking(), HighlightPop::B, 0.9, 1.0f, 1.0},
    {"delayed_shown_shrinking", FlyOff{}.delayed(0.5).shown().shrinking(), HighlightPop::C, 1.4, 1.2f, 1.0},
};

INSTANTIATE_TEST_SUITE_P(Variants, FlyOffVariants, ::testing::ValuesIn(variants),
                         [](const ::testing::TestParamInfo<Variant>& p) { return std::string(p.param.name); });

}  // namespace
