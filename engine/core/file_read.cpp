#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace eng {

FileRead read_regular_file(const std::string& path, std::size_t max_bytes) {
  FileRead r;
  auto fail = [&r](std::string why) {
    r.status = FileRead::failed;
    r.error = std::move(why);
    r.data.clear();
  };
  // Non-blocking, so that a FIFO at the path cannot hold the game; the type is
  // checked before anything is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) fail(std::strerror(errno));
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    fail(std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    fail(S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file");
  } else if (st.st_size > static_cast<off_t>(max_bytes)) {
    fail(format("%lld bytes, more than the %zu allowed", static_cast<long long>(st.st_size), max_bytes));
  } else {
    r.data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        fail(std::strerror(errno));
        break;
      }
      if (n == 0) {
        r.status = FileRead::ok;
        break;
      }
      r.data.append(buffer, static_cast<std::size_t>(n));
      if (r.data.size() > max_bytes) {  // it grew while we read
        fail(format("more than the %zu bytes allowed", max_bytes));
        break;
      }
    }
  }
  ::close(fd);
  return r;
}

}  // namespace eng
