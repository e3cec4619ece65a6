#include "engine/core/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

// File layout, next to each other in one folder:
//   settings.xml            the store
//   settings.xml.bak        last good copy, the same content as the store after
//                           every successful flush (a file of its own, so damage
//                           to one cannot reach the other)
//   settings.xml.tmp-PID    a flush in progress (or the leftover of a killed one);
//                           "tmp-PID-N" where something else holds that name
//   settings.xml.damaged-N  a damaged or unreadable store, moved aside unread
//                           (the newest few are kept, N counts up)
//   settings.xml.lock       taken by a flush, so that two games on one store
//                           merge their changes instead of losing one
//
// A store that is a symbolic link is its target: the files above lie beside
// the target, and a flush replaces the target, never the link. A name too
// long to take a suffix is shortened for these files (see sibling()).
//
// Only regular files are the store's own. Whatever else sits at one of these
// names (a folder, a device, a FIFO, a socket, a loop of links) is never
// opened, moved, replaced or removed; nor is a store or copy whose owner
// write bit is off (see Found). A flush gives the new file the permission
// bits of the one it replaces.
//
// <settings version="2" crc32="89abcdef"><int key="level_1_1" value="1"/><bool key="IsLaunchFirst" value="true"/></settings>
// Keys are attribute values, so any text (spaces, slashes, quotes, '<') can be a key.
// The CRC-32 covers every entry (type, key and value, in key order), so a
// flipped bit that still parses shows as a mismatch. A file that carries a
// checksum is checked whatever its version says. Version 1 files, written
// before the checksum, have none: such a file loads as it is, and the next
// flush (or write_pending) writes it as version 2.

