#pragma once
// SDL's loaders (pictures, sounds, fonts) read files the engine opened, so
// that they refuse a FIFO, device or folder as every other loader does,
// without blocking the game; its writers write through eng::replace_file.
#include <SDL.h>

#include <functional>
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

/// Puts at `path` what `save` (one of SDL's writers, handed a stream it must
/// not close; false on failure) writes, as eng::replace_file puts a file in
/// place; false, with the reason in `error`, when it was not put there.
bool save_file(const std::string& path, std::string& error, const std::function<bool(SDL_RWops*)>& save);

}  // namespace eng::sdl
