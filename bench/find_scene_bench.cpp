// Per-frame cost of the scenes on the headless backend: the busiest find scene
// (the first scene of case 1: three frame animations, nine decor pictures)
// during the search and in the second after a find, while its sparkle and
// fly-off run; and the busiest frame of each stage kind: an assembly with a
// piece following the finger, the barcode scan, the cover pile with two
// fingers dragging, the suspect lineup.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/progress.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/settings_store.h"
#include "engine/headless/headless.h"
#include "scenes/arrest/level_5.h"
#include "scenes/assembly/Case2_level_2.h"
#include "scenes/barcode/Case2_level_3.h"
#include "scenes/common/arrest_scene.h"
#include "scenes/common/barcode_scene.h"
#include "scenes/common/hidden_object_scene.h"
#include "scenes/find/level_1.h"
#include "scenes/pile/Case3_level_4.h"

namespace {

struct SceneRun {
  using Factory = std::unique_ptr<eng::Scene> (*)();
  SceneRun(float width, float height, Factory factory = &level_1::scene) : driver(backend) {
    eng::set_asset_root(DETECTIVE_ASSET_DIR);
    store = (std::filesystem::temp_directory_path() / "find_scene_bench.xml").string();
    eng::SettingsStore::shared().open(store);
    auto& director = eng::Director::shared();
    director.reset();
    eng::View::shared().set_frame_size(width, height);
    director.set_view(&eng::View::shared());
    director.run_with_scene(factory());
    find_layer();
  }
  void find_layer() {
    layer = dynamic_cast<HiddenObjectScene*>(eng::Director::shared().running_scene()->children().front().get());
  }
  void reopen(Factory factory = &level_1::scene) {
    eng::Director::shared().replace_scene(factory());
    driver.step();
    find_layer();
  }
  /// A touch at design spot (x, y) of the running scene.
  void tap_design(float x, float y) {
    const eng::Vec2 p = layer->design(x, y);
    driver.tap(p.x, p.y);
  }
  /// All ten found, the check run, continue and solve (at design x `solve_x`)
  /// touched: the stage is laid out.
  void to_stage(float solve_x = 512) {
    layer->obj_found.fill(1);
    layer->transparant();
    tap_design(512, 150);
    tap_design(solve_x, 320);
  }
  ~SceneRun() {
    eng::Director::shared().reset();
    eng::SettingsStore::shared().close();
    progress::reset_flags_for_tests();
    std::filesystem::remove(store);
  }
  void tap_object(int i) {
    const eng::Vec2 p = layer->obj_layer->convert_to_world_space(layer->obj_sprite[static_cast<size_t>(i)]->position());
    driver.tap(p.x, p.y);
  }