namespace eng {
namespace {

constexpr const char kIntPrefix[] = "int:";
constexpr const char kBoolPrefix[] = "bool:";

using Values = std::map<std::string, std::string>;

constexpr const char kVersion[] = "2";
constexpr const char kVersionWithoutChecksum[] = "1";

std::string errno_text(int err) { return std::strerror(err); }

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::optional<int> parse_int(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

/// A positive int written as std::to_string() writes it (no sign, no leading zero).
std::optional<int> parse_count(const std::string& text) {
  const std::optional<int> n = parse_int(text);
  if (!n || *n <= 0 || std::to_string(*n) != text) return std::nullopt;
  return n;
}

FileRead read_file(const std::string& path) { return read_regular_file(path, SettingsStore::max_file_bytes); }

uint32_t crc32_update(uint32_t crc, std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  for (const char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xffu] ^ (crc >> 8);
  return crc;
}

/// Digits of the largest number that follows a suffix (a process id, a damaged copy's N).
constexpr size_t kNumberDigits = 10;

/// The path of a file beside the store file `path`: its name and `suffix`,
/// with room for `reserve` more characters (a number to come). Where that is
/// too long for the folder, the name is cut and a hash of the whole name
/// added, so that whenever the store's own name fits, so do the names of its
/// files, and two long names that begin alike still keep apart.
std::string sibling(const std::string& path, std::string_view suffix, size_t reserve = 0) {
  const std::string folder = folder_of(path);
  const std::string name = name_of(path);
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t name_max = limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
  const size_t extra = suffix.size() + reserve;
  if (name.size() + extra <= name_max) return path + std::string(suffix);
  const std::string hash = format("~%08x", crc32_update(0xffffffffu, name) ^ 0xffffffffu);
  size_t keep = name_max > extra + hash.size() ? name_max - extra - hash.size() : 0;
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xc0) == 0x80) --keep;  // not inside a UTF-8 character
  const std::string prefix = path.substr(0, path.size() - name.size());
  return prefix + name.substr(0, keep) + hash + std::string(suffix);
}

std::string backup_path(const std::string& path) { return sibling(path, ".bak"); }
std::string lock_path(const std::string& path) { return sibling(path, ".lock"); }
/// "<store>.tmp-": a process id follows.
std::string temp_stem(const std::string& path) { return sibling(path, ".tmp-", kNumberDigits); }
/// "<file>.damaged-": a number follows.
std::string aside_stem(const std::string& file) { return sibling(file, ".damaged-", kNumberDigits); }

/// Temporary names a flush tries, in order, where the ones before hold
/// something that is not a regular file.
constexpr int kTempNames = 4;

/// The `n`th temporary name of this process: "<store>.tmp-PID", then
/// "<store>.tmp-PID-N". Per process, so two running games never write into one
/// temporary file. (A process id has at most 7 digits, so "-N" fits in the
/// room temp_stem() keeps for the number.)
std::string temp_path(const std::string& path, int n) {
  std::string temp = temp_stem(path) + std::to_string(::getpid());
  if (n > 0) temp += "-" + std::to_string(n);
  return temp;
}

/// Where the store at `path` really is: a symbolic link is followed to its
/// target, link after link, so that a flush replaces the target and the link
/// stays. A loop ends after a bound; the link reached then is left alone.
std::string link_target(const std::string& path) {
  std::string target, error;
  follow_links(path, target, error);
  return target;
}

/// What is at one of the store's names, its symbolic links not followed.
struct Found {
  enum Kind { nothing, file, other } kind = nothing;
  mode_t type = 0;        // the S_IFMT bits
  mode_t mode = 0;        // a file's permission bits
  const char* what = "";  // what an `other` is, for a log line ("a folder", ...)
  /// A file whose owner took the write bit off: read, but never written (for root too).
  bool read_only() const { return kind == file && (mode & S_IWUSR) == 0; }
};

/// A name that cannot be looked at (no such file, no such folder on the way)
/// is `nothing`: opening it then fails and says why.
Found look_at(const std::string& path) {
  struct stat st {};
  Found found;
  if (::lstat(path.c_str(), &st) != 0) return found;
  found.type = st.st_mode & S_IFMT;
  if (S_ISREG(st.st_mode)) {
    found.kind = Found::file;
    found.mode = st.st_mode & 0777;
  } else {
    found.kind = Found::other;
    found.what = what_is(st.st_mode);
  }
  return found;
}

/// The store file and its last good copy: what leaving one alone means.
enum class Name { store, copy };

/// True when the store must leave what is at `name` as it is: something that
/// is not a regular file, or a file its owner made read-only. The first time
/// this run, one log line says what it is and what follows, and `left_alone`
/// remembers the name: every later flush then leaves it alone without a word,
/// whatever is there by then.
bool hands_off(std::set<std::string>& left_alone, const std::string& name, const Found& found, Name role) {
  if (left_alone.contains(name)) return true;
  const bool store = role == Name::store;
  if (found.kind == Found::other) {
    // The store's name is where its links lead: a link there is one that leads back.
    const char* what = store && S_ISLNK(found.type) ? "a loop of symbolic links" : found.what;
    log("settings store: \"%s\" is %s, not a regular file: it is left as it is, and %s", name.c_str(), what,
        store ? "progress is kept in memory, not saved there" : "no last good copy is kept there");
  } else if (found.read_only()) {
    log("settings store: \"%s\" is read-only (mode %04o): %s", name.c_str(), static_cast<unsigned>(found.mode),
        store ? "it is read but never written, and progress is kept in memory"
              : "it is left as it is, and the last good copy is not updated");
  } else {
    return false;
  }
  left_alone.insert(name);
  return true;
}

/// The store file or its copy, read unless it is what the store leaves alone.
struct OwnRead {
  FileRead read;
  bool kept = false;   // left alone (see hands_off): its damage is never set aside
  bool other = false;  // no regular file: not even opened (`read` then says `failed`)
};

/// Something that is not a regular file is neither opened nor moved; a
/// read-only file is read, but never moved or written.
OwnRead read_own(std::set<std::string>& left_alone, const std::string& name, Name role) {
  OwnRead own;
  const Found found = look_at(name);
  own.kept = hands_off(left_alone, name, found, role);
  own.other = found.kind == Found::other;
  if (own.other) {
    own.read.status = FileRead::failed;
  } else {
    own.read = read_file(name);
  }
  return own;
}

/// CRC-32 of the entries: for each, in key order, its stored form ("int:N" or
/// "bool:B"), a NUL, its key, a NUL.
uint32_t checksum(const Values& values) {
  uint32_t crc = 0xffffffffu;
  for (const auto& [key, stored] : values) {
    crc = crc32_update(crc, stored);
    crc = crc32_update(crc, std::string_view("\0", 1));
    crc = crc32_update(crc, key);
    crc = crc32_update(crc, std::string_view("\0", 1));
  }
  return crc ^ 0xffffffffu;
}

std::string checksum_text(uint32_t crc) { return format("%08x", crc); }

/// Eight lowercase hex digits, as checksum_text() writes them.
bool is_checksum_text(const char* text) {
  size_t n = 0;
  for (; text[n]; ++n) {
    if (n == 8 || !std::strchr("0123456789abcdef", text[n])) return false;
  }
  return n == 8;
}

bool is_blank(const char* text) {
  for (; *text; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  }
  return true;
}

/// Fills `out` from a store file; returns what is wrong with it, or "" when it
/// is sound. `unchecked` tells whether it was a version 1 file without a checksum.
std::string parse_store(const std::string& data, Values& out, bool* unchecked = nullptr) {
  if (data.empty()) return "the file is empty";
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    return format("not well-formed XML: %s at byte %lld", parsed.description(), static_cast<long long>(parsed.offset));
  }
  pugi::xml_node root;
  for (pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_element) {
      if (root) return "more than one root element";
      root = n;
    } else if (n.type() == pugi::node_pcdata && !is_blank(n.value())) {
      return "text outside the root element";
    }
  }
  if (!root) return "no root element";
  if (std::strcmp(root.name(), "settings") != 0) {
    return format("root element is <%s>, expected <settings>", root.name());
  }
  // A version and a checksum, each once and well-formed, and nothing else:
  // damage there must never switch the check off.
  pugi::xml_attribute version, crc;
  for (const pugi::xml_attribute a : root.attributes()) {
    const bool is_version = std::strcmp(a.name(), "version") == 0;
    if (!is_version && std::strcmp(a.name(), "crc32") != 0) {
      return format("<settings> has an unknown attribute \"%s\"", a.name());
    }
    pugi::xml_attribute& slot = is_version ? version : crc;
    if (slot) return format("<settings> has \"%s\" twice", a.name());
    slot = a;
  }
  if (!version) return "<settings> has no version";
  if (!parse_count(version.value())) return format("malformed version \"%s\"", version.value());
  const bool before_checksum = std::strcmp(version.value(), kVersionWithoutChecksum) == 0;
  if (!before_checksum && std::strcmp(version.value(), kVersion) != 0) {
    return format("unsupported version \"%s\"", version.value());
  }
  if (crc && !is_checksum_text(crc.value())) return format("malformed checksum \"%s\"", crc.value());
  // Only a file written before the checksum goes without one.
  if (!crc && !before_checksum) return "<settings> has no checksum";
  Values values;
  for (pugi::xml_node n : root.children()) {
    if (n.type() == pugi::node_pcdata) {
      if (is_blank(n.value())) continue;
      return "text inside <settings>";
    }
    if (n.type() != pugi::node_element) continue;
    const bool is_int = std::strcmp(n.name(), "int") == 0;
    if (!is_int && std::strcmp(n.name(), "bool") != 0) {
      return format("unknown entry <%s>", n.name());
    }
    const pugi::xml_attribute key = n.attribute("key");
    const pugi::xml_attribute value = n.attribute("value");
    if (!key) return format("<%s> entry without a key", n.name());
    if (!value) return format("<%s> entry \"%s\" without a value", n.name(), key.value());
    const std::string text = value.value();
    std::string stored;
    if (is_int) {
      const std::optional<int> number = parse_int(text);
      if (!number) return format("bad value \"%s\" for int \"%s\"", text.c_str(), key.value());
      stored = kIntPrefix + std::to_string(*number);
    } else {
      if (text != "true" && text != "false") {
        return format("bad value \"%s\" for bool \"%s\"", text.c_str(), key.value());
      }
      stored = kBoolPrefix + text;
    }
    if (!values.emplace(key.value(), std::move(stored)).second) {
      return format("key \"%s\" appears twice", key.value());
    }
  }
  if (crc) {
    const std::string expected = checksum_text(checksum(values));
    if (expected != crc.value()) {
      return format("checksum mismatch: the file says %s, its content gives %s", crc.value(), expected.c_str());
    }
  }
  out = std::move(values);
  if (unchecked) *unchecked = !crc;
  return {};
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string serialize(const Values& values) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version").set_value("1.0");
  decl.append_attribute("encoding").set_value("UTF-8");
  pugi::xml_node root = doc.append_child("settings");
  root.append_attribute("version").set_value(kVersion);
  root.append_attribute("crc32").set_value(checksum_text(checksum(values)).c_str());
  for (const auto& [key, stored] : values) {
    const bool is_int = starts_with(stored, kIntPrefix);
    const size_t colon = stored.find(':');
    pugi::xml_node entry = root.append_child(is_int ? "int" : "bool");
    entry.append_attribute("key").set_value(key.c_str());
    entry.append_attribute("value").set_value(stored.c_str() + colon + 1);
  }
  StringWriter writer;
  doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  return std::move(writer.out);
}

