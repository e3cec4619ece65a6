// The desktop game's frame on each renderer SDL offers it, in a real window
// of the video driver in use (SDL_VIDEODRIVER: offscreen, or x11 under
// xvfb-run), at 1024 x 768 and 2048 x 1536, beside an SDL-only replay of the
// same frame's draws in the same run: the same textures, the same vertices,
// the same present and finish. The ratio is the game's frame over the
// replay's: what the engine costs beyond SDL's own drawing.
//
//   desktop_bench                 the frame table (case 1's first find scene)
//   desktop_bench --rss FRAMES    resident memory every FRAMES/5 frames of the
//                                 title menu on each renderer (flat: nothing queues)
//   desktop_bench --particles     the same find scene's frame with ten endless
//                                 effects of the most particles a definition may
//                                 ask for (as after ten finds with such a file)
//   --renderers a,b  --sizes WxH,WxH  narrow the table
//
// Wall and CPU time are per frame; CPU time is the whole process's, so it
// counts the threads a GL driver rasterises with.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_layer.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/particles.h"
#include "engine/core/settings_store.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/sdl_backend.h"
#include "scenes/find/find_scenes.h"
#include "screens/HelloWorld.h"

namespace {

using Draws = std::vector<eng::sdl::SdlBackend::Draw>;

double wall_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long rss_kb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Cost {
  double wall = 0, cpu = 0;  // seconds, summed
  long frames = 0;
  double wall_ms() const { return frames ? wall * 1000 / static_cast<double>(frames) : 0; }
  double cpu_ms() const { return frames ? cpu * 1000 / static_cast<double>(frames) : 0; }
};

void timed(Cost& c, long frames, const std::function<void()>& frame) {
  const double w0 = wall_seconds(), c0 = cpu_seconds();
  for (long i = 0; i < frames; ++i) frame();
  c.wall += wall_seconds() - w0;
  c.cpu += cpu_seconds() - c0;
  c.frames += frames;
}

/// A window and a renderer of SDL's driver `name` ("default": the game's own choice).
struct Surface {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string name;
  Surface(const std::string& driver, int w, int h) {
    window = SDL_CreateWindow("desktop_bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_SHOWN);
    if (!window) return;
    if (driver == "default") {
      renderer = eng::sdl::create_renderer(window, 0);
    } else {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
      renderer = SDL_CreateRenderer(window, -1, 0);
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    }
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) name = info.name;
    if (renderer && driver != "default" && name != driver) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  ~Surface() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

/// The engine's frame, as the desktop game runs it.
void game_frame(eng::sdl::SdlBackend& backend) {
  backend.begin_frame();
  eng::Director::shared().main_loop(1.0 / 60);
  backend.finish_frame();
  backend.present();
}

/// The same draws straight through SDL.
void replay_frame(eng::sdl::SdlBackend& backend, SDL_Renderer* r, const Draws& draws) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const auto& d : draws) {
    if (d.texture) SDL_SetTextureBlendMode(d.texture, d.blend);
    SDL_RenderGeometry(r, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()),
                       d.indices.empty() ? nullptr : d.indices.data(), static_cast<int>(d.indices.size()));
  }
  for (const auto& d : draws)
    if (d.texture) SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
  backend.present();  // SDL's present, then the same finish
}

struct Shown {
  SDL_Renderer* renderer;
  eng::sdl::SdlBackend backend;
  Shown(SDL_Renderer* r, int w, int h, std::unique_ptr<eng::Scene> (*scene)()) : renderer(r), backend(r, nullptr) {
    backend.set_design_size({GameLayer::design_width, GameLayer::design_height});
    eng::View::shared().set_frame_size(static_cast<float>(w), static_cast<float>(h));
    auto& director = eng::Director::shared();
    director.set_view(&eng::View::shared());
    director.run_with_scene(scene());
    // Past the scene's entry: its looping actions run as they do in play.
    for (int i = 0; i < 120; ++i) game_frame(backend);
  }
  ~Shown() { eng::Director::shared().reset(); }
};

using SurfaceRun = std::function<void(Surface&, int w, int h, const char* size, const std::string& label)>;

/// `run` on a fresh surface of each renderer at each size.
void each_surface(const std::vector<std::string>& renderers, const std::vector<std::pair<int, int>>& sizes,
                  const SurfaceRun& run) {
  for (const std::string& want : renderers) {
    for (const auto& [w, h] : sizes) {
      Surface surface(want, w, h);
      char size[32];
      std::snprintf(size, sizeof size, "%dx%d", w, h);
      if (!surface.renderer) {
        std::printf("%-18s %-10s not available here (SDL: %s)\n", want.c_str(), size, SDL_GetError());
        continue;
      }
      run(surface, w, h, size, want == "default" ? "default=" + surface.name : surface.name);
      std::fflush(stdout);
    }
  }
}

void frame_table(const std::vector<std::string>& renderers, const std::vector<std::pair<int, int>>& sizes) {
  const SceneEntry& entry = find_scenes().front();
  std::printf("video driver %s; scene %s; wall and CPU ms per frame\n", SDL_GetCurrentVideoDriver(),
              entry.content().class_name);
  std::printf("%-18s %-10s %10s %10s %10s %10s %8s %8s %6s\n", "renderer", "size", "game wall", "game cpu",
              "sdl wall", "sdl cpu", "ratio w", "ratio c", "draws");
  each_surface(renderers, sizes, [&](Surface& surface, int w, int h, const char* size, const std::string& label) {
    Shown shown(surface.renderer, w, h, entry.scene);
    Draws draws;
    shown.backend.record_draws(&draws);
    game_frame(shown.backend);
    shown.backend.record_draws(nullptr);
    // Alternating rounds, so that a busy moment of the machine falls on both.
    Cost game, sdl;
    const long round = w > 1500 ? 15 : 40;
    for (int i = 0; i < 4; ++i) {
      timed(game, round, [&] { game_frame(shown.backend); });
      timed(sdl, round, [&] { replay_frame(shown.backend, surface.renderer, draws); });
    }
    std::printf("%-18s %-10s %10.2f %10.2f %10.2f %10.2f %8.2f %8.2f %6zu\n", label.c_str(), size, game.wall_ms(),
                game.cpu_ms(), sdl.wall_ms(), sdl.cpu_ms(), game.wall_ms() / sdl.wall_ms(),
                game.cpu_ms() / sdl.cpu_ms(), draws.size());
  });
}