  eng::HeadlessBackend backend;
  eng::HeadlessDriver driver;
  std::string store;
  HiddenObjectScene* layer = nullptr;
};

void BM_SearchFrame(benchmark::State& state) {
  SceneRun run(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
  run.tap_object(1);  // dismisses the info panel and starts the countdown
  run.driver.advance(2.0);
  for (auto _ : state) run.driver.step();
  state.counters["actions"] = static_cast<double>(eng::Director::shared().actions().size());
}
BENCHMARK(BM_SearchFrame)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

void BM_FrameAfterAFind(benchmark::State& state) {
  SceneRun run(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
  int next = 1;
  int frame = 0;
  for (auto _ : state) {
    // A find every 70 frames (past the lock): a fresh sparkle and fly-off.
    // After the fifth the scene is opened anew.
    if (frame++ % 70 == 0) {
      state.PauseTiming();
      if (next > 5) {
        run.reopen();
        next = 1;
      }
      run.tap_object(next++);
      state.ResumeTiming();
    }
    run.driver.step();
  }
  state.counters["effects"] = static_cast<double>(eng::Director::shared().particles().size());
}
BENCHMARK(BM_FrameAfterAFind)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

void BM_AssemblyDragFrame(benchmark::State& state) {
  SceneRun run(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)), &Case2_level_2::scene);
  auto& scene = dynamic_cast<AssemblyScene&>(*run.layer);
  run.to_stage();  // the six pieces are laid out
  run.driver.advance(0.6);
  const eng::Vec2 start = scene.drag.loose[1]->position();
  run.driver.down(start.x, start.y);
  float t = 0;
  for (auto _ : state) {
    t += 1;
    run.driver.move(start.x + 40 * std::sin(t / 20), start.y + 30 * std::cos(t / 25));
    run.driver.step();
  }
  state.counters["selected"] = scene.drag.piece_selected[1];
}
BENCHMARK(BM_AssemblyDragFrame)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

// The scan's busiest frame, in the barcode scene with the most going on (the
// lounge of case 2, its lamp and TV animating): back panel, item, scanner and
// the sweeping scan line, with the barcode and its four pieces up and piece A
// following the finger. Each sweep lasts 5 s; the scene is opened anew before
// the line comes to rest.
void BM_BarcodeScanFrame(benchmark::State& state) {
  SceneRun run(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)), &Case2_level_3::scene);
  BarcodeScene* scene = nullptr;
  eng::Vec2 start;
  auto open_scan = [&] {
    run.reopen(&Case2_level_3::scene);
    scene = dynamic_cast<BarcodeScene*>(run.layer);
    run.to_stage();  // the scan starts
    run.driver.advance(1.6);  // the line shows and sweeps
    scene->code_display();
    start = scene->code_piece[BarcodeScene::piece_a]->position();
    run.driver.down(start.x, start.y);
  };
  open_scan();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 280 == 0) {
      state.PauseTiming();
      open_scan();
      state.ResumeTiming();
    }
    const float t = static_cast<float>(frame);
    run.driver.move(start.x + 40 * std::sin(t / 20), start.y + 30 * std::cos(t / 25));
    run.driver.step();
  }
  state.counters["actions"] = static_cast<double>(eng::Director::shared().actions().size());
  state.counters["line_visible"] = scene->scan.scan_line->visible() ? 1 : 0;
}
BENCHMARK(BM_BarcodeScanFrame)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

// All fourteen cloths of case 3's pile up, two of them following two fingers.
void BM_PileDragFrame(benchmark::State& state) {
  SceneRun run(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)), &Case3_level_4::scene);
  auto& scene = dynamic_cast<PileClearingScene&>(*run.layer);
  run.to_stage();  // the fourteen pieces are laid out
  run.driver.advance(0.6);
  run.tap_design(900, 700);  // ends what the solve tap picked
  // Finger 0 on piece 14 (on top), finger 1 on piece 9, off piece 14's box.
  const eng::Vec2 a = scene.cover_piece[14]->position();
  const eng::Rect top = scene.cover_piece[14]->bounding_box();
  const eng::Vec2 b{top.min_x() - 4, scene.cover_piece[9]->position().y};
  run.driver.down(a.x, a.y, 0);
  run.driver.step();
  run.driver.down(b.x, b.y, 1);
  run.driver.step();
  float t = 0;
  for (auto _ : state) {
    t += 1;
    run.driver.move(a.x + 40 * std::sin(t / 20), a.y + 30 * std::cos(t / 25), 0);
    run.driver.move(b.x - 30 * std::sin(t / 15), b.y + 20 * std::cos(t / 30), 1);
    run.driver.step();
  }
  int selected = 0;
  for (int s : scene.piece_selected) selected += s;
  state.counters["selected"] = selected;
  state.counters["pile_cleared"] = scene.pile_cleared();
}
BENCHMARK(BM_PileDragFrame)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

// The lineup's busiest frame, in case 1's arrest scene: the scan's nodes and
// fingerprint still up under the lineup, the second scan line sweeping over
// the culprit and the four match marks waiting to show. The sweep lasts 10 s;
// the scene is opened anew before it ends.
void BM_ArrestLineupFrame(benchmark::State& state) {
  SceneRun run(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)), &level_5::scene);
  ArrestScene* scene = nullptr;
  auto open_lineup = [&] {
    run.reopen(&level_5::scene);
    scene = dynamic_cast<ArrestScene*>(run.layer);
    run.to_stage(580);  // the scan starts
    run.driver.advance(8.1);  // the lineup is open
    run.tap_design(850, 450);  // the culprit
  };
  open_lineup();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 580 == 0) {
      state.PauseTiming();
      open_lineup();
      state.ResumeTiming();
    }
    run.driver.step();
  }
  state.counters["actions"] = static_cast<double>(eng::Director::shared().actions().size());
  state.counters["chosen"] = scene->pick_var3;
}
BENCHMARK(BM_ArrestLineupFrame)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
