// Per-frame cost of the engine core on the headless backend: 300 sprites with
// running actions and 20 particle effects that have finished.
#include <benchmark/benchmark.h>

#include "engine/core/action.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/particles.h"
#include "engine/core/sprite.h"
#include "engine/headless/headless.h"

namespace {

void BM_FrameWithBusyScene(benchmark::State& state) {
  eng::HeadlessBackend backend;
  eng::HeadlessDriver driver(backend);
  eng::set_asset_root(DETECTIVE_ASSET_DIR);
  auto& director = eng::Director::shared();
  // Google Benchmark may call this function several times while it settles on an iteration count,
  // and the director is shared, so each call starts from a cleared one.
  director.reset();
  eng::View::shared().set_frame_size(1024, 768);
  director.set_view(&eng::View::shared());

  auto scene = eng::Scene::create();
  auto* layer = scene->add_child(std::make_unique<eng::Layer>());
  for (int i = 0; i < 300; ++i) {
    auto* s = layer->add_child(eng::Sprite::create("Hint.png"), i % 7);
    // Thirty sprites to a row: i = 299 lands at x = 29 * 34 = 986, y = 9 * 70 = 630, within the
    // 1024 x 768 frame.
    s->set_position(static_cast<float>(i % 30) * 34, static_cast<float>(i / 30) * 70);
    s->run_action(eng::repeat_forever(eng::sequence(eng::scale_to(1.0, 0.9f), eng::scale_to(1.0, 1.0f))));
    // The position is read here, before anything moves, so the second leg leads back to the
    // sprite's own grid spot.
    s->run_action(eng::repeat_forever(eng::sequence(eng::move_to(2.0, {512, 384}), eng::move_to(2.0, s->position()))));
    // The 1e6 second turn keeps this action running through the whole measurement.
    s->run_action(eng::back_out(eng::sequence(eng::delay(0.3), eng::rotate_to(1e6, 360))));
  }
  for (int i = 0; i < 20; ++i) layer->add_child(eng::ParticleSystem::create("sparkles.plist"), 5);
  director.run_with_scene(std::move(scene));
  driver.advance(10.0);  // every effect has finished by now

  for (auto _ : state) driver.step();
  state.counters["active_effects"] = static_cast<double>(director.particles().size());
  state.counters["actions"] = static_cast<double>(director.actions().size());
  // The shared director outlives the local backend, so the scene is dropped while the backend
  // still exists, and after the counters are read.
  director.reset();
}
BENCHMARK(BM_FrameWithBusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
