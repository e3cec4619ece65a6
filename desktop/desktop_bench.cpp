// The desktop game's frame on each renderer SDL offers it, in a real window
// of the video driver in use (SDL_VIDEODRIVER: offscreen, or x11 under
// xvfb-run), at 1024 x 768 and 2048 x 1536, beside two SDL-only replays in
// the same run, each with the same textures, present and finish:
//   - "sent": the draws the game sent, as it sent them: the engine's own cost;
//   - "shown": every draw of the frame (as DETECTIVE_DRAW_ALL=1 sends them)
//     less those that cannot show: a draw with no area inside the window, and
//     every draw before the last opaque one that covers the whole window,
//     with opaque pictures copied unblended: the least SDL has to draw.
// The ratio is the game's frame over the "shown" replay. Beside it, the window
// areas of pixels a frame sends (draws clipped to the window, summed) and the
// areas the "shown" draws hold.
//
//   desktop_bench                 the frame table (case 1's first find scene
//                                 and the busiest frame of each stage kind)
//   desktop_bench --rss FRAMES    resident memory every FRAMES/5 frames of the
//                                 title menu on each renderer (flat: nothing queues)
//   desktop_bench --memory        the peak resident memory of each scene moment
//   desktop_bench --particles     the find scene's frame with ten endless
//                                 effects of the most particles a definition may
//                                 ask for (as after ten finds with such a file)
//   --renderers a,b  --sizes WxH,WxH  --scenes a,b  narrow the table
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
#include "scenes/arrest/level_5.h"
#include "scenes/assembly/Case2_level_2.h"
#include "scenes/barcode/Case2_level_3.h"
#include "scenes/common/hidden_object_scene.h"
#include "scenes/pile/Case3_level_4.h"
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

/// The most resident memory since the last reset_peak(), in kB.
long peak_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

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

/// The area of polygon `poly` inside the window [0, w] x [0, h] (clipped edge by edge).
double area_inside(std::vector<SDL_FPoint> poly, double w, double h) {
  const auto clip = [&](auto inside, auto cross) {
    std::vector<SDL_FPoint> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const SDL_FPoint a = poly[i], b = poly[(i + 1) % poly.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    poly = std::move(out);
  };
  const auto at_x = [](SDL_FPoint a, SDL_FPoint b, double x) {
    const double t = (x - a.x) / (b.x - a.x);
    return SDL_FPoint{static_cast<float>(x), static_cast<float>(a.y + t * (b.y - a.y))};
  };
  const auto at_y = [](SDL_FPoint a, SDL_FPoint b, double y) {
    const double t = (y - a.y) / (b.y - a.y);
    return SDL_FPoint{static_cast<float>(a.x + t * (b.x - a.x)), static_cast<float>(y)};
  };
  clip([](SDL_FPoint p) { return p.x >= 0; }, [&](SDL_FPoint a, SDL_FPoint b) { return at_x(a, b, 0); });
  clip([&](SDL_FPoint p) { return p.x <= w; }, [&](SDL_FPoint a, SDL_FPoint b) { return at_x(a, b, w); });
  clip([](SDL_FPoint p) { return p.y >= 0; }, [&](SDL_FPoint a, SDL_FPoint b) { return at_y(a, b, 0); });
  clip([&](SDL_FPoint p) { return p.y <= h; }, [&](SDL_FPoint a, SDL_FPoint b) { return at_y(a, b, h); });
  double twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const SDL_FPoint a = poly[i], b = poly[(i + 1) % poly.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::abs(twice) / 2;
}

/// The pixels of `d` inside the window, in window areas.
double window_areas(const eng::sdl::SdlBackend::Draw& d, int w, int h) {
  double sum = 0;
  const size_t n = d.indices.empty() ? d.vertices.size() : d.indices.size();
  const auto vertex = [&](size_t i) {
    return d.vertices[d.indices.empty() ? i : static_cast<size_t>(d.indices[i])].position;
  };
  for (size_t i = 0; i + 2 < n; i += 3) sum += area_inside({vertex(i), vertex(i + 1), vertex(i + 2)}, w, h);
  return sum / (static_cast<double>(w) * h);
}

double window_areas(const Draws& draws, int w, int h) {
  double sum = 0;
  for (const auto& d : draws) sum += window_areas(d, w, h);
  return sum;
}

/// Of every draw of a frame, those that can show: inside the window, from the
/// last opaque one over the whole window on; opaque ones unblended.
Draws shown_draws(const Draws& all, int w, int h) {
  size_t from = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].opaque && window_areas(all[i], w, h) > 1 - 1e-9) from = i;
  Draws shown;
  for (size_t i = from; i < all.size(); ++i) {
    if (window_areas(all[i], w, h) <= 0) continue;
    shown.push_back(all[i]);
    if (all[i].opaque) shown.back().blend = SDL_BLENDMODE_NONE;
  }
  return shown;
}

