#pragma once
// SDL's loaders (pictures, sounds, fonts) read files the engine opened, so
// that they refuse a FIFO, device or folder as every other loader does,
// without blocking the game.
#include <SDL.h>

#include <string>

namespace eng::sdl {

/// An SDL stream over the regular file at `path`, which closes the file when
/// it is closed; null, with the reason in `error`, when the file is missing,
/// cannot be opened or is not a regular file.
SDL_RWops* open_file_stream(const std::string& path, std::string& error);

/// What `load` (one of SDL's loaders, handed a stream it closes) makes of the
/// file at `path`; null, with the reason in `error`, when the file cannot be
/// opened (as open_file_stream says) or the loader fails (SDL's error).
template <class Load>
auto load_file(const std::string& path, std::string& error, Load&& load) -> decltype(load(nullptr)) {
  SDL_RWops* stream = open_file_stream(path, error);
  if (!stream) return nullptr;
  auto* loaded = load(stream);
  if (!loaded) error = SDL_GetError();
  return loaded;
}

}  // namespace eng::sdl