/// Makes a rename or unlink in `folder` durable; false with the errno text in `error`.
bool sync_folder(const std::string& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno_text(errno);
    return false;
  }
  bool ok = true;
  // Some file systems cannot sync a folder (EINVAL); nothing more can be done there.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    error = errno_text(errno);
    ok = false;
  }
  ::close(fd);
  return ok;
}

/// What follows the stem in the name of every "<stem>..." in the stem's folder.
std::vector<std::string> names_after(const std::string& stem) {
  std::vector<std::string> rests;
  const std::string prefix = name_of(stem);
  DIR* dir = ::opendir(folder_of(stem).c_str());
  if (!dir) return rests;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (starts_with(name, prefix.c_str())) rests.push_back(name.substr(prefix.size()));
  }
  ::closedir(dir);
  return rests;
}

/// The N of every "<stem>N" in the stem's folder, lowest first; N as
/// parse_count() takes it, so that "<stem>" + to_string(N) names the file.
std::vector<int> numbers_after(const std::string& stem) {
  std::vector<int> numbers;
  for (const std::string& rest : names_after(stem)) {
    if (const std::optional<int> n = parse_count(rest)) numbers.push_back(*n);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

/// The N of every damaged copy "<stem>N", lowest first. Only regular files
/// are copies the store made: anything else under such a name is not the
/// store's, and is neither counted, moved nor removed.
std::vector<int> copy_numbers(const std::string& stem) {
  std::vector<int> numbers = numbers_after(stem);
  std::erase_if(numbers, [&](int n) { return look_at(stem + std::to_string(n)).kind != Found::file; });
  return numbers;
}

/// Removes all but the newest SettingsStore::kept_damaged copies of `file`
/// (the highest numbers).
void prune_aside(const std::string& file) {
  const std::string stem = aside_stem(file);
  const std::vector<int> numbers = copy_numbers(stem);
  for (size_t i = 0; i + SettingsStore::kept_damaged < numbers.size(); ++i) {
    ::unlink((stem + std::to_string(numbers[i])).c_str());
  }
}

enum class Move { done, taken, failed };

/// Renames the regular file `from` to `to` unless something is at `to` already
/// (taken). Anything else at `from` stays where it is (failed).
Move move_unless_taken(const std::string& from, const std::string& to, std::string& error) {
  if (const Found found = look_at(from); found.kind == Found::other) {
    error = std::string("it is ") + found.what + ", not a regular file, and stays where it is";
    return Move::failed;
  }
  // link() fails on an existing name, where rename() would silently replace it.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return Move::done;
    error = "unlink: " + errno_text(errno);
    ::unlink(to.c_str());
    return Move::failed;
  }
  if (errno == EEXIST) return Move::taken;
  if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP && errno != ENOSYS) {
    error = errno_text(errno);
    return Move::failed;
  }
  // No hard links for this file (a folder, or a file system without them).
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return Move::taken;
  if (::rename(from.c_str(), to.c_str()) == 0) return Move::done;
  error = errno_text(errno);
  return Move::failed;
}

