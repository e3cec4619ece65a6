// Fuzz target: the settings store's loader. Any bytes in the store file must
// give a sound store or a damaged file set aside, never a crash, a hang or
// undefined behaviour; a file the loader accepts must come back with the same
// entries after a flush.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace {

/// A folder of this process's own, removed at exit (kept alive until then).
const std::string& store_dir() {
  static const std::string* dir = [] {
    auto* pattern = new std::string((std::filesystem::temp_directory_path() / "store-fuzz-XXXXXX").string());
    if (!::mkdtemp(pattern->data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*dir, ec);
    });
    return pattern;
  }();
  return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::set_log_sink([](std::string_view) {});
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> parsed;
  const bool sound = eng::parse_store_text(bytes, parsed);
  // The file steps cost a few syscalls and fsyncs: every sound input takes
  // them, and one damaged input in sixteen (the set-aside path).
  if (!sound && (size == 0 || data[0] % 16 != 0)) return 0;

  const std::string dir = store_dir();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
  const std::string file = dir + "/settings.xml";
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  eng::SettingsStore store;
  store.open(file);
  // A damaged file is set aside, a sound one stays (unless too large to read).
  const bool loaded = sound && size <= eng::SettingsStore::max_file_bytes;
  if (loaded != std::filesystem::exists(file)) std::abort();
  if (!loaded) return 0;
  store.set_int("fuzz", 1);
  if (!store.flush()) std::abort();
  std::map<std::string, std::string> again;
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!eng::parse_store_text(written, again)) std::abort();
  again.erase("fuzz");
  parsed.erase("fuzz");
  if (again != parsed) std::abort();
  return 0;
}