/// Ten endless effects asking for the most particles each, spread over the
/// find scene: the particles held to the stage's budget, and the frame's cost.
/// Once with the shipped sparkle's look, once with the largest particles.
void particle_table(const std::vector<std::string>& renderers, const std::vector<std::pair<int, int>>& sizes) {
  const SceneEntry& entry = find_scenes().front();
  std::printf("video driver %s; scene %s with ten endless effects of %d particles each; ms per frame\n",
              SDL_GetCurrentVideoDriver(), entry.content().class_name, eng::ParticleLimits::max_particles);
  std::printf("%-18s %-10s %-9s %10s %10s %10s %12s\n", "renderer", "size", "effect", "game wall", "game cpu",
              "particles", "area (pt^2)");
  eng::ParticleConfig sparkle;
  if (!eng::load_particle_config("sparkles.plist", sparkle)) return;
  sparkle.max_particles = eng::ParticleLimits::max_particles;
  sparkle.duration = -1;
  eng::ParticleConfig largest = sparkle;
  largest.start_size = largest.end_size = static_cast<float>(2 * eng::ParticleLimits::max_size);
  largest.start_size_var = largest.end_size_var = 0;
  const std::pair<const char*, const eng::ParticleConfig*> effects[] = {{"sparkle", &sparkle}, {"largest", &largest}};
  each_surface(renderers, sizes, [&](Surface& surface, int w, int h, const char* size, const std::string& label) {
    for (const auto& [name, config] : effects) {
      Shown shown(surface.renderer, w, h, entry.scene);
      auto& director = eng::Director::shared();
      for (int i = 0; i < 10; ++i) {
        auto* effect =
            director.running_scene()->add_child(std::make_unique<eng::ParticleSystem>("sparkles.plist", *config, true), 50);
        effect->set_position(GameLayer::design_width * static_cast<float>(1 + i) / 11, GameLayer::design_height / 2);
      }
      for (int i = 0; i < 120; ++i) game_frame(shown.backend);  // the effects fill up
      Cost game;
      timed(game, w > 1500 ? 30 : 60, [&] { game_frame(shown.backend); });
      std::printf("%-18s %-10s %-9s %10.2f %10.2f %10zu %12.0f\n", label.c_str(), size, name, game.wall_ms(),
                  game.cpu_ms(), director.particles().live_particles(), director.particles().live_area());
    }
  });
}

void rss_run(const std::vector<std::string>& renderers, const std::vector<std::pair<int, int>>& sizes, long frames) {
  std::printf("video driver %s; title menu; resident memory (MB) every %ld frames\n", SDL_GetCurrentVideoDriver(),
              frames / 5);
  for (const std::string& want : renderers) {
    for (const auto& [w, h] : sizes) {
      Surface surface(want, w, h);
      if (!surface.renderer) continue;
      Shown shown(surface.renderer, w, h, &HelloWorld::scene);
      std::printf("%-18s %dx%d:", surface.name.c_str(), w, h);
      const double w0 = wall_seconds();
      for (long i = 0; i <= frames; ++i) {
        if (i % (frames / 5) == 0) {
          std::printf(" %.1f", static_cast<double>(rss_kb()) / 1024.0);
          std::fflush(stdout);
        }
        if (i < frames) game_frame(shown.backend);
      }
      std::printf("   (%.2f ms a frame)\n", (wall_seconds() - w0) * 1000 / static_cast<double>(frames));
    }
  }
}

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> renderers = {"default", "opengl", "software"};
  std::vector<std::pair<int, int>> sizes = {{1024, 768}, {2048, 1536}};
  long rss_frames = 0;
  bool particles = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--particles") {
      particles = true;
    } else if (a == "--rss" && has_value) {
      rss_frames = std::max(5L, std::atol(argv[++i]));
    } else if (a == "--renderers" && has_value) {
      renderers = split(argv[++i]);
    } else if (a == "--sizes" && has_value) {
      sizes.clear();
      for (const std::string& s : split(argv[++i])) {
        int w = 0, h = 0;
        if (std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) sizes.push_back({w, h});
      }
    } else {
      std::fprintf(stderr, "usage: %s [--rss FRAMES | --particles] [--renderers a,b] [--sizes WxH,WxH]\n", argv[0]);
      return 2;
    }
  }
  eng::sdl::prepare_video();  // as the game does
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "desktop_bench: no video (%s); run it with SDL_VIDEODRIVER=offscreen or under xvfb-run -a\n",
                 SDL_GetError());
    return 1;
  }
  eng::set_asset_root(DETECTIVE_ASSET_DIR);
  // Scenes may read progress: a store of their own, never the player's.
  const auto store = std::filesystem::temp_directory_path() / "detective-desktop-bench" / "settings.xml";
  eng::SettingsStore::shared().open(store.string());
  if (rss_frames > 0) {
    rss_run(renderers, sizes, rss_frames);
  } else if (particles) {
    particle_table(renderers, sizes);
  } else {
    frame_table(renderers, sizes);
  }
  SDL_Quit();
  return 0;
}
