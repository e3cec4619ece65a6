#pragma once
// SDL's loaders (pictures, sounds, fonts) read files the engine opened, so
// that they refuse a FIFO, device or folder as every other loader does,
// without blocking the game; its writers write through eng::replace_file.
#include <SDL.h>

#include <functional>
#include <string>

namespace eng::sdl {

/// Judges a file opened for a loader before the loader reads a byte of it:
/// `fd` (which it reads without moving its offset) and its `size`; false,
/// with the reason in `error`, to refuse it.
using FileCheck = std::function<bool(int fd, long long size, std::string& error)>;

/// An SDL stream over the regular file at `path`, which closes the file when
/// it is closed; null, with the reason in `error`, when the file is missing,
/// cannot be opened, is not a regular file or `check` refuses it.
SDL_RWops* open_file_stream(const std::string& path, std::string& error, const FileCheck& check = {});

/// What `load` (one of SDL's loaders, handed a stream it closes) makes of the
/// file at `path`; null, with the reason in `error`, when the file cannot be
/// opened (as open_file_stream says, `check` first judging it) or the loader
/// fails (SDL's error).
template <class Load>
auto load_file(const std::string& path, std::string& error, Load&& load, const FileCheck& check = {})
    -> decltype(load(nullptr)) {
  SDL_RWops* stream = open_file_stream(path, error, check);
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