/// Frees numbers when none is left above the newest damaged copy of `file`:
/// the copies are numbered 1, 2, ... again, in the order they had (the
/// oldest then go as ever when the new one is in).
void renumber_aside(const std::string& file) {
  const std::string stem = aside_stem(file);
  // Whatever else carries such a name keeps it, and its number stays taken.
  const std::vector<int> all = numbers_after(stem);
  const std::vector<int> copies = copy_numbers(stem);
  long long next = 1;
  for (const int n : all) {
    if (!std::binary_search(copies.begin(), copies.end(), n)) {
      next = n + 1LL;
      continue;
    }
    std::string ignored;
    // Only lower numbers are free below a copy, so each one moves down.
    if (n != next && move_unless_taken(stem + std::to_string(n), stem + std::to_string(next), ignored) != Move::done) {
      return;
    }
    ++next;
  }
}

/// Moves `file` to "<file>.damaged-N", N one above the highest in use, without
/// ever replacing an existing file; the new name, or nothing with the reason in `error`.
std::optional<std::string> keep_aside(const std::string& file, std::string& error) {
  // Tried names are bounded: another game may take some meanwhile.
  constexpr long long tries = 1000;
  const std::string stem = aside_stem(file);
  for (int round = 0; round < 2; ++round) {
    if (round == 1) renumber_aside(file);
    // Above the newest copy; a name something else holds is skipped.
    const std::vector<int> used = copy_numbers(stem);
    const long long first = used.empty() ? 1 : used.back() + 1LL;
    for (long long n = first; n <= INT_MAX && n < first + tries; ++n) {
      const std::string aside = stem + std::to_string(n);
      const Move moved = move_unless_taken(file, aside, error);
      if (moved == Move::failed) return std::nullopt;
      if (moved == Move::taken) continue;
      std::string ignored;
      sync_folder(folder_of(file), ignored);
      prune_aside(file);
      return aside;
    }
  }
  error = "no free name";
  return std::nullopt;
}

