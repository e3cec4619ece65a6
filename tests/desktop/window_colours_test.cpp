// What a real X11 window shows, captured from outside the game the way the
// project's screenshots are taken (xwd | xwdtopnm | pnmtopng under Xvfb),
// against the colours of the picture it draws and the game's own screenshot
// of the same frame. The game's own screenshot reads the renderer back, so it
// cannot see a window whose pixels mean other colours than the renderer's.
// Skipped where Xvfb or the capture tools are missing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "desktop/support/desktop_support.h"
#include "desktop/support/xvfb.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/layer.h"
#include "engine/core/renderer.h"
#include "engine/core/sprite.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/sdl_backend.h"

// Last: it brings in Xlib, whose macros clash with names in the headers above.
#include <SDL_syswm.h>

namespace {

using desktop_test::Picture;
using desktop_test::Rgba;
using desktop_test::Xvfb;

bool on_path(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Design 120 x 60 points in a window twice that: pictures are kept prescaled
// and a sprite at the design scale is drawn as a plain copy.
constexpr int design_w = 120, design_h = 60, window_w = 240, window_h = 120;
constexpr Rgba navy{26, 35, 125, 255}, brown{120, 72, 30, 255}, olive{90, 160, 40, 255}, grey{86, 86, 86, 255};

struct WindowCase {
  const char* name;
  const char* renderer;  // SDL_RENDER_DRIVER
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowColours : public testing::TestWithParam<WindowCase> {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"Xvfb", "xwd", "xwdtopnm", "pnmtopng"})
      if (!on_path(tool)) {
        missing = tool;
        return;
      }
    server = new Xvfb;
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
    ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
    Picture quarters(60, 30);
    quarters.fill(0, 0, 30, 15, navy);
    quarters.fill(30, 0, 60, 15, brown);
    quarters.fill(0, 15, 30, 30, olive);
    quarters.fill(30, 15, 60, 30, grey);
    ASSERT_TRUE(quarters.save(dir / "quarters.png"));
    eng::set_asset_root(dir.path().string());

    setenv("DISPLAY", server->display().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().renderer);
    eng::sdl::prepare_video();  // as the game does
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("window colours", 0, 0, window_w, window_h, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = eng::sdl::create_renderer(window, 0);
    if (!renderer) GTEST_SKIP() << "no " << GetParam().renderer << " renderer here: " << SDL_GetError();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (std::string(info.name).rfind(GetParam().renderer, 0) != 0) GTEST_SKIP() << "SDL gave " << info.name;
    backend = std::make_unique<eng::sdl::SdlBackend>(renderer, nullptr);
    backend->set_design_size({design_w, design_h});
    eng::View::shared().set_frame_size(window_w, window_h);
  }

  void TearDown() override {
    scene.reset();
    backend.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    eng::View::shared().set_frame_size(0, 0);
  }

  /// The window as xwd dumps it and netpbm reads the dump.
  Picture capture() {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
    const std::string png = dir / "window.png";
    const std::string command = "xwd -display " + server->display() + " -id " + std::to_string(wm.info.x11.window) +
                                " -silent | xwdtopnm 2>/dev/null | pnmtopng > " + png;
    if (std::system(command.c_str()) != 0) return {};
    return Picture::load(png);
  }

  static std::string missing;
  static Xvfb* server;
  desktop_test::ScratchDir dir{"window_colours"};
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::sdl::SdlBackend> backend;
  std::unique_ptr<eng::Scene> scene = eng::Scene::create();
};

std::string WindowColours::missing;
Xvfb* WindowColours::server = nullptr;

TEST_P(WindowColours, TheWindowShowsThePicturesOwnColoursAsTheGamesScreenshotDoes) {
  // The picture at the design scale, centred, as a scene layer scaled to the window draws it.
  auto* s = scene->add_child(eng::Sprite::create("quarters.png"));
  s->set_position({window_w / 2.0f, window_h / 2.0f});
  s->set_scale(2);
  const std::string shot = dir / "shot.png";
  Picture window_shows;
  // A freshly mapped window may take a frame or two to show what is presented.
  for (int frame = 0; frame < 3; ++frame) {
    backend->begin_frame();
    eng::render_tree(*scene, *backend);
    backend->finish_frame();
    ASSERT_TRUE(backend->save_png(shot));
    backend->present();
    SDL_PumpEvents();
    SDL_Delay(50);
  }
  window_shows = capture();
  ASSERT_EQ(window_shows.width(), window_w) << "no capture of the window";
  ASSERT_EQ(window_shows.height(), window_h);
  const Picture own = Picture::load(shot);
  ASSERT_EQ(own.width(), window_w);

  // The picture covers x 60..180, y 30..90 of the window, its top row at y 30.
  for (const auto& [x, y, colour] : {std::tuple{90, 45, navy}, std::tuple{150, 45, brown}, std::tuple{90, 75, olive},
                                     std::tuple{150, 75, grey}, std::tuple{20, 20, Rgba{0, 0, 0, 255}}}) {
    SCOPED_TRACE(testing::Message() << "window pixel " << x << "," << y);
    EXPECT_PRED3(desktop_test::near, window_shows.at(x, y), colour, 1);
    EXPECT_PRED3(desktop_test::near, window_shows.at(x, y), own.at(x, y), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowColours,
                         testing::Values(WindowCase{"software", "software"}, WindowCase{"opengl", "opengl"}),
                         [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

}  // namespace
