#include "desktop/desktop_app.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/game_layer.h"
#include "app/native_entry.h"
#include "desktop/script.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/script_file.h"
#include "engine/core/settings_store.h"
#include "engine/sdl/frame_clock.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_sound.h"

namespace desktop {
namespace {

// The most one frame may advance the game after a stall.
constexpr double longest_frame = 0.1;

double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void no_window(const std::string& program, const char* what) {
  std::fprintf(stderr,
               "%s: cannot open the game window: %s (SDL: %s).\n"
               "No display? Run it under a virtual display:   xvfb-run -a %s\n"
               "or with SDL's offscreen driver, no window:    SDL_VIDEODRIVER=offscreen %s\n",
               program.c_str(), what, SDL_GetError(), program.c_str(), program.c_str());
}

SDL_Renderer* make_renderer(SDL_Window* window, bool vsync) {
  // Played frames wait for the display's refresh where the window has it;
  // the backend's present() finishes every GL frame besides, for the drivers
  // that claim vsync and do not wait.
  return eng::sdl::create_renderer(window, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
}

void hang_up(int) {
  const int saved = errno;
  std::raise(SIGTERM);
  errno = saved;
}

/// A closed terminal sends SIGHUP: the game then ends as on SIGTERM, which SDL
/// turns into a quit, so what is pending is written first. Where SIGHUP is
/// ignored (nohup), it stays ignored.
void end_on_hang_up() {
  struct sigaction now {};
  if (::sigaction(SIGHUP, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return;
  struct sigaction act {};
  act.sa_handler = hang_up;
  sigemptyset(&act.sa_mask);
  act.sa_flags = SA_RESTART;
  ::sigaction(SIGHUP, &act, nullptr);
}

// Input reaches the running game the way the activity hands it on.
class GameInput : public eng::sdl::InputSink {
 public:
  void touches_began(const std::vector<eng::RawTouch>& t) override { eng::Director::shared().touch().touches_began(t); }
  void touches_moved(const std::vector<eng::RawTouch>& t) override { eng::Director::shared().touch().touches_moved(t); }
  void touches_ended(const std::vector<eng::RawTouch>& t) override { eng::Director::shared().touch().touches_ended(t); }
  void touches_cancelled(const std::vector<eng::RawTouch>& t) override {
    eng::Director::shared().touch().touches_cancelled(t);
  }
  void back_key() override { eng::Director::shared().back_pressed(); }
  // Closing the window ends the game as the back key on the title menu does.
  void quit() override { eng::Director::shared().end(); }
  void enter_background() override {
    if (auto* app = eng::Application::shared()) app->enter_background();
  }
  void enter_foreground() override {
    if (auto* app = eng::Application::shared()) app->will_enter_foreground();
    returned = true;
  }
  void surface_lost() override { lost = true; }

  bool lost = false;
  bool returned = false;
};

bool read_script(const std::string& path, std::vector<ScriptEvent>& events) {
  std::string text, error;
  if (!eng::read_script_file(path, text, error)) {
    std::fprintf(stderr, "detective: script %s\n", error.c_str());
    return false;
  }
  if (!parse_script(text, events, error)) {
    std::fprintf(stderr, "detective: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string default_asset_dir() {
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    const std::string dir = base;
    SDL_free(base);
    // Beside the program, or where an install puts them (bin/ and share/detective/assets/).
    for (const std::string& candidate : {dir + "assets", dir + "../share/detective/assets"})
      if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return DETECTIVE_BUILD_ASSET_DIR;
}

int run(const Options& o, const std::string& program) {
  const auto started = std::chrono::steady_clock::now();
  const auto ms_since_start = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  };
  std::vector<ScriptEvent> script;
  if (!o.script.empty() && !read_script(o.script, script)) return 2;

  eng::sdl::set_input_hints();
  eng::sdl::prepare_video();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    no_window(program, "no video device");
    return 1;
  }
  end_on_hang_up();  // after SDL_Init, which takes SIGTERM and SIGINT
  // Without a display SDL falls back to its offscreen driver: a game nobody
  // can see. Only run there when asked to by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(requested && *requested)) {
    SDL_SetError("only SDL's %s video driver is available", driver);
    no_window(program, "no display");
    SDL_Quit();
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Detective", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                        o.height, SDL_WINDOW_SHOWN);
  if (!window) {
    no_window(program, "no window");
    SDL_Quit();
    return 1;
  }
  // Test runs of --frames N draw as fast as they can.
  const bool vsync = o.frames <= 0;
  SDL_Renderer* renderer = make_renderer(window, vsync);
  if (!renderer) {
    no_window(program, "no renderer for the window");
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  const std::string assets = o.assets.empty() ? default_asset_dir() : o.assets;
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec))
    eng::log("assets: folder %s does not exist; pictures, sounds and fonts will be missing", assets.c_str());
  eng::set_asset_root(assets);
  eng::SettingsStore::shared().open(o.store.empty() ? eng::SettingsStore::default_path() : o.store);

  int exit_code = 0;
  {
    // The audio device opens once the first frame is up (opening one takes
    // up to 150 ms); the music the game starts meanwhile begins then.
    eng::sdl::SdlSound sound(eng::sdl::SdlSound::Open::later);
    eng::sdl::SdlBackend backend(renderer, &sound);
    backend.set_design_size({GameLayer::design_width, GameLayer::design_height});
    GameInput sink;
    eng::sdl::InputTranslator input(sink, {static_cast<float>(o.width), static_cast<float>(o.height)});
    auto& director = eng::Director::shared();

    // The surface exists: the activity's first call of the native entry.
    native_entry(o.width, o.height);

    const bool fixed = o.frames > 0;
    eng::sdl::FrameClock clock(director.animation_interval(), longest_frame);
    const Uint32 window_id = SDL_GetWindowID(window);
    size_t next_event = 0;
    double since_recreate = 0;
    bool shot_taken = false;  // the last of --frames N was drawn for --screenshot
    bool presented = false;
    std::vector<std::string> shots;

    long frame = 0;
    for (; !director.has_ended() && (!fixed || frame < o.frames); ++frame) {
      const double frame_start = seconds_now();
      for (; next_event < script.size() && script[next_event].frame <= frame; ++next_event) {
        SDL_Event e;
        if (to_sdl_event(script[next_event], window_id, {float(o.width), float(o.height)}, e)) {
          SDL_PushEvent(&e);
        } else {
          shots.push_back(script[next_event].file);
        }
      }
      for (SDL_Event e; SDL_PollEvent(&e);) input.handle(e);
      input.flush();
      if (sink.lost) {
        sink.lost = false;
        eng::log("render device reset: the game's textures are reloaded");
        native_entry(o.width, o.height);
      }
      if (director.has_ended()) break;

      clock.set_nominal(director.animation_interval());
      if (sink.returned) {
        sink.returned = false;
        clock.restart();
      }
      if (!input.in_background()) {
        const double dt = fixed ? director.animation_interval() : clock.tick(frame_start);
        backend.begin_frame();
        director.main_loop(dt);
        backend.finish_frame();
        for (const std::string& file : shots) backend.save_png(file);
        shots.clear();
        if (fixed && frame + 1 == o.frames && !o.screenshot.empty()) {
          backend.save_png(o.screenshot);  // it logs why when it cannot
          shot_taken = true;
        }
        backend.present();
        if (!presented) eng::log("first frame presented %.0f ms after start", ms_since_start());
        presented = true;

        since_recreate += dt;
        if (o.recreate_every > 0 && since_recreate >= o.recreate_every) {
          since_recreate = 0;
          // What an Android device does when the app's GL context is lost: the
          // old surface and everything on it are gone, a new one comes.
          backend.forget_renderer();
          SDL_DestroyRenderer(renderer);
          renderer = make_renderer(window, vsync);
          if (!renderer) {
            std::fprintf(stderr, "detective: the drawing surface could not be recreated (SDL: %s)\n", SDL_GetError());
            exit_code = 1;
            break;
          }
          backend.use_renderer(renderer);
          eng::log("drawing surface recreated");
          native_entry(o.width, o.height);
        }
      } else if (!shots.empty()) {
        for (const std::string& file : shots) eng::log("screenshot %s skipped: the window is away", file.c_str());
        shots.clear();
      }
      sound.open();  // after the first frame, drawn or not
      if (!fixed) {
        const double rest = clock.nominal() - (seconds_now() - frame_start);
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
      }
    }
    if (director.has_ended()) eng::log("the game ended at frame %ld", frame);
    if (!o.screenshot.empty() && !shot_taken)
      eng::log("screenshot %s not written: it is taken of the last of --frames N, and that frame was not drawn",
               o.screenshot.c_str());

    // The scenes go first: their nodes hold the backend's textures.
    director.reset();
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exit_code;
}

}  // namespace desktop
