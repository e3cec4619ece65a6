// detective-headless: plays the real game on the headless backend from a
// script and prints what it does. See runner/README.md.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/script_file.h"
#include "engine/core/settings_store.h"
#include "runner/runner.h"
#include "runner/script.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* usage =
    "usage: detective-headless --store FILE [--size WxH] [--assets DIR] [SCRIPT]\n"
    "  --store FILE   the progress file (created by the game's first flush)\n"
    "  --size WxH     the window in points, default 1024x768\n"
    "  --assets DIR   the game's files; default: assets/ beside this program, else\n"
    "                 ../share/detective/assets, else the build tree's\n"
    "  SCRIPT         the script file; standard input when missing or \"-\"\n";

// Hands `code` back so that main can leave with `return fail(...)`. The codes in use are 1 for a
// line that is not a command, 2 for bad arguments, unreadable input and overlong lines, and 3 for
// a trace that cannot be written.
int fail(const std::string& message, int code) {
  std::cerr << "detective-headless: " << message << '\n';
  return code;
}

// The trailing %c catches whatever follows the height: "1024x768" converts two values and passes,
// while "1024x768px" converts three and "1024" one, so both are refused. Each side must be 1 to
// 16384. `size` is written only after these checks, so a failure leaves the caller's value alone.
bool parse_size(const std::string& text, eng::Size& size) {
  unsigned width = 0, height = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%ux%u%c", &width, &height, &extra) != 2) return false;
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
  size = {static_cast<float>(width), static_cast<float>(height)};
  return true;
}

/// Standard input to its end, at most runner::max_script_bytes of it; false
/// with a one-line reason in `error` when it cannot be read or is larger.
bool read_standard_input(std::string& text, std::string& error) {
  const std::string name = "standard input";
  struct stat st {};
  // A folder redirected to standard input gets its own message; if fstat itself fails, the read
  // below reports the trouble.
  if (::fstat(STDIN_FILENO, &st) == 0 && S_ISDIR(st.st_mode)) {
    error = name + ": is a folder, not a script";
    return false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // A signal arrived before any data did, so the read is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = name + ": " + std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    text.append(buffer, static_cast<size_t>(n));
    // Checked after each block: a script of exactly the limit passes, and an endless input is
    // refused with at most one block (65536 bytes) held beyond it.
    if (text.size() > runner::max_script_bytes) {
      error = name + ": more than the " + std::to_string(runner::max_script_bytes) + " bytes allowed";
      return false;
    }
  }
}

/// The whole script from `path` ("-": standard input); false with a one-line
/// reason in `error` when it cannot be read (eng::read_script_file says why).
bool read_script(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") return read_standard_input(text, error);
  return eng::read_script_file(path, text, error);
}

// Tries the folders in the order the usage text gives, starting from where the running program
// really lies. The last one is returned unchecked; main tests whether it exists.
std::string default_assets() {
  std::error_code ec;
  const fs::path program_dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (!ec) {
    for (const fs::path& candidate : {program_dir / "assets", program_dir / ".." / "share" / "detective" / "assets"})
      if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
  }
  return DETECTIVE_BUILD_ASSET_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  std::string store, assets, script_path = "-";
  eng::Size size{1024, 768};
  bool have_script = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves `i` past it, so the loop does not
    // read it again as a script name. False when the option came last.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      std::cout << usage;
      return 0;
    } else if (arg == "--store") {
      if (!value(store) || store.empty()) return fail("--store needs a file name\n" + std::string(usage), 2);
    } else if (arg == "--assets") {
      if (!value(assets) || assets.empty()) return fail("--assets needs a folder\n" + std::string(usage), 2);
    } else if (arg == "--size") {
      if (!value(text) || !parse_size(text, size)) return fail("--size needs WxH, for example 1024x768", 2);
    } else if (arg.size() > 1 && arg.front() == '-' && arg != "-") {
      return fail("unknown option " + arg + "\n" + usage, 2);
    } else if (have_script) {
      return fail("only one script, please\n" + std::string(usage), 2);
    } else {
      // A lone "-" also ends up here, and so counts as the one script allowed.
      script_path = arg;
      have_script = true;
    }
  }
  if (store.empty()) return fail("--store FILE is required\n" + std::string(usage), 2);

  std::error_code ec;
  // A missing default folder costs only a warning and the run goes on; a folder named on the
  // command line must exist.
  if (assets.empty()) {
    assets = default_assets();
    if (!fs::is_directory(assets, ec))
      std::cerr << "detective-headless: no asset folder at " << assets << "; pictures will be missing\n";
  } else if (!fs::is_directory(assets, ec)) {
    return fail("--assets " + assets + ": not a folder", 2);
  }

  std::string text, error;
  if (!read_script(script_path, text, error)) return fail(error, 2);
  // Understood as a whole before anything runs, so a bad line changes no store.
  const runner::Script script = runner::parse_script(text);
  if (!script.error.empty())
    return fail((script_path == "-" ? std::string("standard input") : script_path) + ": " + script.error,
                script.line_too_long ? 2 : 1);

  runner::Runner game(std::cout, size);
  eng::set_asset_root(assets);
  eng::SettingsStore::shared().open(store);
  game.start();
  // A closed pipe must fail the write (and be reported), not end the run unseen.
  ::signal(SIGPIPE, SIG_IGN);
  // Cleared so that a value left over from the setup above is not taken for the reason of a failed
  // write.
  errno = 0;
  if (!runner::run_script(game, script)) {
    // Copied at once, because building the message may change errno. Zero means no reason is
    // known, and the message then ends without one.
    const int err = errno;
    return fail(std::string("cannot write the trace to standard output") + (err ? ": " + std::string(std::strerror(err)) : ""), 3);
  }
  return 0;
}