/// Logs the problem and moves the file aside; `pending` stays set when it could not be moved.
/// A file the store leaves alone (`left_alone`) is only logged.
void set_aside(const std::string& file, const std::string& problem, bool left_alone, bool& pending) {
  if (left_alone) {
    log("settings store: \"%s\" %s; it is left as it is", file.c_str(), problem.c_str());
    return;
  }
  std::string error;
  if (const auto aside = keep_aside(file, error)) {
    log("settings store: \"%s\" %s; kept aside as \"%s\"", file.c_str(), problem.c_str(), aside->c_str());
    pending = false;
  } else {
    log("settings store: \"%s\" %s; could not keep it aside (%s), it will not be overwritten", file.c_str(),
        problem.c_str(), error.c_str());
    pending = true;
  }
}

/// Temporary files of flushes that were killed: ours from an earlier failure, or
/// those of processes that no longer run. Only regular files: whatever else
/// carries such a name is not the store's.
void remove_stale_temps(const std::string& path) {
  const std::string stem = temp_stem(path);
  for (const std::string& rest : names_after(stem)) {
    const size_t dash = rest.find('-');
    const std::optional<int> pid = parse_count(rest.substr(0, dash));
    if (!pid || (dash != std::string::npos && !parse_count(rest.substr(dash + 1)))) continue;
    if (*pid != ::getpid() && (::kill(*pid, 0) == 0 || errno != ESRCH)) continue;
    const std::string temp = stem + rest;
    if (look_at(temp).kind == Found::file) ::unlink(temp.c_str());
  }
}

/// Creates this flush's temporary file beside `store`, at the first of its
/// names that holds no more than a regular file (the leftover of a killed
/// flush of this process id, which goes). Something else at a name stays
/// there: it is logged once and the next name is tried. Made private (0600)
/// when `private_file`, else with the usual mode (0666 less the umask).
RegularFile create_temp(const std::string& target, const std::string& store, bool private_file,
                        std::set<std::string>& left_alone, std::string& temp) {
  for (int n = 0; n < kTempNames; ++n) {
    temp = temp_path(store, n);
    if (left_alone.contains(temp)) continue;
    const Found found = look_at(temp);
    if (found.kind == Found::other) {
      log("settings store: \"%s\" is %s, not a regular file: it is left as it is, and the save uses another name",
          temp.c_str(), found.what);
      left_alone.insert(temp);
      continue;
    }
    if (found.kind == Found::file) ::unlink(temp.c_str());
    RegularFile file = open_regular_file(temp, O_WRONLY | O_CREAT | O_EXCL, private_file ? 0600 : 0666);
    // Whatever is at the name now is not this flush's own: it stays.
    if (file.status() != RegularFile::ok) {
      log("settings store: cannot write \"%s\" (open \"%s\": %s)", target.c_str(), temp.c_str(), file.error().c_str());
    }
    return file;
  }
  log("settings store: cannot write \"%s\" (none of its temporary names is free)", target.c_str());
  return RegularFile();
}

