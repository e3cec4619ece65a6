#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "engine/core/log.h"

namespace eng {

RegularFile::RegularFile(RegularFile&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)), size_(other.size_), error_(std::move(other.error_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    status_ = other.status_;
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    error_ = std::move(other.error_);
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

int RegularFile::release() { return std::exchange(fd_, -1); }

RegularFile open_regular_file(const std::string& path, int flags, mode_t mode) {
  RegularFile f;
  // Non-blocking, so that a FIFO cannot hold the game in open(); the type is
  // checked before anything is read or written. (On a regular file the flag
  // changes nothing.)
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
  if (fd < 0) {
    f.status_ = errno == ENOENT || errno == ENOTDIR ? RegularFile::missing : RegularFile::failed;
    // Writing or creating refuses a folder in open() already.
    f.error_ = errno == EISDIR ? "it is a folder" : std::strerror(errno);
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    f.error_ = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    f.error_ = S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file";
  } else {
    f.status_ = RegularFile::ok;
    f.fd_ = fd;
    f.size_ = static_cast<long long>(st.st_size);
    return f;
  }
  f.status_ = RegularFile::failed;
  ::close(fd);
  return f;
}

namespace {

/// Reads from `fd` into `r.data` until the end of the file, or until more than
/// `limit` bytes are in (then `r.data` holds those); false with `r.error` on a
/// read error.
bool read_up_to(int fd, std::size_t limit, FileRead& r) {
  char buffer[16384];
  while (r.data.size() <= limit) {
    const std::size_t want = std::min(sizeof buffer, limit + 1 - r.data.size());
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.error = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    r.data.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

/// Opens `path` for reading; false with `r` telling why when it is not `ok`.
bool open_for_reading(const std::string& path, RegularFile& file, FileRead& r) {
  file = open_regular_file(path, O_RDONLY);
  if (file.status() == RegularFile::ok) return true;
  r.status = file.status() == RegularFile::missing ? FileRead::missing : FileRead::failed;
  r.error = file.error();
  return false;
}

}  // namespace

FileRead read_regular_file(const std::string& path, std::size_t max_bytes) {
  FileRead r;
  RegularFile file;
  if (!open_for_reading(path, file, r)) return r;
  r.status = FileRead::failed;
  if (file.size() > static_cast<long long>(max_bytes)) {
    r.error = format("%lld bytes, more than the %zu allowed", file.size(), max_bytes);
    return r;
  }
  r.data.reserve(static_cast<std::size_t>(file.size()));
  if (!read_up_to(file.fd(), max_bytes, r)) {
    r.data.clear();
  } else if (r.data.size() > max_bytes) {  // it grew while we read
    r.error = format("more than the %zu bytes allowed", max_bytes);
    r.data.clear();
  } else {
    r.status = FileRead::ok;
  }
  return r;
}

FileRead read_file_start(const std::string& path, std::size_t bytes) {
  FileRead r;
  RegularFile file;
  if (!open_for_reading(path, file, r)) return r;
  if (bytes == 0 || read_up_to(file.fd(), bytes - 1, r)) {
    r.status = FileRead::ok;
  } else {
    r.status = FileRead::failed;
    r.data.clear();
  }
  return r;
}

const char* what_is(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "something other than a file";
}

bool follow_links(const std::string& path, std::string& target, std::string& error) {
  target = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char to[PATH_MAX];
    const ssize_t n = ::readlink(target.c_str(), to, sizeof to);
    if (n <= 0 || static_cast<size_t>(n) == sizeof to) {
      error = std::string("its link cannot be read (") + (n < 0 ? std::strerror(errno) : "too long") + ")";
      return false;
    }
    const std::string next(to, static_cast<size_t>(n));
    const size_t slash = target.rfind('/');
    target = next.front() == '/' || slash == std::string::npos ? next : target.substr(0, slash + 1) + next;
  }
  error = "its links go round in a loop";
  return false;
}

}  // namespace eng
