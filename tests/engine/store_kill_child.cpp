// Crash-safety helper for the settings store tests: loops set + flush over a
// growing store until it is killed. Usage: store_kill_child FILE
// After loading it writes "ready\n". Each round n (continuing from the file's
// "count") adds "entry n" = n and "even/n" = (n is even), sets "count" = n,
// flushes, and only then writes "n\n" to stdout, so the parent knows which
// flushes completed.
#include <unistd.h>

#include <string>

#include "engine/core/settings_store.h"

int main(int argc, char** argv) {
  if (argc != 2) return 64;
  eng::SettingsStore store;
  store.open(argv[1]);
  if (::write(STDOUT_FILENO, "ready\n", 6) != 6) return 3;
  for (int n = store.get_int("count") + 1;; ++n) {
    const std::string id = std::to_string(n);
    store.set_int("entry " + id, n);
    store.set_bool("even/" + id, n % 2 == 0);
    store.set_int("count", n);
    if (!store.flush()) return 2;
    const std::string line = id + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 3;
  }
}