/// A moment of a scene to time the frame at.
struct Moment {
  const char* name;
  std::unique_ptr<eng::Scene> (*scene)();
  /// Plays the scene on to the moment (frames of 1/60 s, nothing drawn).
  void (*reach)();
};

void frames(double seconds) {
  for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) eng::Director::shared().main_loop(1.0 / 60);
}

HiddenObjectScene* layer() {
  return dynamic_cast<HiddenObjectScene*>(eng::Director::shared().running_scene()->children().front().get());
}

/// A touch at design spot (x, y), a frame long.
void tap_design(float x, float y) {
  const eng::Vec2 p = layer()->design(x, y);
  const eng::RawTouch t{0, p.x, eng::Director::shared().win_size().height - p.y};
  eng::Director::shared().touch().touches_began({t});
  frames(1.0 / 60);
  eng::Director::shared().touch().touches_ended({t});
}

/// All ten found, continue and solve (at design x `solve_x`): the stage opens.
void to_stage(float solve_x) {
  layer()->obj_found.fill(1);
  layer()->transparant();
  tap_design(512, 150);
  tap_design(solve_x, 320);
}

// The scenes of the stage frames of find_scene_bench, at the same moments, and
// case 1's arrest.
const std::vector<Moment>& moments() {
  static const std::vector<Moment> all = {
      {"find", find_scenes().front().scene, [] { frames(2); }},
      {"assembly", &Case2_level_2::scene, [] { to_stage(512), frames(0.6); }},
      {"barcode", &Case2_level_3::scene, [] { to_stage(512), frames(1.6); }},
      {"pile", &Case3_level_4::scene, [] { to_stage(512), frames(0.6), tap_design(900, 700); }},
      {"lineup", &level_5::scene, [] { to_stage(580), frames(8.1), tap_design(850, 450), frames(5.3); }},
      // The jail once the solved panel is up (2.5 s after the arrest button):
      // the timed frames then draw what the recorded one drew.
      {"arrest", &level_5::scene,
       [] { to_stage(580), frames(8.1), tap_design(850, 450), frames(10.6), tap_design(850, 240), frames(3); }},
  };
  return all;
}

struct Shown {
  SDL_Renderer* renderer;
  eng::sdl::SdlBackend backend;
  Shown(SDL_Renderer* r, int w, int h, const Moment& moment) : renderer(r), backend(r, nullptr) {
    backend.set_design_size({GameLayer::design_width, GameLayer::design_height});
    eng::View::shared().set_frame_size(static_cast<float>(w), static_cast<float>(h));
    auto& director = eng::Director::shared();
    director.set_view(&eng::View::shared());
    // As in the game, the scene comes after the first frame: its pictures
    // are grown when first shown.
    backend.begin_frame();
    backend.finish_frame();
    director.run_with_scene(moment.scene());
    backend.skip_drawing(true);
    moment.reach();
    backend.skip_drawing(false);
    // Drawn frames before the timing, as in play.
    for (int i = 0; i < 30; ++i) game_frame(backend);
  }
  ~Shown() { eng::Director::shared().reset(); }
};