/// Replaces `target` (the store, or its copy: `role`) by a file holding
/// `data`: temporary file beside `store`, fsync, rename. The new file gets the
/// permission bits of `like` where that is a file, else the usual mode of a
/// new file. The folder still needs a sync afterwards. False (and logged) on
/// failure, or where `target` turns out to be what the store leaves alone.
bool replace_file(const std::string& target, Name role, const std::string& store, const std::string& data,
                  const Found& like, std::set<std::string>& left_alone) {
  std::string temp;
  RegularFile file = create_temp(target, store, like.kind == Found::file, left_alone, temp);
  if (file.status() != RegularFile::ok) return false;
  const auto fail = [&](const char* step, const std::string& why) {
    log("settings store: cannot write \"%s\" (%s \"%s\": %s)", target.c_str(), step, temp.c_str(), why.c_str());
    ::unlink(temp.c_str());
    return false;
  };
  // Made private first, so that the content is never open to more than the
  // old file was. A file system that keeps no modes refuses the change; the
  // file is then as it was made.
  if (like.kind == Found::file) ::fchmod(file.fd(), like.mode);
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(file.fd(), data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("write", errno_text(n == 0 ? EIO : errno));
    done += static_cast<size_t>(n);
  }
  if (::fsync(file.fd()) != 0) return fail("fsync", errno_text(errno));
  if (::close(file.release()) != 0) return fail("close", errno_text(errno));
  // Looked at once more just before it is replaced: a flush may have waited for the lock.
  if (hands_off(left_alone, target, look_at(target), role)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename", errno_text(errno));
  return true;
}

/// False when the key cannot be stored.
bool store_value(Values& values, StoreObserver* observer, const std::string& key, const char* prefix,
                 const std::string& text) {
  if (key.find('\0') != std::string::npos) {
    // The file cannot hold it; written, it would come back as another key.
    log("settings store: a key holding a NUL character is not stored");
    return false;
  }
  values[key] = prefix + text;
  if (observer) observer->on_set(key, text);
  return true;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
  static SettingsStore store;
  return store;
}

std::string SettingsStore::default_path() {
  if (const char* store = std::getenv("DETECTIVE_STORE"); store && *store) return store;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::string(xdg) + "/detective/settings.xml";
  }
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    home = ".";
  }
  return home + "/.local/share/detective/settings.xml";
}

void SettingsStore::open(const std::string& path) {
  // A file-size limit must fail a write with EFBIG, which the flush logs and
  // survives, rather than kill the game. A handler someone installed stays.
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
  path_ = path;
  file_ = link_target(path_);
  open_ = true;
  changed_.clear();
  main_aside_pending_ = false;
  backup_aside_pending_ = false;
  rewrite_pending_ = false;
  left_alone_.clear();
  remove_stale_temps(file_);
  values_ = read_stored(true);
}

void SettingsStore::close() {
  path_.clear();
  file_.clear();
  open_ = false;
  values_.clear();
  changed_.clear();
  main_aside_pending_ = false;
  backup_aside_pending_ = false;
  rewrite_pending_ = false;
  left_alone_.clear();
}

void SettingsStore::ensure_open() {
  if (!open_) open(default_path());
}

