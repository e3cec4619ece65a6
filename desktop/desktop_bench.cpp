// Frames per second and CPU per frame of the find scenes drawn by the desktop
// backend with SDL's software renderer, at 1024 x 768 and 2048 x 1536. Each
// frame is the whole frame: actions, timers, effects and drawing of the tree.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/settings_store.h"
#include "engine/sdl/sdl_backend.h"
#include "scenes/find/find_scenes.h"

namespace {

size_t count_nodes(const eng::Node& n) {
  size_t total = 1;
  for (const auto& c : n.children()) total += count_nodes(*c);
  return total;
}

void frame_of(benchmark::State& state, const SceneEntry& entry, int width, int height) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    eng::sdl::SdlBackend backend(renderer, nullptr);
    backend.set_design_size({1024, 768});
    auto& director = eng::Director::shared();
    eng::View::shared().set_frame_size(static_cast<float>(width), static_cast<float>(height));
    director.set_view(&eng::View::shared());
    director.run_with_scene(entry.scene());
    // Past the scene's entry: its looping actions run as they do in play.
    for (int i = 0; i < 120; ++i) {
      backend.begin_frame();
      director.main_loop(1.0 / 60);
      backend.finish_frame();
    }
    for (auto _ : state) {
      backend.begin_frame();
      director.main_loop(1.0 / 60);
      backend.finish_frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["nodes"] = static_cast<double>(director.running_scene() ? count_nodes(*director.running_scene()) : 0);
    state.counters["draws"] = static_cast<double>(backend.draw_calls());
    director.reset();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace

int main(int argc, char** argv) {
  eng::set_asset_root(DETECTIVE_ASSET_DIR);
  // Scenes may read progress: a store of their own, never the player's.
  const auto store = std::filesystem::temp_directory_path() / "detective-desktop-bench" / "settings.xml";
  eng::SettingsStore::shared().open(store.string());
  for (const SceneEntry& entry : find_scenes()) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}}) {
      const std::string name = std::string("frame/") + entry.content().class_name + "/" + std::to_string(w) + "x" +
                               std::to_string(h);
      benchmark::RegisterBenchmark(name.c_str(), [&entry, w = w, h = h](benchmark::State& s) { frame_of(s, entry, w, h); })
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
