#pragma once
// Files the game writes whole, a new one each time (screenshots): written
// into a temporary file beside their place, which then takes that place by a
// rename, so that nothing blocks on what is at the path and nothing but a
// regular file there is ever replaced.
#include <functional>
#include <string>

namespace eng {

/// Fills a new file and puts it at `path`: `write` is handed the open
/// descriptor of a temporary file made beside it (beside a link's target when
/// `path` is a link, which stays), and returns false with a reason in its
/// `error` when it cannot fill it. A folder, FIFO, device or socket at `path`
/// is left exactly as it is and nothing is written. False with a one-line
/// reason in `error` ("it is a FIFO", errno text, ...) when the file was not
/// put in place; the temporary file is gone either way.
bool replace_file(const std::string& path, const std::function<bool(int fd, std::string& error)>& write,
                  std::string& error);

}  // namespace eng
