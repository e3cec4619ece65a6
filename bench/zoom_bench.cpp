// Per-frame cost of the pan-and-zoom controller on the headless backend: a
// 1024 x 768 picture in a 480 x 320 window, gliding after a fling, against
// the same scene standing still.
#include <benchmark/benchmark.h>

#include "app/progress.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/headless/headless.h"
#include "zoom/EXZoomController.h"

namespace {

struct ZoomScene {
  eng::HeadlessBackend backend;
  eng::HeadlessDriver driver{backend};
  eng::Sprite* picture = nullptr;

  ZoomScene() {
    eng::set_asset_root(DETECTIVE_ASSET_DIR);
    auto& director = eng::Director::shared();
    director.reset();
    eng::View::shared().set_frame_size(480, 320);
    director.set_view(&eng::View::shared());
    zoom_enabled_var = 1;
    auto scene = eng::Scene::create();
    picture = scene->add_child(eng::Sprite::create("BG.png"));
    scene->add_child(EXZoomController::controllerWithNode(picture));
    director.run_with_scene(std::move(scene));
  }
  ~ZoomScene() {
    eng::Director::shared().reset();
    zoom_enabled_var = 2;
  }

  /// Centres the picture and flings it left and down with a 20-move swipe.
  void fling() {
    picture->set_position(240, 160);
    float x = 240;
    driver.down(x, 160, 1);
    for (int i = 0; i < 20; ++i) {
      driver.step();
      x -= 6;
      driver.move(x, 160 - static_cast<float>(i), 1);
    }
    driver.step();
    driver.up(x - 6, 140, 1);
  }
};

void BM_FrameDuringFling(benchmark::State& state) {
  ZoomScene z;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    z.fling();
    state.ResumeTiming();
    while (z.picture->running_actions() > 0) {
      z.driver.step();
      ++frames;
    }
  }
  state.counters["frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frames_per_fling"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameDuringFling)->Unit(benchmark::kMicrosecond);

void BM_FrameStandingStill(benchmark::State& state) {
  ZoomScene z;
  for (auto _ : state) z.driver.step();
}
BENCHMARK(BM_FrameStandingStill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
