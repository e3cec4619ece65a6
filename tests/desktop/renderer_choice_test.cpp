/*
 * Checks how a GL renderer string marks a CPU rasteriser, and that renderer creation steers away
 * from GL on such a machine. The string table needs no window; the window tests run on SDL's
 * offscreen video driver and leave the renderer they end up with in the fixture, which destroys
 * it. The render-driver hint is process-wide and is read when a renderer is created, so a test
 * that wants a certain driver sets it just before.
 */
#include "engine/sdl/renderer_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::sdl::is_cpu_rasteriser;

// `name` becomes the gtest suffix of the case, so it has to be unique and made of letters, digits
// and underscores.
struct RasteriserCase {
  const char* name;
  const char* gl_renderer;
  bool cpu;
};

class Rasteriser : public testing::TestWithParam<RasteriserCase> {};

TEST_P(Rasteriser, IsToldByItsGlRendererString) {
  EXPECT_EQ(is_cpu_rasteriser(GetParam().gl_renderer), GetParam().cpu) << GetParam().gl_renderer;
}

INSTANTIATE_TEST_SUITE_P(
    Strings, Rasteriser,
    testing::Values(RasteriserCase{"llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                    RasteriserCase{"softpipe", "softpipe", true},
                    RasteriserCase{"swrast", "Mesa DRI swrast", true},
                    RasteriserCase{"windows_generic", "GDI Generic", true},
                    RasteriserCase{"apple_software", "Apple Software Renderer", true},
                    RasteriserCase{"intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    // A GPU driver built with LLVM is still a GPU.
                    RasteriserCase{"radeon_with_llvm", "AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
                    RasteriserCase{"nvidia", "NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                    RasteriserCase{"virgl", "virgl (Intel(R) Iris(R) Xe Graphics)", false},
                    RasteriserCase{"unknown", "", false}),
    [](const auto& test) { return std::string(test.param.name); });

std::string name_of(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return r && SDL_GetRendererInfo(r, &info) == 0 ? info.name : "";
}

class Choice : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("choice", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  // gtest calls this even after a failed SetUp or a skipped test, so either pointer can still be
  // null. The renderer goes before the window it draws to.
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(Choice, AGlRendererOnACpuRasteriserGivesWayToTheSoftwareRenderer) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_Renderer* gl = SDL_CreateRenderer(window, -1, 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  if (!gl) GTEST_SKIP() << "no GL renderer here: " << SDL_GetError();
  const bool cpu = is_cpu_rasteriser(eng::sdl::gl_renderer_of(gl));
  // After this call `gl` is only compared as a pointer; the fixture destroys the renderer that
  // came back.
  renderer = eng::sdl::instead_of_cpu_gl(window, gl, 0);
  ASSERT_NE(renderer, nullptr);
  if (cpu) {
    EXPECT_EQ(name_of(renderer), "software");
  } else {
    EXPECT_EQ(renderer, gl) << "a GPU's GL renderer is kept";
  }
}

TEST_F(Choice, TheDefaultIsNeverGlOnACpuRasteriserAndTheNamedDriverIsTaken) {
  renderer = eng::sdl::create_renderer(window, 0);
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(is_cpu_rasteriser(eng::sdl::gl_renderer_of(renderer))) << name_of(renderer);
  // SDL allows one renderer per window, so the first must go before the second is created.
  SDL_DestroyRenderer(renderer);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  renderer = eng::sdl::create_renderer(window, 0);
  EXPECT_EQ(name_of(renderer), "software");
}

}  // namespace