void frame_table(const std::vector<std::string>& renderers, const std::vector<std::pair<int, int>>& sizes,
                 const std::vector<std::string>& scenes) {
  std::printf("video driver %s; wall and CPU ms per frame: the game's, an SDL replay of what it sent and of what shows;\n"
              "draws (sent/shown/all) and window areas a frame (sent, shown)%s\n",
              SDL_GetCurrentVideoDriver(), std::getenv("DETECTIVE_DRAW_ALL") ? " (DETECTIVE_DRAW_ALL set)" : "");
  std::printf("%-9s %-18s %-10s %9s %9s %9s %9s %9s %9s %7s %7s %9s %8s %8s\n", "scene", "renderer", "size",
              "game wall", "game cpu", "sent wall", "sent cpu", "shown wall", "shown cpu", "ratio w", "ratio c",
              "draws", "sent", "shown");
  for (const Moment& moment : moments()) {
    if (!scenes.empty() && std::find(scenes.begin(), scenes.end(), moment.name) == scenes.end()) continue;
    for (const std::string& want : renderers) {
      for (const auto& [w, h] : sizes) {
        Surface surface(want, w, h);
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", w, h);
        if (!surface.renderer) {
          std::printf("%-9s %-18s %-10s not available here (SDL: %s)\n", moment.name, want.c_str(), size,
                      SDL_GetError());
          continue;
        }
        Shown shown(surface.renderer, w, h, moment);
        Draws sent, all;
        shown.backend.record_draws(&sent);
        game_frame(shown.backend);
        const bool draw_all = shown.backend.draws_all();
        shown.backend.set_draw_all(true);
        shown.backend.record_draws(&all);
        game_frame(shown.backend);
        shown.backend.set_draw_all(draw_all);
        shown.backend.record_draws(nullptr);
        const Draws visible = shown_draws(all, w, h);
        // Alternating rounds, so that a busy moment of the machine falls on all three.
        Cost game, sdl, least;
        const long round = w > 1500 ? 15 : 40;
        for (int i = 0; i < 4; ++i) {
          timed(game, round, [&] { game_frame(shown.backend); });
          timed(sdl, round, [&] { replay_frame(shown.backend, surface.renderer, sent); });
          timed(least, round, [&] { replay_frame(shown.backend, surface.renderer, visible); });
        }
        const std::string label = want == "default" ? "default=" + surface.name : surface.name;
        char draws[32];
        std::snprintf(draws, sizeof draws, "%zu/%zu/%zu", sent.size(), visible.size(), all.size());
        std::printf("%-9s %-18s %-10s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %7.2f %7.2f %9s %8.2f %8.2f\n",
                    moment.name, label.c_str(), size, game.wall_ms(), game.cpu_ms(), sdl.wall_ms(), sdl.cpu_ms(),
                    least.wall_ms(), least.cpu_ms(), game.wall_ms() / least.wall_ms(), game.cpu_ms() / least.cpu_ms(),
                    draws, window_areas(sent, w, h), window_areas(visible, w, h));
        std::fflush(stdout);
      }
    }
  }
}