std::map<std::string, std::string> SettingsStore::read_stored(bool at_open) {
  Values values;
  // A file from before the checksum loads unchecked once: the next write makes it version 2.
  bool unchecked = false;
  const auto loaded = [&] {
    if (at_open) rewrite_pending_ = unchecked;
    return values;
  };
  const OwnRead at_main = read_own(left_alone_, file_, Name::store);
  const FileRead& main = at_main.read;
  if (at_main.other) {
    // Said already, and left as it is.
  } else if (main.status == FileRead::ok) {
    const std::string problem = parse_store(main.data, values, &unchecked);
    if (problem.empty()) return loaded();
    set_aside(file_, "is damaged (" + problem + ")", at_main.kept, main_aside_pending_);
  } else if (main.status == FileRead::failed) {
    set_aside(file_, "cannot be read (" + main.error + ")", at_main.kept, main_aside_pending_);
  }

  // At a flush the missing or damaged file is only a source to merge from:
  // what this run holds is written anyway, so there is no start to report.
  const std::string backup = backup_path(file_);
  const OwnRead at_copy = read_own(left_alone_, backup, Name::copy);
  const FileRead& copy = at_copy.read;
  if (copy.status == FileRead::missing) {
    // A first run has neither file: nothing to say.
    if (at_open && main.status != FileRead::missing) {
      log("settings store: no last good copy \"%s\"; starting empty", backup.c_str());
    }
    return values;
  }
  std::string problem;
  if (at_copy.other) {
    // Said already, and left as it is.
  } else if (copy.status == FileRead::ok) {
    problem = parse_store(copy.data, values, &unchecked);
    if (problem.empty()) {
      if (at_open) {
        log("settings store: %sstarting from the last good copy \"%s\" (%zu entries)",
            main.status == FileRead::missing ? ("\"" + file_ + "\" is missing; ").c_str() : "", backup.c_str(),
            values.size());
      }
      return loaded();
    }
    set_aside(backup, "is damaged (" + problem + ")", at_copy.kept, backup_aside_pending_);
  } else {
    set_aside(backup, "cannot be read (" + copy.error + ")", at_copy.kept, backup_aside_pending_);
  }
  if (at_open) log("settings store: no usable copy of \"%s\"; starting empty", file_.c_str());
  return values;
}

namespace {

/// An advisory lock on "<store>.lock", held while it lives. A lock that
/// cannot be taken (no lock file, something other than a regular file there,
/// a file system without locks) is logged: the flush then writes what this
/// game holds, as a single game would, without taking in another's.
class StoreLock {
 public:
  /// Something other than a regular file at the lock's name (a link too) is
  /// not even opened: it is logged once, and `left_alone` keeps the later
  /// flushes of this run from trying again.
  StoreLock(const std::string& path, std::set<std::string>& left_alone) {
    const std::string name = lock_path(path);
    if (left_alone.contains(name)) return;
    std::string error;
    if (const Found found = look_at(name); found.kind == Found::other) {
      // As open_regular_file() says it.
      error = S_ISDIR(found.type) ? "it is a folder" : "not a regular file";
      left_alone.insert(name);
    } else {
      file_ = open_regular_file(name, O_RDONLY | O_CREAT);
      error = file_.error();
    }
    if (file_.status() == RegularFile::ok) {
      int locked = -1;
      while ((locked = ::flock(file_.fd(), LOCK_EX)) != 0 && errno == EINTR) {
      }
      held_ = locked == 0;
      if (!held_) error = errno_text(errno);
    }
    if (!held_) {
      log("settings store: cannot lock \"%s\" (%s); saving without taking in what another game saved", name.c_str(),
          error.c_str());
    }
  }
  /// False when this flush writes without the lock.
  bool held() const { return held_; }

 private:
  RegularFile file_;  // closing it releases the lock
  bool held_ = false;
};

}  // namespace

