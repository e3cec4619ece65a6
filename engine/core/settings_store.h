#pragma once
// The persisted key-value settings store: one shared instance, a file in the
// user's data directory. Flush writes atomically (temporary file in the same
// folder, fsync, rename, fsync of the folder), so a kill or power loss leaves
// either the old or the new content. A damaged file is logged and kept aside,
// never overwritten; the store then starts from the last good copy, or empty.
#include <map>
#include <string>

namespace eng {

/// Told about every change and flush (the headless backend records them).
class StoreObserver {
 public:
  virtual ~StoreObserver() = default;
  virtual void on_set(const std::string& key, const std::string& value) = 0;
  virtual void on_flush(bool ok) = 0;
};

class SettingsStore {
 public:
  static SettingsStore& shared();

  /// "$XDG_DATA_HOME/detective/settings.xml", else "~/.local/share/detective/settings.xml";
  /// the environment variable DETECTIVE_STORE overrides both.
  static std::string default_path();

  /// Loads the store from `path` (creating nothing yet). Used before the first
  /// read; a store used without open() opens default_path().
  void open(const std::string& path);
  const std::string& path() const { return path_; }
  bool is_open() const { return open_; }
  /// Forgets the loaded content and path (for tests and process shutdown).
  void close();

  /// Missing: 0.
  int get_int(const std::string& key);
  /// Missing: false.
  bool get_bool(const std::string& key);
  void set_int(const std::string& key, int value);
  void set_bool(const std::string& key, bool value);
  /// Writes the content to storage; false (and logged) when it could not.
  bool flush();

  void set_observer(StoreObserver* observer) { observer_ = observer; }

 private:
  void ensure_open();
  void load_from_disk();
  bool write_to_disk();
  std::string path_;
  bool open_ = false;
  // A damaged file that could not be moved aside yet: flush must move it
  // before writing there, or refuse, so that it is never overwritten.
  bool main_aside_pending_ = false;
  bool backup_aside_pending_ = false;
  std::map<std::string, std::string> values_;  // key -> "int:N" or "bool:true"
  StoreObserver* observer_ = nullptr;
};

}  // namespace eng
