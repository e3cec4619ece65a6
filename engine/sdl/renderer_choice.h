#pragma once
// Which of SDL's renderers the game draws with.
//
// SDL's GL renderer is the best choice on a GPU. Where GL itself is a CPU
// rasteriser (Mesa's llvmpipe or softpipe: machines without a GPU, many VMs
// and remote desktops), SDL's software renderer draws the same frame for a
// fraction of the CPU (see desktop_bench), so it is the default there.
// SDL_RENDER_DRIVER names a renderer instead.
#include <SDL.h>

#include <string>

namespace eng::sdl {

/// Sets up SDL's video for the game's window; call before SDL_Init. A
/// software renderer draws straight into the window's own framebuffer (not
/// through a GL texture behind it, which doubles the work), and on X11 the
/// window gets a TrueColor visual, as a GL window does. Without a GL window
/// SDL prefers a DirectColor visual, whose pixels mean colours only through
/// the window's colour map: captures of the window (xwd and xwdtopnm) then
/// come out with red and green swapped and blue at full, and a colour map
/// that is not installed shows false colours. The environment overrides
/// (SDL_FRAMEBUFFER_ACCELERATION, SDL_VIDEO_X11_NODIRECTCOLOR set already).
void prepare_video();

/// Whether a GL_RENDERER string names a CPU rasteriser.
bool is_cpu_rasteriser(const std::string& gl_renderer);

/// The GL_RENDERER string of a GL renderer's context; empty for other renderers.
std::string gl_renderer_of(SDL_Renderer* renderer);

/// The game's renderer for `window` (`flags`: 0 or SDL_RENDERER_PRESENTVSYNC);
/// null when SDL can make none. Logs the choice.
SDL_Renderer* create_renderer(SDL_Window* window, Uint32 flags);

/// When `gl` is a GL renderer on a CPU rasteriser: destroys it and returns a
/// software renderer for `window` in its place; otherwise returns `gl`.
SDL_Renderer* instead_of_cpu_gl(SDL_Window* window, SDL_Renderer* gl, Uint32 flags);

}  // namespace eng::sdl
