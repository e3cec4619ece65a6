#pragma once

#include <cstddef>
#include <string>

namespace eng {

/// The outcome of reading a whole file with `read_regular_file`.
struct FileRead {
  enum Status { ok, missing, failed } status = missing;
  std::string data;   ///< the file's bytes when `ok`
  std::string error;  ///< why it `failed`, fit for a log line ("not a regular file", errno text, ...)
};

/// Reads the whole file at `path`, never blocking: the file is opened
/// non-blocking and must be a regular file (a FIFO, device, socket or folder
/// at the path fails without a byte read), and one larger than `max_bytes`,
/// or that grows past it while read, fails. A path that does not exist is
/// `missing`.
FileRead read_regular_file(const std::string& path, std::size_t max_bytes);

}  // namespace eng