bool SettingsStore::write_to_disk() {
  // The link may lead elsewhere by now.
  file_ = link_target(path_);
  // Where the store leaves its file alone, nothing is written, moved or
  // created for it: what this run holds stays in memory.
  if (hands_off(left_alone_, file_, look_at(file_), Name::store)) return false;
  const std::string backup = backup_path(file_);
  // A copy that could not be moved aside, and that has become what the store
  // leaves alone, is no longer in the way.
  if (backup_aside_pending_ && hands_off(left_alone_, backup, look_at(backup), Name::copy)) {
    backup_aside_pending_ = false;
  }
  // A damaged file that could not be moved aside must not be overwritten.
  const auto clear_pending = [](const std::string& file, bool& pending) {
    if (!pending) return true;
    std::string error;
    const auto aside = keep_aside(file, error);
    if (!aside) {
      log("settings store: cannot write \"%s\": the damaged file there could not be kept aside (%s)", file.c_str(),
          error.c_str());
      return false;
    }
    log("settings store: damaged \"%s\" kept aside as \"%s\"", file.c_str(), aside->c_str());
    pending = false;
    return true;
  };
  if (!clear_pending(file_, main_aside_pending_) || !clear_pending(backup, backup_aside_pending_)) {
    return false;
  }

  const std::string folder = folder_of(file_);
  std::error_code ec;
  if (std::filesystem::create_directories(folder, ec)) {
    std::string ignored;
    sync_folder(folder_of(folder), ignored);
  } else if (ec) {
    log("settings store: cannot write \"%s\" (create folder \"%s\": %s)", file_.c_str(), folder.c_str(),
        ec.message().c_str());
    return false;
  }

  // Another game on the same store may have flushed since this one read it:
  // under the lock, its file is read again and taken in, but for the keys this
  // run set since its last flush. What only this run holds stays (a file that
  // vanished loses nothing). Without the lock the files are still read, so
  // that damage is kept aside, but nothing is taken in.
  const StoreLock lock(file_, left_alone_);
  const Values on_disk = read_stored(false);
  if (left_alone_.contains(file_)) return false;  // found so by the read
  if (main_aside_pending_ || backup_aside_pending_) {
    log("settings store: cannot write \"%s\": a damaged file is in the way", file_.c_str());
    return false;
  }
  if (lock.held()) {
    for (const auto& [key, stored] : on_disk) {
      if (!changed_.contains(key)) values_[key] = stored;
    }
  }

  // The new files carry the store's permission bits; a new store has the usual ones.
  const Found at_main = look_at(file_);
  const std::string data = serialize(values_);
  if (!replace_file(file_, Name::store, file_, data, at_main, left_alone_)) return false;
  // The store itself is safe now; a failed copy only leaves the previous copy in place.
  if (!hands_off(left_alone_, backup, look_at(backup), Name::copy) &&
      !replace_file(backup, Name::copy, file_, data, at_main, left_alone_) && !left_alone_.contains(backup)) {
    log("settings store: the last good copy \"%s\" was not updated", backup.c_str());
  }
  std::string error;
  if (!sync_folder(folder, error)) {
    log("settings store: cannot write \"%s\" (fsync folder \"%s\": %s)", file_.c_str(), folder.c_str(), error.c_str());
    return false;
  }
  changed_.clear();
  rewrite_pending_ = false;
  return true;
}

int SettingsStore::get_int(const std::string& key) {
  ensure_open();
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (starts_with(it->second, kBoolPrefix)) return it->second == "bool:true" ? 1 : 0;
  return parse_int(it->second.substr(sizeof kIntPrefix - 1)).value_or(0);
}

bool SettingsStore::get_bool(const std::string& key) {
  ensure_open();
  const auto it = values_.find(key);
  if (it == values_.end()) return false;
  if (starts_with(it->second, kIntPrefix)) return it->second != "int:0";
  return it->second == "bool:true";
}

void SettingsStore::set_int(const std::string& key, int value) {
  ensure_open();
  if (store_value(values_, observer_, key, kIntPrefix, std::to_string(value))) changed_.insert(key);
}

void SettingsStore::set_bool(const std::string& key, bool value) {
  ensure_open();
  if (store_value(values_, observer_, key, kBoolPrefix, value ? "true" : "false")) changed_.insert(key);
}

bool SettingsStore::flush() {
  ensure_open();
  const bool ok = write_to_disk();
  if (observer_) observer_->on_flush(ok);
  return ok;
}

bool SettingsStore::write_pending() {
  if (!open_ || (changed_.empty() && !rewrite_pending_)) return true;
  return flush();
}

bool parse_store_text(std::string_view data, std::map<std::string, std::string>& out) {
  return parse_store(std::string(data), out).empty();
}

}  // namespace eng
