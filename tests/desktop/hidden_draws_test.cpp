// What the backend leaves out of a frame (draws off the window, draws under
// an opaque picture over the whole window) and how it copies opaque pictures
// change no pixel: the real scenes, at the design size and at twice it, drawn
// at the same moments both ways on SDL's software renderer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_layer.h"
#include "app/progress.h"
#include "desktop/support/desktop_support.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/core/settings_store.h"
#include "engine/core/sprite.h"
#include "engine/sdl/sdl_backend.h"
#include "scenes/arrest/level_5.h"
#include "scenes/assembly/level1_2.h"
#include "scenes/barcode/Case2_level_3.h"
#include "scenes/common/hidden_object_scene.h"
#include "scenes/find/level_1.h"
#include "scenes/pile/Case2_level_4.h"
#include "scenes/pile/level_2.h"
#include "screens/credit_screen.h"

namespace {

using desktop_test::Picture;
using desktop_test::Rgba;

/// One step of a scene's run: wait, touch, or compare the frame.
struct Step {
  enum Op { wait, shot, tap_object, tap_design, all_found } op;
  float a = 0, b = 0;  // seconds; object index; design spot
  const char* moment = "";
};

struct SceneCase {
  const char* name;
  std::unique_ptr<eng::Scene> (*scene)();
  std::vector<Step> steps;
};

/// The search, a find under way (the object swells and flies off, sparkles
/// where it was, its panel picture dims half-transparent over the panel),
/// then the all-found result panel over the scene.
std::vector<Step> search_and_result() {
  return {{Step::tap_object, 1},  // dismisses the info panel; the countdown runs
          {Step::wait, 2},          {Step::shot, 0, 0, "search"},
          {Step::tap_object, 2},    {Step::wait, 0.3f},
          {Step::shot, 0, 0, "find swelling"},
          {Step::wait, 0.9f},       {Step::shot, 0, 0, "find dimmed on the panel"},
          {Step::all_found},        {Step::wait, 0.5f},
          {Step::shot, 0, 0, "result panel coming"},
          {Step::wait, 1.5f},       {Step::shot, 0, 0, "result panel over the scene"}};
}

/// The search and result, then continue and solve (at design x `solve_x`) and
/// the stage's first seconds; then `more`.
std::vector<Step> to_stage(float solve_x, std::vector<Step> more = {}) {
  std::vector<Step> steps = search_and_result();
  const std::vector<Step> stage = {{Step::tap_design, 512, 150},    {Step::wait, 0.1f},
                                   {Step::shot, 0, 0, "continue"},  {Step::tap_design, solve_x, 320},
                                   {Step::wait, 0.3f},              {Step::shot, 0, 0, "stage opening"},
                                   {Step::wait, 1.3f},              {Step::shot, 0, 0, "stage"},
                                   {Step::wait, 1.7f},              {Step::shot, 0, 0, "stage later"}};
  steps.insert(steps.end(), stage.begin(), stage.end());
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

std::vector<SceneCase> scene_cases() {
  return {
      {"find", &level_1::scene, search_and_result()},
      {"assembly", &level1_2::scene, to_stage(512)},
      {"lens", &level_2::scene, to_stage(512)},
      {"barcode", &Case2_level_3::scene, to_stage(512, {{Step::wait, 1.5f}, {Step::shot, 0, 0, "scan sweeping"}})},
      {"pile", &Case2_level_4::scene, to_stage(512)},
      // The scan, the lineup, the culprit chosen, his scan, the arrest and the solved case.
      {"arrest", &level_5::scene,
       to_stage(580, {{Step::wait, 4.8f},
                      {Step::shot, 0, 0, "lineup"},
                      {Step::tap_design, 850, 450},
                      {Step::wait, 5.3f},
                      {Step::shot, 0, 0, "culprit scanned"},
                      {Step::wait, 5.3f},
                      {Step::tap_design, 850, 240},
                      {Step::wait, 0.9f},
                      {Step::shot, 0, 0, "arrest"},
                      {Step::wait, 1.6f},
                      {Step::shot, 0, 0, "case solved"}})},
      // Credits fading in and out over the background.
      {"credits", &credit_screen::scene,
       {{Step::wait, 1}, {Step::shot, 0, 0, "credits fading in"}, {Step::wait, 2.5f}, {Step::shot, 0, 0, "credits"}}},
  };
}

struct Case {
  SceneCase scene;
  int width, height;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene.name << " at " << c.width << "x" << c.height; }

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const SceneCase& s : scene_cases())
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}}) out.push_back({s, w, h});
  return out;
}

