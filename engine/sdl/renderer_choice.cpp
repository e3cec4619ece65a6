#include "engine/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace eng::sdl {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string renderer_name(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return r && SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "";
}

/// On Linux a GPU shows as a DRM render node or NVIDIA's device; without one,
/// Mesa's GL can only rasterise on the CPU, and making a GL context just to
/// learn that costs 60 to 110 ms of the start.
bool no_gpu_device() {
#ifdef __linux__
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

}  // namespace

void prepare_video() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL's X11 driver takes DirectColor unless this variable is set at all.
  SDL_setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 0);
}

std::string gl_renderer_of(SDL_Renderer* r) {
  if (renderer_name(r).rfind("opengl", 0) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned);
  GetString get = nullptr;
  if (void* f = SDL_GL_GetProcAddress("glGetString")) std::memcpy(&get, &f, sizeof f);
  constexpr unsigned gl_renderer = 0x1F01;
  SDL_RenderFlush(r);  // leaves the renderer's context current
  const unsigned char* s = get ? get(gl_renderer) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "";
}

bool is_cpu_rasteriser(const std::string& gl_renderer) {
  const std::string s = lower(gl_renderer);
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic", "apple software renderer",
                          "swiftshader"})
    if (s.find(cpu) != std::string::npos) return true;
  return false;
}

SDL_Renderer* instead_of_cpu_gl(SDL_Window* window, SDL_Renderer* gl, Uint32 flags) {
  const std::string rasteriser = gl_renderer_of(gl);
  if (!is_cpu_rasteriser(rasteriser)) return gl;
  SDL_DestroyRenderer(gl);
  SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | flags);
  log("renderer: software (GL here is %s, a CPU rasteriser; SDL_RENDER_DRIVER=opengl to use it anyway)",
      rasteriser.c_str());
  return software;
}

SDL_Renderer* create_renderer(SDL_Window* window, Uint32 flags) {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_Renderer* r = nullptr;
  if (named && *named) {
    r = SDL_CreateRenderer(window, -1, flags);
    if (r) log("renderer: %s (SDL_RENDER_DRIVER)", renderer_name(r).c_str());
  } else if (no_gpu_device()) {
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | flags);
    if (r) log("renderer: software (no GPU device: GL would rasterise on the CPU; SDL_RENDER_DRIVER=opengl to use it anyway)");
  } else {
    r = SDL_CreateRenderer(window, -1, flags);
    if (r) {
      r = instead_of_cpu_gl(window, r, flags);
      if (r) log("renderer: %s", renderer_name(r).c_str());
    }
  }
  // The software renderer works everywhere.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | flags);
  return r;
}

}  // namespace eng::sdl
