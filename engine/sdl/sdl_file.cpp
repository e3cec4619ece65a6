#include "engine/sdl/sdl_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/file_read.h"
#include "engine/core/file_replace.h"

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

bool save_file(const std::string& path, std::string& error, const std::function<bool(SDL_RWops*)>& save) {
  return replace_file(path, [&](int fd, std::string& why) {
    // The stream has a descriptor of its own: replace_file closes the one it hands over.
    const int own = ::dup(fd);
    std::FILE* stream = own < 0 ? nullptr : ::fdopen(own, "wb");
    if (!stream) {
      why = std::strerror(errno);
      if (own >= 0) ::close(own);
      return false;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
      why = SDL_GetError();
      std::fclose(stream);
      return false;
    }
    bool ok = save(rw);
    if (!ok) why = SDL_GetError();
    // Closing writes out what the stream still holds.
    if (SDL_RWclose(rw) != 0 && ok) {
      why = SDL_GetError();
      ok = false;
    }
    return ok;
  }, error);
}

}  // namespace eng::sdl
