#include "engine/sdl/sdl_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/file_read.h"

namespace eng::sdl {

SDL_RWops* open_file_stream(const std::string& path, std::string& error, const FileCheck& check) {
  RegularFile file = open_regular_file(path, O_RDONLY);
  if (file.status() != RegularFile::ok) {
    error = file.error();
    return nullptr;
  }
  // Judged on the descriptor the loader then reads: the file checked is the one decoded.
  if (check && !check(file.fd(), file.size(), error)) return nullptr;
  std::FILE* stream = ::fdopen(file.fd(), "rb");
  if (!stream) {
    error = std::strerror(errno);
    return nullptr;
  }
  file.release();  // the stream owns it now
  SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
  if (!rw) {
    error = SDL_GetError();
    std::fclose(stream);
  }
  return rw;
}

}  // namespace eng::sdl
