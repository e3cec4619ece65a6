#pragma once
// Every file the game reads or writes is opened here, so that each refuses
// the same way what is not a regular file: a FIFO, device, socket or folder
// at a path never blocks the game and is never read.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace eng {

/// A file opened by `open_regular_file`; its descriptor closes when it goes.
class RegularFile {
 public:
  enum Status { ok, missing, failed };

  RegularFile() = default;
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  Status status() const { return status_; }
  /// The open descriptor when `ok`, else -1.
  int fd() const { return fd_; }
  /// Its size in bytes when it was opened.
  long long size() const { return size_; }
  /// Why it is not `ok`, fit for a log line ("not a regular file", errno text, ...).
  const std::string& error() const { return error_; }
  /// Hands the descriptor over: the caller closes it.
  int release();

 private:
  friend RegularFile open_regular_file(const std::string& path, int flags, mode_t mode);
  Status status_ = missing;
  int fd_ = -1;
  long long size_ = 0;
  std::string error_;
};

/// Opens `path` never blocking, and only when it is a regular file: a FIFO,
/// device, socket or folder there fails without a byte read or written.
/// `flags` are open(2)'s access mode and creation flags (O_RDONLY, O_WRONLY |
/// O_CREAT | O_EXCL, ...; `mode` for a created file). A path that does not
/// exist (or whose folder does not) is `missing`.
RegularFile open_regular_file(const std::string& path, int flags, mode_t mode = 0666);

/// The outcome of reading a whole file with `read_regular_file`.
struct FileRead {
  enum Status { ok, missing, failed } status = missing;
  std::string data;   ///< the file's bytes when `ok`
  std::string error;  ///< why it is not `ok`, fit for a log line ("not a regular file", errno text, ...)
};

/// Reads the whole file at `path` as `open_regular_file` opens it; one larger
/// than `max_bytes`, or that grows past it while read, fails.
FileRead read_regular_file(const std::string& path, std::size_t max_bytes);

/// Reads the first `bytes` of the file at `path` (fewer when it is shorter),
/// as `open_regular_file` opens it: a file's header.
FileRead read_file_start(const std::string& path, std::size_t bytes);

/// What a path of mode `mode` (stat's st_mode) is when it is no regular file,
/// for a log line: "a folder", "a FIFO", "a character device", ...
const char* what_is(mode_t mode);

/// Where the symbolic links from `path` end, link after link (`path` itself
/// when it is no link), so that a writer can replace the target and leave the
/// links as they are. False with a reason in `error` when a link cannot be
/// read or the links go round in a loop; `target` is then the last name
/// reached, itself a link.
bool follow_links(const std::string& path, std::string& target, std::string& error);

}  // namespace eng
