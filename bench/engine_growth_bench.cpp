// How the engine core's costs grow with the number of nodes, timers and touch
// delegates, from 1,000 to 30,000. Each benchmark reports the time per item
// ("per_item", seconds) and Google Benchmark's fitted growth (the "_BigO" and
// "_RMS" lines): per-item costs that stay flat mean constant or logarithmic
// work per operation.
//
//   timers/N     N nodes each request a once-timer, all due in the same frame;
//                the frame in which they all fire.
//   teardown/N   destroying a scene of N nodes, each with a timer and an action.
//   touch/N      one touch (began and ended) delivered to N delegates, then
//                every delegate removed and added again.
//   touches/N    N touches that begin in one call and end in the next, heard
//                by one delegate.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/app_base.h"
#include "engine/core/director.h"
#include "engine/headless/headless.h"

namespace {

void fresh_director() {
  auto& director = eng::Director::shared();
  director.reset();
  eng::View::shared().set_frame_size(1024, 768);
  director.set_view(&eng::View::shared());
}

void per_item(benchmark::State& state, int64_t items) {
  state.SetComplexityN(items);
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(items),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// A scene of `n` plain nodes under one root node; returns the scene.
std::unique_ptr<eng::Scene> scene_of(int64_t n, std::vector<eng::Node*>& nodes) {
  auto scene = eng::Scene::create();
  auto* root = scene->add_child(std::make_unique<eng::Node>());
  nodes.clear();
  nodes.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) nodes.push_back(root->add_child(std::make_unique<eng::Node>(), static_cast<int>(i % 5)));
  return scene;
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {1000, 3000, 10000, 30000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Complexity();
}

void BM_TimersDueInOneFrame(benchmark::State& state) {
  eng::HeadlessBackend backend;
  eng::HeadlessDriver driver(backend);
  fresh_director();
  std::vector<eng::Node*> nodes;
  auto& director = eng::Director::shared();
  director.run_with_scene(scene_of(state.range(0), nodes));
  int fired = 0;
  for (auto _ : state) {
    for (eng::Node* n : nodes) n->schedule_once("step", 0.01, [&fired](float) { ++fired; });
    driver.step();
  }
  benchmark::DoNotOptimize(fired);
  per_item(state, state.range(0));
  director.reset();
}
BENCHMARK(BM_TimersDueInOneFrame)->Name("timers")->Apply(sizes);

void BM_TearDownNodes(benchmark::State& state) {
  eng::HeadlessBackend backend;
  fresh_director();
  std::vector<eng::Node*> nodes;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = scene_of(state.range(0), nodes);
    for (eng::Node* n : nodes) {
      n->schedule("tick", 1.0, [](float) {});
      n->run_action(eng::move_to(10, {1, 1}));
    }
    state.ResumeTiming();
    scene.reset();
  }
  per_item(state, state.range(0));
  eng::Director::shared().reset();
}
BENCHMARK(BM_TearDownNodes)->Name("teardown")->Apply(sizes);

struct Listener : eng::TouchDelegate {
  int heard = 0;
  void touches_began(const eng::TouchSet& s) override { heard += static_cast<int>(s.size()); }
  void touches_ended(const eng::TouchSet& s) override { heard += static_cast<int>(s.size()); }
};

void BM_TouchDispatch(benchmark::State& state) {
  eng::HeadlessBackend backend;
  fresh_director();
  auto& touch = eng::Director::shared().touch();
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < listeners.size(); ++i) touch.add_delegate(&listeners[i], static_cast<int>(i % 7));
  for (auto _ : state) {
    touch.touches_began({{1, 10, 10}});
    touch.touches_ended({{1, 10, 10}});
    for (Listener& l : listeners) touch.remove_delegate(&l);
    for (size_t i = 0; i < listeners.size(); ++i) touch.add_delegate(&listeners[i], static_cast<int>(i % 7));
  }
  benchmark::DoNotOptimize(listeners.front().heard);
  per_item(state, state.range(0));
  touch.clear();
}
BENCHMARK(BM_TouchDispatch)->Name("touch")->Apply(sizes);

void BM_TouchesInOneCall(benchmark::State& state) {
  eng::HeadlessBackend backend;
  fresh_director();
  auto& touch = eng::Director::shared().touch();
  Listener listener;
  touch.add_delegate(&listener);
  std::vector<eng::RawTouch> touches;
  for (int64_t i = 0; i < state.range(0); ++i) touches.push_back({static_cast<int>(i), 10, 10});
  for (auto _ : state) {
    touch.touches_began(touches);
    touch.touches_ended(touches);
  }
  benchmark::DoNotOptimize(listener.heard);
  per_item(state, state.range(0));
  touch.clear();
}
BENCHMARK(BM_TouchesInOneCall)->Name("touches")->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