class HiddenDraws : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    eng::Director::shared().reset();
    progress::reset_flags_for_tests();
    eng::set_asset_root(DETECTIVE_ASSET_DIR);
    eng::SettingsStore::shared().open(dir / "settings.xml");
    target = SDL_CreateRGBSurfaceWithFormat(0, GetParam().width, GetParam().height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    sdl = std::make_unique<eng::sdl::SdlBackend>(renderer, nullptr);
    sdl->set_design_size({GameLayer::design_width, GameLayer::design_height});
    // The frames between two compared moments run without pixels.
    sdl->skip_drawing(true);
    eng::View::shared().set_frame_size(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    eng::Director::shared().set_view(&eng::View::shared());
  }

  void TearDown() override {
    eng::Director::shared().reset();
    eng::SettingsStore::shared().close();
    progress::reset_flags_for_tests();
    sdl.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    eng::View::shared().set_frame_size(0, 0);
  }

  Picture frame(bool draw_all) {
    sdl->set_draw_all(draw_all);
    sdl->begin_frame();
    eng::render_tree(*eng::Director::shared().running_scene(), *sdl);
    sdl->finish_frame();
    return Picture::read(renderer);
  }

  HiddenObjectScene* layer() const {
    return dynamic_cast<HiddenObjectScene*>(eng::Director::shared().running_scene()->children().front().get());
  }

  void step() { eng::Director::shared().main_loop(1.0 / 60); }

  /// A touch at a scene point: down, a frame, up.
  void tap(eng::Vec2 p) {
    const eng::RawTouch t{0, p.x, static_cast<float>(GetParam().height) - p.y};
    eng::Director::shared().touch().touches_began({t});
    step();
    eng::Director::shared().touch().touches_ended({t});
  }

  desktop_test::ScratchDir dir{"hidden-draws"};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::sdl::SdlBackend> sdl;
};

TEST_P(HiddenDraws, EveryMomentLooksTheSameWithEveryDrawSent) {
  // A frame before the scene: its pictures are grown when first shown, as a
  // scene's are in play.
  sdl->begin_frame();
  sdl->finish_frame();
  eng::Director::shared().run_with_scene(GetParam().scene.scene());
  size_t hidden = 0;
  int shots = 0;
  for (const Step& s : GetParam().scene.steps) {
    switch (s.op) {
      case Step::wait:
        for (long i = 0, n = std::lround(s.a * 60); i < n; ++i) step();
        break;
      case Step::tap_object: {
        HiddenObjectScene* l = layer();
        ASSERT_NE(l, nullptr);
        const auto* object = l->obj_sprite[static_cast<size_t>(s.a)];
        tap(l->obj_layer->convert_to_world_space(object->position()));
        break;
      }
      case Step::tap_design: tap(layer()->design(s.a, s.b)); break;
      case Step::all_found:
        layer()->obj_found.fill(1);
        layer()->transparant();
        break;
      case Step::shot: {
        SCOPED_TRACE(s.moment);
        const Picture culled = frame(false);
        const size_t left_out = sdl->hidden_draws(), sent = sdl->draw_calls();
        const Picture all = frame(true);
        ASSERT_EQ(sdl->hidden_draws(), 0u);
        EXPECT_EQ(sdl->draw_calls(), sent + left_out);
        hidden += left_out;
        ++shots;
        ASSERT_EQ(culled.width(), all.width());
        int differ = 0, first_x = -1, first_y = -1;
        for (int y = 0; y < all.height(); ++y)
          for (int x = 0; x < all.width(); ++x) {
            // The window's alpha is not shown (screenshots make it opaque).
            Rgba a = culled.at(x, y), b = all.at(x, y);
            a.a = b.a = 255;
            if (a == b) continue;
            if (differ++ == 0) first_x = x, first_y = y;
          }
        EXPECT_EQ(differ, 0) << "pixels differ at \"" << s.moment << "\", the first at " << first_x << "," << first_y
                             << ": " << desktop_test::to_string(culled.at(first_x, first_y)) << " left out, "
                             << desktop_test::to_string(all.at(first_x, first_y)) << " all sent";
        break;
      }
    }
  }
  EXPECT_GT(shots, 0);
  // Each scene parks or covers something at some moment: the comparison saw draws left out.
  if (GetParam().scene.name != std::string("credits")) {
    EXPECT_GT(hidden, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenDraws, testing::ValuesIn(cases()), [](const auto& test) {
  return std::string(test.param.scene.name) + "_" + std::to_string(test.param.width);
});

}  // namespace
