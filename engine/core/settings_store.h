#pragma once
// The persisted key-value settings store: one shared instance, a file in the
// user's data directory. Flush writes atomically (temporary file in the same
// folder, fsync, rename, fsync of the folder), so a kill or power loss leaves
// either the old or the new content. A damaged file is logged and kept aside,
// never overwritten; the store then starts from the last good copy, or empty.
// A checksum in the file finds damage that still parses. A flush merges under
// an advisory lock, so two games on one store both keep their progress. A
// store that is a symbolic link is saved through it, into its target. Only
// regular files are the store's own: a folder, device, FIFO or socket at the
// store's name (or at the end of its links) is left as it is, and so is a file
// whose owner write bit is off; the game then runs on with its progress in
// memory. A flush keeps the permission bits of the file it replaces.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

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

  /// A larger file is not read: it is damaged (a store holds a few dozen keys).
  static constexpr size_t max_file_bytes = 1 << 20;
  /// Damaged files set aside per store file; older ones are removed.
  static constexpr size_t kept_damaged = 5;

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
  /// Writes the content to storage; false (and logged) when it could not, or
  /// when the store leaves its file alone (logged once).
  /// Under the store's lock, what another process flushed meanwhile is read
  /// back and kept, except for the keys this one set since its last flush.
  bool flush();
  /// Flushes when something was set since the last successful flush, or the
  /// file loaded predates the checksum (the platform calls it when the
  /// application goes to the background or quits); true when nothing needed
  /// writing. Opens nothing.
  bool write_pending();
  bool has_pending_changes() const { return !changed_.empty(); }

  void set_observer(StoreObserver* observer) { observer_ = observer; }

 private:
  void ensure_open();
  /// The file, else its last good copy; damaged ones are set aside and logged.
  std::map<std::string, std::string> read_stored(bool at_open);
  bool write_to_disk();
  std::string path_;
  std::string file_;  // where path_ leads: its symbolic links followed
  bool open_ = false;
  // A damaged file that could not be moved aside yet: flush must move it
  // before writing there, or refuse, so that it is never overwritten.
  bool main_aside_pending_ = false;
  bool backup_aside_pending_ = false;
  // What was loaded came from a file written before the checksum: it is
  // written anew (as version 2) at the next write_pending, changed or not.
  bool rewrite_pending_ = false;
  // Names of the store's files (the store, its copy, lock and temporary
  // names) where something the store must not touch was found this run: each
  // was logged once and is left alone until the next open().
  std::set<std::string> left_alone_;
  std::map<std::string, std::string> values_;  // key -> "int:N" or "bool:true"
  std::set<std::string> changed_;               // keys set since the last successful flush
  StoreObserver* observer_ = nullptr;
};

/// Parses a store file's bytes as a load does (for the fuzz target); false
/// when the load would call the file damaged.
bool parse_store_text(std::string_view data, std::map<std::string, std::string>& out);

}  // namespace eng