void rss_run(const std::vector<std::string>& renderers, const std::vector<std::pair<int, int>>& sizes, long frames) {
  std::printf("video driver %s; title menu; resident memory (MB) every %ld frames\n", SDL_GetCurrentVideoDriver(),
              frames / 5);
  const Moment title{"title", &HelloWorld::scene, [] {}};
  for (const std::string& want : renderers) {
    for (const auto& [w, h] : sizes) {
      Surface surface(want, w, h);
      if (!surface.renderer) continue;
      Shown shown(surface.renderer, w, h, title);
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

void memory_run(const std::vector<std::string>& renderers, const std::vector<std::pair<int, int>>& sizes,
                const std::vector<std::string>& scenes) {
  std::printf("video driver %s; resident memory (MB) of each scene moment: the peak from the scene's start, and now\n",
              SDL_GetCurrentVideoDriver());
  for (const Moment& moment : moments()) {
    if (!scenes.empty() && std::find(scenes.begin(), scenes.end(), moment.name) == scenes.end()) continue;
    for (const std::string& want : renderers) {
      for (const auto& [w, h] : sizes) {
        Surface surface(want, w, h);
        if (!surface.renderer) continue;
        reset_peak();
        const long before = rss_kb();
        {
          Shown shown(surface.renderer, w, h, moment);
          std::printf("%-9s %-18s %dx%d   peak %6.1f   now %6.1f   (%.1f before the scene)\n", moment.name,
                      surface.name.c_str(), w, h, static_cast<double>(peak_kb()) / 1024.0,
                      static_cast<double>(rss_kb()) / 1024.0, static_cast<double>(before) / 1024.0);
          std::fflush(stdout);
        }
      }
    }
  }
}

/// Ten endless effects asking for the most particles each, spread over the
/// find scene: the particles held to the stage's budget, and the frame's cost.
/// Once with the shipped sparkle's look, once with the largest particles.
void particle_table(const std::vector<std::string>& renderers, const std::vector<std::pair<int, int>>& sizes) {
  const Moment& find = moments().front();
  std::printf("video driver %s; find scene with ten endless effects of %d particles each; ms per frame\n",
              SDL_GetCurrentVideoDriver(), eng::ParticleLimits::max_particles);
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
  for (const std::string& want : renderers) {
    for (const auto& [w, h] : sizes) {
      Surface surface(want, w, h);
      if (!surface.renderer) continue;
      const std::string label = want == "default" ? "default=" + surface.name : surface.name;
      for (const auto& [name, config] : effects) {
        Shown shown(surface.renderer, w, h, find);
        auto& director = eng::Director::shared();
        for (int i = 0; i < 10; ++i) {
          auto* effect = director.running_scene()->add_child(
              std::make_unique<eng::ParticleSystem>("sparkles.plist", *config, true), 50);
          effect->set_position(GameLayer::design_width * static_cast<float>(1 + i) / 11, GameLayer::design_height / 2);
        }
        for (int i = 0; i < 120; ++i) game_frame(shown.backend);  // the effects fill up
        Cost game;
        timed(game, w > 1500 ? 30 : 60, [&] { game_frame(shown.backend); });
        std::printf("%-18s %dx%-5d %-9s %10.2f %10.2f %10zu %12.0f\n", label.c_str(), w, h, name, game.wall_ms(),
                    game.cpu_ms(), director.particles().live_particles(), director.particles().live_area());
        std::fflush(stdout);
      }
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
  std::vector<std::string> scenes;
  long rss_frames = 0;
  bool memory = false;
  bool particles = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--rss" && has_value) {
      rss_frames = std::max(5L, std::atol(argv[++i]));
    } else if (a == "--renderers" && has_value) {
      renderers = split(argv[++i]);
    } else if (a == "--memory") {
      memory = true;
    } else if (a == "--particles") {
      particles = true;
    } else if (a == "--scenes" && has_value) {
      scenes = split(argv[++i]);
    } else if (a == "--sizes" && has_value) {
      sizes.clear();
      for (const std::string& s : split(argv[++i])) {
        int w = 0, h = 0;
        if (std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) sizes.push_back({w, h});
      }
    } else {
      std::fprintf(stderr, "usage: %s [--rss FRAMES | --memory | --particles] [--renderers a,b] [--sizes WxH,WxH] [--scenes a,b]\n", argv[0]);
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
  if (memory) {
    memory_run(renderers, sizes, scenes);
  } else if (rss_frames > 0) {
    rss_run(renderers, sizes, rss_frames);
  } else if (particles) {
    particle_table(renderers, sizes);
  } else {
    frame_table(renderers, sizes, scenes);
  }
  SDL_Quit();
  return 0;
}
