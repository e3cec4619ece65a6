#include "engine/core/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/core/file_read.h"

namespace eng {
namespace {

/// False with `error` set when something other than a regular file is at
/// `path`; true when a regular file or nothing is.
bool nothing_else_at(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
  error = std::string("it is ") + what_is(st.st_mode);
  return false;
}

/// The temporary file's name for `target`: beside it, with the process's
/// number; the name is cut so that the whole stays within a file name's
/// length wherever the target's own name fits.
std::string temporary_name(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string suffix = ".tmp-" + std::to_string(::getpid());
  return folder + name.substr(0, NAME_MAX - suffix.size()) + suffix;
}

}  // namespace

bool replace_file(const std::string& path, const std::function<bool(int fd, std::string& error)>& write,
                  std::string& error) {
  std::string target;
  if (!follow_links(path, target, error)) return false;
  if (!nothing_else_at(target, error)) return false;

  const std::string temporary = temporary_name(target);
  RegularFile file = open_regular_file(temporary, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (file.status() != RegularFile::ok) {
    error = "its temporary file " + temporary + " cannot be made (" + file.error() + ")";
    return false;
  }
  bool ok = write(file.fd(), error);
  if (ok && ::close(file.release()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  // Looked at again just before the rename, which would replace anything.
  if (ok) ok = nothing_else_at(target, error);
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace eng
