/*
 * Runs the settings store against real files and checks what reaches the disk, what the getters
 * return and what is logged. The usual path is to open a store on a file in a scratch folder, set
 * values, flush, then open a second store on the same file, so that the answers come from the disk
 * and not from memory. StoreTest supplies the folder and collects the log lines; helpers plant
 * damage, links, devices or write faults between those steps. Table rows feed the parameterised
 * tests and carry the case name. Steps that could block, be killed or lower a limit for good run
 * in child processes, and changes to the environment, umask, limits and log sink are undone before
 * the next test.
 */
#include "engine/core/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "in_child.h"
#include "param_names.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary, so the comparison is byte for byte. A file that cannot be opened yields "", the
// same as an empty one; a test that must tell the two apart has to ask the file system as well.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// Truncates and rewrites in place, unlike a flush of the store: an existing file keeps its inode
// and permission bits, and neither the copy beside it nor a checksum is brought up to date. That
// is how the tests plant damage behind the store's back.
void write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Looks at the folder itself and not at its subfolders. The error_code overload makes a missing
// folder an empty listing, so the answer there is false instead of an exception.
bool has_temp_file(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  }
  return false;
}

// Flattens both callbacks into one list of strings, so a test can compare the order of sets and
// flushes with a single vector. One recorder may serve several stores; their events then
// interleave in call order.
struct Recorder : eng::StoreObserver {
  std::vector<std::string> events;
  void on_set(const std::string& key, const std::string& value) override {
    events.push_back("set " + key + " " + value);
  }
  void on_flush(bool ok) override { events.push_back(ok ? "flush ok" : "flush failed"); }
};

/// Makes a folder unwritable, for root too (the immutable flag). ok() is false
/// where this machine allows neither.
class ReadOnlyFolder {
 public:
  // The mode bits do not stop root from writing, so clearing them would make a root run pass
  // writes that should fail. For root the immutable flag is used instead; for other users 0555 is
  // enough, provided they own the folder.
  explicit ReadOnlyFolder(std::string dir) : dir_(std::move(dir)) {
    if (::geteuid() != 0) {
      by_mode_ = true;
      ok_ = ::chmod(dir_.c_str(), 0555) == 0;
      return;
    }
    ok_ = set_immutable(true);
  }
  ~ReadOnlyFolder() { release(); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool ok() const { return ok_; }
  // Clearing ok_ makes a second call do nothing, so a test may release early and the destructor
  // still runs harmlessly. The folder must be writable again before the scratch folder is removed.
  // The mode comes back as 0755 whatever it was before.
  void release() {
    if (!ok_) return;
    if (by_mode_) {
      ::chmod(dir_.c_str(), 0755);
    } else {
      set_immutable(false);
    }
    ok_ = false;
  }

 private:
  // Turns the flag on or off through the inode flags of the open folder. It reports false when the
  // folder cannot be opened, the file system has no such flags or the process lacks the privilege;
  // ok() then tells the test to skip.
  bool set_immutable(bool on) {
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = false;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      // Only the one bit changes: the flags read just before are written back with the rest as
      // they were, because the set call replaces the whole word.
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }
  std::string dir_;
  bool by_mode_ = false;
  bool ok_ = false;
};

// Each test gets a new fixture object, hence its own folder and an empty log list. That is why
// tests can expect the first damaged file to be numbered 1 and a log line to occur exactly once.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_ + "/settings.xml";
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed. Lines arrive as views and are copied into strings, since the text may not outlive
    // the call.
    eng::set_log_sink([this](std::string_view line) { logs_.emplace_back(line); });
  }
  void TearDown() override {
    // Installs an empty sink in place of the one that captured this fixture; a line logged after
    // the test would otherwise be appended to a destroyed vector.
    eng::set_log_sink({});
  }

  /// Number of log lines holding every one of `parts`.
  size_t logged(std::initializer_list<std::string> parts) const {
    // Counts lines, not matches: the parts may stand in any order, but all on the same line.
    // Comparing the result with 1 therefore proves both that the message was given and that it was
    // not repeated. A part that is found on an unrelated line raises the count, so file names are
    // passed with their quotes where one name is the beginning of another.
    return static_cast<size_t>(std::count_if(logs_.begin(), logs_.end(), [&](const std::string& line) {
      return std::all_of(parts.begin(), parts.end(),
                         [&](const std::string& p) { return line.find(p) != std::string::npos; });
    }));
  }
  std::string all_logs() const {
    std::string out;
    for (const auto& line : logs_) out += line + "\n";
    return out;
  }

  /// A sound store file (and its copy) with known content, written by the store.
  void write_good() {
    eng::SettingsStore store;
    store.open(file_);
    store.set_int("level_1_1", 1);
    store.set_int("level_2_3", 1);
    store.set_bool("IsLaunchFirst", true);
    // One flush leaves both the file and its ".bak", and tests rely on the copy being there. A
    // failing ASSERT ends just this helper and not the calling test, which goes on with whatever
    // is on disk.
    ASSERT_TRUE(store.flush());
  }
  // Checks the three entries of write_good() and nothing else, so it also holds for a store that
  // has gained further keys since.
  static void expect_good(eng::SettingsStore& store) {
    EXPECT_EQ(store.get_int("level_1_1"), 1);
    EXPECT_EQ(store.get_int("level_2_3"), 1);
    EXPECT_TRUE(store.get_bool("IsLaunchFirst"));
  }

  // Must stay ahead of dir_, which is initialised from it. Members are destroyed in reverse order,
  // so the folder outlives everything declared below it.
  test_support::ScratchDir scratch_{"settings-store"};
  const std::string dir_ = scratch_.path().string();
  std::string file_;
  std::vector<std::string> logs_;
};

// --- Values ------------------------------------------------------------------

TEST_F(StoreTest, ValuesSurviveFlushAndReopen) {
  {
    // The inner scope destroys this store before the next one opens the file, so the values
    // checked below can have come only from the disk. INT_MAX and INT_MIN cover both ends of the
    // range, and zero and false are stored although they equal what a missing key returns.
    eng::SettingsStore store;
    store.open(file_);
    store.set_int("level_1_1", 1);
    store.set_int("negative", -42);
    store.set_int("max", INT_MAX);
    store.set_int("min", INT_MIN);
    store.set_int("zero", 0);
    store.set_bool("IsLaunchFirst", true);
    store.set_bool("off", false);
    ASSERT_TRUE(store.flush());
  }
  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(store.get_int("level_1_1"), 1);
  EXPECT_EQ(store.get_int("negative"), -42);
  EXPECT_EQ(store.get_int("max"), INT_MAX);
  EXPECT_EQ(store.get_int("min"), INT_MIN);
  EXPECT_EQ(store.get_int("zero"), 0);
  EXPECT_TRUE(store.get_bool("IsLaunchFirst"));
  EXPECT_FALSE(store.get_bool("off"));
  EXPECT_TRUE(logs_.empty()) << all_logs();
}

TEST_F(StoreTest, MissingFileGivesAnEmptyStoreQuietlyAndCreatesNothing) {
  eng::SettingsStore store;
  // Neither parent folder exists. Opening must accept that and create nothing, not even the
  // folders; the first flush creates them on the way to the file.
  store.open(fs::path(dir_) / "not" / "yet" / "settings.xml");
  EXPECT_TRUE(store.is_open());
  EXPECT_EQ(store.get_int("level_1_1"), 0);
  EXPECT_FALSE(store.get_bool("IsLaunchFirst"));
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(logs_.empty()) << all_logs();

  store.set_int("level_1_1", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(fs::is_regular_file(fs::path(dir_) / "not" / "yet" / "settings.xml"));
  // Keys that were never set read as 0 and false, also once the store has content. The getters
  // give no sign of whether a key exists.
  EXPECT_EQ(store.get_int("level_9_9"), 0);
  EXPECT_FALSE(store.get_bool("level_9_9"));
  EXPECT_FALSE(has_temp_file(dir_ + "/not/yet"));
}

TEST_F(StoreTest, OverwritingKeepsOnlyTheLastValue) {
  {
    eng::SettingsStore store;
    store.open(file_);
    // This value reaches the disk with the first flush, so the next flush has to replace an entry
    // that the file already holds and must not add a second one.
    store.set_int("a", 1);
    ASSERT_TRUE(store.flush());
    store.set_int("a", 5);
    store.set_bool("b", true);
    store.set_bool("b", false);
    store.set_int("c", 3);
    store.set_bool("c", true);  // a key changes type with its last setter
    ASSERT_TRUE(store.flush());
  }
  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(store.get_int("a"), 5);
  EXPECT_FALSE(store.get_bool("b"));
  EXPECT_TRUE(store.get_bool("c"));
  // An integer read of a key last set as a bool gives 1 for true. The 3 set before it is gone, so
  // the key has one entry with one type.
  EXPECT_EQ(store.get_int("c"), 1);
  const std::string text = read_text(file_);
  // The first and the last occurrence are at the same place only when the key stands in the file
  // once.
  EXPECT_EQ(text.find("key=\"a\""), text.rfind("key=\"a\"")) << text;
}

// Compares the bytes after every round, so a copy that trailed one flush behind would fail: in
// round 2 it would still hold 1 where the file holds 2.
TEST_F(StoreTest, CopyMatchesTheFileAfterEveryFlush) {
  eng::SettingsStore store;
  store.open(file_);
  for (int i = 1; i <= 3; ++i) {
    store.set_int("round", i);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(read_text(file_ + ".bak"), read_text(file_));
  }
  EXPECT_FALSE(has_temp_file(dir_));
}

TEST_F(StoreTest, KeyWithNulIsRefusedAndTheFileStaysSound) {
  eng::SettingsStore store;
  store.open(file_);
  // The explicit length of 3 keeps the NUL and the character after it. Built from the bare literal
  // the key would be "a", which the next line sets for real, and nothing would be refused.
  store.set_int(std::string("a\0b", 3), 7);
  store.set_int("a", 1);
  EXPECT_EQ(logged({"NUL"}), 1u) << all_logs();
  EXPECT_EQ(store.get_int(std::string("a\0b", 3)), 0);
  ASSERT_TRUE(store.flush());
  // Drops the refusal logged above, so that the check at the end sees only what reopening the file
  // has to say.
  logs_.clear();
  eng::SettingsStore again;
  again.open(file_);
  EXPECT_EQ(again.get_int("a"), 1);
  EXPECT_TRUE(logs_.empty()) << all_logs();
}

struct OddKey {
  const char* name;
  std::string key;
};

// GoogleTest finds this overload by the type of its argument and uses it to print a parameter in
// failure messages; without it the struct would appear as raw bytes. The same holds for the other
// overloads here.
void PrintTo(const OddKey& c, std::ostream* os) { *os << c.name; }

class OddKeyTest : public StoreTest, public ::testing::WithParamInterface<OddKey> {};

// Saves each awkward key, then reads the file twice: once with an XML parser that knows nothing of
// the store, which proves that the file is well-formed, and once with the store, which proves that
// the key comes back unchanged.
TEST_P(OddKeyTest, KeyRoundTripsAsAnAttributeValue) {
  const std::string key = GetParam().key;
  {
    eng::SettingsStore store;
    store.open(file_);
    store.set_int(key, 7);
    // The suffix gives a second key that differs from the first for every parameter, the empty one
    // included, and puts further text behind the awkward characters.
    store.set_bool(key + "#flag", true);
    store.set_int("plain", 3);
    ASSERT_TRUE(store.flush());
  }
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file_.c_str())) << read_text(file_);
  const pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "settings");
  // A key that was not escaped could close its attribute and open an element of its own, as the
  // one with markup would. Every child of the root therefore has to be one of the two known
  // entries.
  for (const pugi::xml_node entry : root.children()) {
    EXPECT_TRUE(std::strcmp(entry.name(), "int") == 0 || std::strcmp(entry.name(), "bool") == 0) << entry.name();
  }
  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(store.get_int(key), 7);
  EXPECT_TRUE(store.get_bool(key + "#flag"));
  EXPECT_EQ(store.get_int("plain"), 3);
  EXPECT_TRUE(logs_.empty()) << all_logs();
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores. The Unicode literal is split because a hex escape takes in every hex digit that
// follows, and the text goes on with "de".
INSTANTIATE_TEST_SUITE_P(Keys, OddKeyTest,
                         ::testing::Values(OddKey{"Spaces", "with spaces"}, OddKey{"Slashes", "a/b/../c"},
                                           OddKey{"Quotes", "quote\" and 'apostrophe'"},
                                           OddKey{"Markup", "<tag attr=\"x\">&amp;</tag>"},
                                           OddKey{"CdataEnd", "]]>"}, OddKey{"Empty", ""},
                                           OddKey{"Padded", " padded "},
                                           OddKey{"LineBreaks", "tab\tnew\nline\rreturn"},
                                           OddKey{"ControlCharacters", "control\x01\x1f"},
                                           OddKey{"Unicode",
                                                  "\xc3\xbcnic\xc3\xb6"
                                                  "de \xe2\x9c\x93"},
                                           OddKey{"Long", std::string(2000, 'k')}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Observer ------------------------------------------------------------------

TEST_F(StoreTest, ObserverHearsEverySetAndEveryFlush) {
  // Both stores report to the same recorder, so the expected list fixes the order across them.
  // Setting a key to the value it already has is reported again, and booleans arrive as "true" and
  // "false".
  eng::SettingsStore store;
  Recorder recorder;
  store.set_observer(&recorder);
  store.open(file_);
  store.set_int("level_1_1", 1);
  store.set_int("level_1_1", 1);
  store.set_int("n", -3);
  store.set_bool("IsLaunchFirst", true);
  store.set_bool("off", false);
  ASSERT_TRUE(store.flush());

  // A plain file stands where the second store needs a folder, so its flush cannot succeed.
  // Nothing was set on that store, and an explicit flush still tries to write and reports the
  // failure.
  write_text(dir_ + "/plain", "x");
  eng::SettingsStore broken;
  broken.set_observer(&recorder);
  broken.open(dir_ + "/plain/settings.xml");
  EXPECT_FALSE(broken.flush());

  const std::vector<std::string> expected = {
      "set level_1_1 1", "set level_1_1 1", "set n -3",    "set IsLaunchFirst true",
      "set off false",   "flush ok",        "flush failed"};
  EXPECT_EQ(recorder.events, expected);
}

// --- Location ------------------------------------------------------------------

struct PathCase {
  const char* name;
  const char* store;  // nullptr: unset
  const char* xdg;
  const char* home;
  const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// Changes variables that belong to the whole process, so the previous values are saved before each
// case and put back after it. saved_ runs parallel to kNames: the entry at an index belongs to the
// name at the same index.
class DefaultPathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // The value is copied because a later setenv may invalidate the pointer from getenv. The
      // empty optional stands for a variable that was not set, which is different from one set to
      // an empty string.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kNames); ++i) set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // A null value removes the variable, an empty string sets it to empty. The cases need both,
  // since EmptyOverrideIgnored tests the second.
  static void set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  static constexpr const char* kNames[] = {"DETECTIVE_STORE", "XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved_;
};

// All three variables are set or removed for each case, so nothing from the machine's own
// environment can leak into the result.
TEST_P(DefaultPathTest, FollowsTheEnvironment) {
  const PathCase& c = GetParam();
  set("DETECTIVE_STORE", c.store);
  set("XDG_DATA_HOME", c.xdg);
  set("HOME", c.home);
  EXPECT_EQ(eng::SettingsStore::default_path(), c.expected);
}

// The override wins when it is not empty, then comes an absolute XDG_DATA_HOME, then HOME. With
// "data", a relative path, the second step is passed over and HOME "/home/p" gives
// "/home/p/.local/share/detective/settings.xml".
INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultPathTest,
    ::testing::Values(
        PathCase{"OverrideWins", "/run/x/store.xml", "/data", "/home/p", "/run/x/store.xml"},
        PathCase{"EmptyOverrideIgnored", "", "/data", "/home/p", "/data/detective/settings.xml"},
        PathCase{"XdgDataHome", nullptr, "/data", "/home/p", "/data/detective/settings.xml"},
        PathCase{"RelativeXdgIgnored", nullptr, "data", "/home/p", "/home/p/.local/share/detective/settings.xml"},
        PathCase{"HomeFallback", nullptr, nullptr, "/home/p", "/home/p/.local/share/detective/settings.xml"}),
    [](const auto& test) { return std::string(test.param.name); });

// The shared store lives as long as the process and can be opened by any access, so this test
// leaves it closed. Its checks after the variable is set are EXPECTs, not ASSERTs: a failure must
// still reach the end, where the environment is restored.
TEST_F(StoreTest, SharedStoreUsedWithoutOpenOpensTheDefaultPath) {
  const char* old = std::getenv("DETECTIVE_STORE");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  const std::string path = dir_ + "/shared/settings.xml";
  ::setenv("DETECTIVE_STORE", path.c_str(), 1);

  eng::SettingsStore& store = eng::SettingsStore::shared();
  EXPECT_EQ(&store, &eng::SettingsStore::shared());
  // Closes whatever an earlier use in this process may have opened; otherwise the set below would
  // go to that file and not to the path just put into the environment.
  store.close();
  EXPECT_FALSE(store.is_open());
  // Setting a value on a closed store opens it at the default path first. That path is worked out
  // at this moment, so the variable has to be set before.
  store.set_int("level_1_1", 1);
  EXPECT_TRUE(store.is_open());
  EXPECT_EQ(store.path(), path);
  EXPECT_TRUE(store.flush());
  store.close();
  EXPECT_EQ(store.get_int("level_1_1"), 1);  // read back from the file
  // The read above opened the store once more. It is closed while the variable still names the
  // scratch file, so that the shared store does not keep a path into a folder that is about to be
  // removed.
  store.close();

  if (saved) {
    ::setenv("DETECTIVE_STORE", saved->c_str(), 1);
  } else {
    ::unsetenv("DETECTIVE_STORE");
  }
}

TEST_F(StoreTest, LeftoversOfKilledFlushesAreRemovedOnOpen) {
  // A child that exits at once and has been waited for supplies an id that no running process has.
  // The wait matters: until then the id still belongs to a zombie and would count as taken.
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string dead = file_ + ".tmp-" + std::to_string(gone);
  const std::string alive = file_ + ".tmp-1";  // pid 1 always runs
  // What follows ".tmp-" here is no process id, so the name is not one a flush would have made and
  // the file must stay.
  const std::string foreign = file_ + ".tmp-notes";
  for (const auto& f : {dead, alive, foreign}) write_text(f, "<settings");

  eng::SettingsStore store;
  store.open(file_);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_TRUE(fs::exists(foreign));
}

// --- Damaged files ---------------------------------------------------------------

struct DamageCase {
  const char* name;
  std::string content;
  const char* problem;  // in the log line
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Every row pairs the content of a store file with a piece of the log line it must cause. Rows
// that hold NUL bytes need an explicit length, or the string would end at the first one. The
// integer out of range, 99999999999, is made of digits only and fails because it exceeds INT_MAX,
// 2147483647.
const DamageCase kDamage[] = {
    {"TruncatedInsideEntry",
     "<?xml version=\"1.0\"?>\n<settings version=\"1\">\n  <int key=\"level_1_1\" value=\"1\" />\n  <int key=\"lev",
     "not well-formed XML"},
    {"TruncatedBeforeEnd",
     "<?xml version=\"1.0\"?>\n<settings version=\"1\">\n  <int key=\"level_1_1\" value=\"1\" />\n",
     "not well-formed XML"},
    {"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe garbage", 19), "not well-formed XML"},
    {"Empty", "", "the file is empty"},
    {"WrongRoot", "<prefs version=\"1\"><int key=\"level_1_1\" value=\"1\"/></prefs>", "root element is <prefs>"},
    {"TwoRoots", "<settings version=\"1\"/><settings version=\"1\"/>", "more than one root element"},
    {"NewerVersion", "<settings version=\"3\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "unsupported version \"3\""},
    {"BadInt", "<settings version=\"1\"><int key=\"level_1_1\" value=\"one\"/></settings>",
     "bad value \"one\" for int \"level_1_1\""},
    {"IntOutOfRange", "<settings version=\"1\"><int key=\"level_1_1\" value=\"99999999999\"/></settings>",
     "bad value \"99999999999\""},
    {"BadBool", "<settings version=\"1\"><bool key=\"IsLaunchFirst\" value=\"yes\"/></settings>",
     "bad value \"yes\" for bool \"IsLaunchFirst\""},
    {"UnknownEntry", "<settings version=\"1\"><float key=\"x\" value=\"1.5\"/></settings>", "unknown entry <float>"},
    {"EntryWithoutKey", "<settings version=\"1\"><int value=\"1\"/></settings>", "<int> entry without a key"},
    {"DuplicateKey",
     "<settings version=\"1\"><int key=\"level_1_1\" value=\"1\"/><int key=\"level_1_1\" value=\"0\"/></settings>",
     "key \"level_1_1\" appears twice"},
    // Damage in the root's attributes never switches the checksum off.
    {"VersionOneWithAChecksum",
     "<settings version=\"1\" crc32=\"00000000\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "checksum mismatch"},
    {"VersionTwoWithoutAChecksum", "<settings version=\"2\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "<settings> has no checksum"},
    {"VersionTwice", "<settings version=\"1\" version=\"2\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "<settings> has \"version\" twice"},
    {"ChecksumTwice",
     "<settings version=\"2\" crc32=\"00000000\" crc32=\"00000000\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "<settings> has \"crc32\" twice"},
    {"VersionWithALeadingZero", "<settings version=\"01\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "malformed version \"01\""},
    {"VersionWithABlank", "<settings version=\" 1\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "malformed version \" 1\""},
    {"EmptyVersion", "<settings version=\"\"><int key=\"level_1_1\" value=\"1\"/></settings>", "malformed version"},
    {"ChecksumInCapitals",
     "<settings version=\"1\" crc32=\"ABCDEF01\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "malformed checksum \"ABCDEF01\""},
    {"ChecksumTooShort", "<settings version=\"1\" crc32=\"0\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "malformed checksum \"0\""},
    {"ChecksumUnderAnotherName",
     "<settings version=\"1\" crc22=\"00000000\"><int key=\"level_1_1\" value=\"1\"/></settings>",
     "unknown attribute \"crc22\""},
};

// The bool says whether the ".bak" is there when the damaged file is opened, which decides between
// the two ways the store can recover.
class DamagedFileTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<DamageCase, bool>> {};

TEST_P(DamagedFileTest, IsLoggedKeptAsideAndTheStoreGoesOn) {
  const auto& [damage, with_copy] = GetParam();
  write_good();
  // write_good() has just made the copy, so the case without one has to take it away again.
  if (!with_copy) fs::remove(file_ + ".bak");
  write_text(file_, damage.content);
  // The folder is new for each case, so the first file set aside takes number 1.
  const std::string aside = file_ + ".damaged-1";

  eng::SettingsStore store;
  store.open(file_);
  // The four parts have to be on one line: the file, the verdict, the particular problem and the
  // place where the damaged file went.
  EXPECT_EQ(logged({"\"" + file_ + "\"", "is damaged", damage.problem, aside}), 1u) << all_logs();
  EXPECT_EQ(read_text(aside), damage.content);
  if (with_copy) {
    EXPECT_EQ(logged({"starting from the last good copy", file_ + ".bak"}), 1u) << all_logs();
    expect_good(store);
  } else {
    EXPECT_EQ(logged({"no last good copy", "starting empty"}), 1u) << all_logs();
    EXPECT_EQ(store.get_int("level_1_1"), 0);
  }

  store.set_int("level_1_2", 1);
  ASSERT_TRUE(store.flush());
  // The flush has written a new file under the store's own name. The one set aside must still hold
  // the damaged bytes, which might be all that is left of the data.
  EXPECT_EQ(read_text(aside), damage.content);

  logs_.clear();
  eng::SettingsStore again;
  again.open(file_);
  EXPECT_TRUE(logs_.empty()) << all_logs();
  EXPECT_EQ(again.get_int("level_1_2"), 1);
  // With the copy the old entry survived the recovery and was written back; without it the store
  // began empty and saved only what was set afterwards.
  EXPECT_EQ(again.get_int("level_1_1"), with_copy ? 1 : 0);
}

// Every kind of damage runs once with and once without the copy. The suffix keeps the two test
// names apart.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::Combine(::testing::ValuesIn(kDamage), ::testing::Bool()),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) +
                                  (std::get<1>(test.param) ? "WithCopy" : "WithoutCopy");
                         });

TEST_F(StoreTest, EveryDamagedFileKeepsItsOwnName) {
  write_good();
  write_text(file_, "first damage");
  {
    eng::SettingsStore store;
    store.open(file_);
    // Nothing was set, yet the flush must write: the file was moved aside on open, so only this
    // puts a sound one back and gives the second damage something to replace.
    ASSERT_TRUE(store.flush());
  }
  write_text(file_, "second damage");
  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(read_text(file_ + ".damaged-1"), "first damage");
  EXPECT_EQ(read_text(file_ + ".damaged-2"), "second damage");
  expect_good(store);
}

TEST_F(StoreTest, DamagedCopyIsKeptAsideToo) {
  write_good();
  write_text(file_, "<settings");
  // This copy is well-formed XML, but its root is not the store's. The two files thus fail for
  // different reasons, and the log check can tell the line about the copy from the line about the
  // file.
  write_text(file_ + ".bak", "<other/>");

  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(logged({file_ + ".bak\"", "is damaged", "root element is <other>"}), 1u) << all_logs();
  EXPECT_EQ(logged({"starting empty"}), 1u) << all_logs();
  EXPECT_EQ(store.get_int("level_1_1"), 0);
  store.set_int("level_1_2", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(read_text(file_ + ".damaged-1"), "<settings");
  // The file and its copy count separately: each keeps its own name in front of ".damaged-" and
  // starts at 1, so neither overwrites the other.
  EXPECT_EQ(read_text(file_ + ".bak.damaged-1"), "<other/>");
}

TEST_F(StoreTest, MissingFileWithACopyStartsFromTheCopy) {
  write_good();
  fs::remove(file_);
  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(logged({"\"" + file_ + "\" is missing", "starting from the last good copy"}), 1u) << all_logs();
  expect_good(store);
}

// The store has its entries in memory when the file under it turns to garbage. A flush therefore
// has to look at the file again before replacing it; trusting the state found on open would
// destroy the damaged bytes unseen.
TEST_F(StoreTest, DamageThatAppearsAfterOpenIsKeptAsideAtTheNextFlush) {
  write_good();
  eng::SettingsStore store;
  store.open(file_);
  // Garbage where the file was, twice: neither is written over.
  write_text(file_, "<settings version=\"1\"><int key=");
  store.set_int("level_1_2", 1);
  ASSERT_TRUE(store.flush()) << all_logs();
  EXPECT_EQ(logged({"\"" + file_ + "\"", "is damaged", "not well-formed XML", "kept aside"}), 1u) << all_logs();
  EXPECT_EQ(read_text(file_ + ".damaged-1"), "<settings version=\"1\"><int key=");

  write_text(file_, "<settings version=\"2\" crc32=");
  // A second round shows that the check is made at each flush, and that the number goes up to 2
  // and does not overwrite the first file set aside.
  store.set_int("level_1_3", 1);
  ASSERT_TRUE(store.flush()) << all_logs();
  EXPECT_EQ(read_text(file_ + ".damaged-2"), "<settings version=\"2\" crc32=");

  eng::SettingsStore again;
  again.open(file_);
  expect_good(again);
  EXPECT_EQ(again.get_int("level_1_2"), 1);
  EXPECT_EQ(again.get_int("level_1_3"), 1);
}

// --- Checksum --------------------------------------------------------------------

TEST_F(StoreTest, FileCarriesAChecksumOfItsEntries) {
  write_good();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file_.c_str()));
  const pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.attribute("version").value(), "2");
  const std::string crc = root.attribute("crc32").value();
  EXPECT_EQ(crc.size(), 8u) << crc;
  // The checksum is written as exactly eight lower-case hex digits. The reader is as strict:
  // capitals and a shorter text are refused as malformed by the damage cases above.
  EXPECT_EQ(crc.find_first_not_of("0123456789abcdef"), std::string::npos) << crc;
  std::map<std::string, std::string> values;
  EXPECT_TRUE(eng::parse_store_text(read_text(file_), values));
  // The three entries of write_good(). The count shows that the version and checksum of the root
  // do not end up among the values.
  EXPECT_EQ(values.size(), 3u);
}

/// What a sound file looks like before its bits are flipped one by one.
struct FlipStart {
  const char* name;
  std::function<std::string(std::string)> edit;
  const char* version;  // what the file's version then says
};

void PrintTo(const FlipStart& c, std::ostream* os) { *os << c.name; }

const FlipStart kFlipStarts[] = {
    {"AsWritten", [](std::string text) { return text; }, "2"},
    // Two bits of the version byte already flipped ('2' to '1'): the checksum
    // it still carries is checked all the same.
    {"VersionReadingOne",
     [](std::string text) {
       // The text version=" is nine characters long, so at + 9 is the digit itself. If the pattern
       // is not found the text stays as it is, and the test stops at its check of the expected
       // version.
       const size_t at = text.find("version=\"2\"");
       if (at != std::string::npos) text[at + 9] = '1';
       return text;
     },
     "1"},
};

class BitFlipTest : public StoreTest, public ::testing::WithParamInterface<FlipStart> {};

// Flips each bit of a sound file in turn, with the sound copy beside it. Two outcomes are allowed:
// the flip is noticed and the store starts from the copy, or nothing is logged and the entries are
// right all the same. In both, expect_good() must hold.
TEST_P(BitFlipTest, EverySingleBitFlipIsCaughtOrHarmless) {
  write_good();
  const std::string good = GetParam().edit(read_text(file_));
  ASSERT_NE(good.find("<settings version=\"" + std::string(GetParam().version) + "\" crc32=\""), std::string::npos)
      << good;
  const std::string good_copy = read_text(file_ + ".bak");
  write_text(file_, good);
  {
    eng::SettingsStore unflipped;
    unflipped.open(file_);
    expect_good(unflipped);
    EXPECT_TRUE(logs_.empty()) << all_logs();
  }
  size_t caught = 0, harmless = 0;
  for (size_t byte = 0; byte < good.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("byte " + std::to_string(byte) + " bit " + std::to_string(bit));
      std::error_code ec;
      // Each flip starts from an empty folder. The file and its copy are written anew, and files
      // set aside by the flip before are gone, so the damaged one takes number 1 every time.
      for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path(), ec);
      std::string flipped = good;
      // Exclusive or with a single bit changes that bit and no other. The cast back is needed
      // because the operation is done in int.
      flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
      write_text(file_, flipped);
      write_text(file_ + ".bak", good_copy);
      logs_.clear();

      eng::SettingsStore store;
      store.open(file_);
      expect_good(store);
      // Flipping the lowest bit of "l" gives "m", so one of the flips turns level_1_1 into
      // mevel_1_1. That key is still valid XML and a valid entry; only the checksum shows that it
      // was never stored.
      EXPECT_EQ(store.get_int("mevel_1_1"), 0);
      if (logs_.empty()) {
        ++harmless;  // it reads as the same entries (a byte of the XML declaration, say)
        continue;
      }
      ++caught;
      // A flip may show up as bad content or as a file that cannot be read. The sum has to be 1,
      // so exactly one of the two is logged, and once.
      EXPECT_EQ(logged({"is damaged", "kept aside"}) + logged({"cannot be read", "kept aside"}), 1u) << all_logs();
      EXPECT_EQ(logged({"starting from the last good copy"}), 1u) << all_logs();
      EXPECT_EQ(read_text(file_ + ".damaged-1"), flipped);
      // The next flush writes the good entries, never the damage.
      store.set_int("level_4_4", 1);
      ASSERT_TRUE(store.flush());
      eng::SettingsStore again;
      again.open(file_);
      expect_good(again);
      EXPECT_EQ(again.get_int("level_4_4"), 1);
      EXPECT_EQ(read_text(file_ + ".bak"), read_text(file_));
      // Stops at the first flip that fails. The loops make eight rounds for every byte, and a
      // fault in the store would otherwise bury its first report under thousands like it.
      if (HasFailure()) return;
    }
  }
  // Guards the test itself. There are eight flips for each byte, so more than three quarters of
  // them must be noticed; a reader that silently accepted damage would fail here. The next check
  // wants at least one harmless flip, so that this branch is known to run too.
  EXPECT_GT(caught, good.size() * 6);
  EXPECT_GT(harmless, 0u);
}

INSTANTIATE_TEST_SUITE_P(Starts, BitFlipTest, ::testing::ValuesIn(kFlipStarts),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreTest, AMismatchInBothFilesStartsEmptyAndKeepsBoth) {
  write_good();
  std::string text = read_text(file_);
  const size_t at = text.find("value=\"1\"");
  ASSERT_NE(at, std::string::npos);
  // The text value=" has seven characters, so at + 7 is the digit. The result is well-formed and
  // in range, so nothing but the checksum can refuse it. The copy gets the same bytes, which
  // leaves the store nothing to start from.
  text[at + 7] = '3';  // level_1_1 would read 3
  write_text(file_, text);
  write_text(file_ + ".bak", text);

  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(logged({"\"" + file_ + "\"", "checksum mismatch"}), 1u) << all_logs();
  EXPECT_EQ(logged({"\"" + file_ + ".bak\"", "checksum mismatch"}), 1u) << all_logs();
  // The wording differs from that for a copy that does not exist: here there is one, but it is
  // damaged as well.
  EXPECT_EQ(logged({"no usable copy", "starting empty"}), 1u) << all_logs();
  EXPECT_EQ(store.get_int("level_1_1"), 0);
  store.set_int("level_1_2", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(read_text(file_ + ".damaged-1"), text);
  EXPECT_EQ(read_text(file_ + ".bak.damaged-1"), text);
}

/// A store as games before the checksum wrote it, with write_good()'s entries.
const char kVersionOneFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"1\">\n"
    "  <int key=\"level_1_1\" value=\"1\" />\n  <int key=\"level_2_3\" value=\"1\" />\n"
    "  <bool key=\"IsLaunchFirst\" value=\"true\" />\n</settings>\n";

// A version 1 file has no checksum to compare, so it is accepted without a log line. The flush
// that follows writes the present format although no value has changed.
TEST_F(StoreTest, FileWrittenBeforeTheChecksumLoadsAsItIs) {
  write_text(file_, kVersionOneFile);
  eng::SettingsStore store;
  store.open(file_);
  expect_good(store);
  EXPECT_TRUE(logs_.empty()) << all_logs();
  ASSERT_TRUE(store.flush());
  EXPECT_NE(read_text(file_).find("crc32=\""), std::string::npos);
  eng::SettingsStore again;
  again.open(file_);
  expect_good(again);
}

TEST_F(StoreTest, FileWrittenBeforeTheChecksumLoadsUncheckedOnlyOnce) {
  write_text(file_, kVersionOneFile);
  // Going to the background writes it with its checksum though nothing
  // changed; the next run finds it checked and has nothing to write.
  const std::vector<std::string> flushed{"flush ok"}, nothing;
  // The loop is two runs of the game over the same file. In the first the old format alone counts
  // as something to write, so one flush is recorded; the second finds version 2 with a checksum
  // and records nothing.
  for (const auto* expected : {&flushed, &nothing}) {
    eng::SettingsStore store;
    Recorder recorder;
    store.set_observer(&recorder);
    store.open(file_);
    expect_good(store);
    // True means that nothing is left unwritten, whether this call flushed or had no reason to.
    // The recorder tells the two apart.
    EXPECT_TRUE(store.write_pending());
    EXPECT_EQ(recorder.events, *expected);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file_.c_str()));
    EXPECT_STREQ(doc.document_element().attribute("version").value(), "2");
    EXPECT_TRUE(doc.document_element().attribute("crc32"));
    EXPECT_EQ(read_text(file_ + ".bak"), read_text(file_));
  }
  EXPECT_TRUE(logs_.empty()) << all_logs();
}

// --- What is read at all -----------------------------------------------------------

struct OddFile {
  const char* name;
  std::function<void(const std::string& file)> make;
  const char* problem;
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

// A regular file the store cannot use. (What is no regular file is never set
// aside: see NotAFileAtTheStoreTest.)
const OddFile kOddFiles[] = {
    {"TooLarge",
     [](const std::string& file) {
       // Sound XML but for its size: blanks inside the root element.
       write_text(file, "<settings version=\"1\">" + std::string(eng::SettingsStore::max_file_bytes, ' ') +
                            "</settings>");
     },
     "bytes, more than the"},
};

class OddFileTest : public StoreTest, public ::testing::WithParamInterface<OddFile> {};

// The limit's worth of blanks plus the root's two tags makes a file just over max_file_bytes that
// would otherwise parse. The store must refuse it by its size, move it aside as it does with
// damage and go on from the copy.
TEST_P(OddFileTest, IsDamagedWithoutBlockingOrReadingIt) {
  write_good();
  fs::remove(file_);
  GetParam().make(file_);
  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(logged({"\"" + file_ + "\"", "cannot be read", GetParam().problem, "kept aside"}), 1u) << all_logs();
  expect_good(store);
  EXPECT_FALSE(fs::exists(file_));
  // Asks about the name itself without following a link, so the check still holds if what was set
  // aside is a link that leads nowhere.
  EXPECT_TRUE(fs::exists(fs::symlink_status(file_ + ".damaged-1")));
  store.set_int("level_1_2", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(fs::is_regular_file(file_));
}

INSTANTIATE_TEST_SUITE_P(Files, OddFileTest, ::testing::ValuesIn(kOddFiles),
                         [](const auto& test) { return std::string(test.param.name); });

/// Something that is no regular file, made at a path.
struct SpecialFile {
  const char* name;
  std::function<bool(const std::string& path)> make;
  const char* problem;  // in the log line
};

void PrintTo(const SpecialFile& c, std::ostream* os) { *os << c.name; }

// Objects that are dangerous to open carelessly: opening a FIFO can wait for its other end without
// limit, and a link to a device looks harmless until it is followed.
const SpecialFile kSpecialFiles[] = {
    {"Fifo", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }, "not a regular file"},
    {"Folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }, "it is a folder"},
    {"LinkToADevice", [](const std::string& path) { return ::symlink("/dev/null", path.c_str()) == 0; },
     "not a regular file"},
};

class LockFileTest : public StoreTest, public ::testing::WithParamInterface<SpecialFile> {};

// A flush that cannot take the lock writes what this game holds, as a single game would.
TEST_P(LockFileTest, ThatIsNoRegularFileNeverBlocksTheFlushAndTheGameSaves) {
  write_good();
  const std::string lock = file_ + ".lock";
  // The remove must succeed, which also proves that a flush leaves its lock file behind. The
  // special object can then take that name.
  ASSERT_TRUE(fs::remove(lock));
  ASSERT_TRUE(GetParam().make(lock));
  const auto type = fs::symlink_status(lock).type();
  // A flush that hangs on the lock would hang the whole test program, so it runs under
  // test_child::run with a limit of 30; a hang then comes back as the status timed_out. The
  // callback answers with a number, and the message below gives its meaning.
  const int status = test_child::run(
      [&] {
        eng::SettingsStore store;
        store.open(file_);
        store.set_int("level_1_2", 1);
        if (!store.flush()) return 1;
        return logged({"cannot lock", "\"" + lock + "\"", GetParam().problem}) == 1 ? 0 : 2;
      },
      30);
  EXPECT_EQ(status, 0) << "1: the flush failed, 2: no log line naming the lock file, " << test_child::timed_out
                       << ": the flush blocked";
  eng::SettingsStore store;
  store.open(file_);
  expect_good(store);
  EXPECT_EQ(store.get_int("level_1_2"), 1);
  EXPECT_EQ(fs::symlink_status(lock).type(), type) << "the lock file is left as it is";
}

INSTANTIATE_TEST_SUITE_P(Files, LockFileTest, ::testing::ValuesIn(kSpecialFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreTest, SomethingLeftAtTheTemporaryNameNeverBlocksTheFlush) {
  write_good();
  const std::string file = file_;
  const int status = test_child::run(
      [&] {
        eng::SettingsStore store;
        store.open(file);
        store.set_int("level_1_2", 1);
        // Made after the open, which clears leftovers of this process's id.
        const std::string temp = file + ".tmp-" + std::to_string(::getpid());
        if (::mkfifo(temp.c_str(), 0600) != 0) return 3;
        if (!store.flush()) return 1;
        // The flush got through, but it must have done so without removing the FIFO, which it did
        // not create.
        return fs::is_fifo(fs::symlink_status(temp)) ? 0 : 2;
      },
      30);
  EXPECT_EQ(status, 0) << "1: the flush failed, 2: the FIFO is gone, 3: no FIFO, " << test_child::timed_out
                       << ": the flush blocked";
  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(store.get_int("level_1_2"), 1);
}

// --- What is not the store's own ---------------------------------------------------

/// What is at `path`, its links not followed, with all a folder holds: kind,
/// identity, permission bits and content, to compare before and after a run.
std::string describe(const std::string& path) {
  struct stat st {};
  // Uses lstat, so a link is described as a link. That also ends the recursion below where links
  // form a loop.
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  std::ostringstream out;
  // The inode number shows a file that was replaced by another with the same bytes and mode, which
  // a comparison of the content would miss.
  out << "inode " << st.st_ino << " mode " << std::oct << (st.st_mode & 07777) << std::dec << " ";
  if (S_ISLNK(st.st_mode)) {
    out << "link to " << fs::read_symlink(path).string();
  } else if (S_ISDIR(st.st_mode)) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. Without sorting, two descriptions of the same
    // folder could differ.
    std::sort(names.begin(), names.end());
    out << "folder {";
    for (const auto& name : names) out << " " << name << ": " << describe(path + "/" + name) << ";";
    out << " }";
  } else if (S_ISREG(st.st_mode)) {
    out << "file \"" << read_text(path) << "\"";
  } else if (S_ISCHR(st.st_mode)) {
    out << "character device " << major(st.st_rdev) << ":" << minor(st.st_rdev);
  } else if (S_ISFIFO(st.st_mode)) {
    out << "FIFO";
  } else if (S_ISSOCK(st.st_mode)) {
    out << "socket";
  } else {
    out << "type " << (st.st_mode & S_IFMT);
  }
  return out.str();
}

/// The names under `dir` (its links not followed) that are damaged-copy names.
std::vector<std::string> damaged_names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// A folder of the user's with a file in it, at `at`; `at` itself.
std::string folder_with_a_file(const std::string& at) {
  // Creating the folder fails if the name is taken, and the empty result then makes the test skip.
  // The file inside lets describe() notice a change within the folder and not just to it.
  if (::mkdir(at.c_str(), 0750) != 0) return "";
  write_text(at + "/notes.txt", "the user's notes");
  return at;
}

/// A node like the null device, where this machine lets the test make one.
bool make_device(const std::string& at) { return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }

bool make_socket(const std::string& at) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address field has a fixed size and must also hold the closing NUL, hence a skip at equal
  // length too. The next line copies one byte more than the length for that NUL.
  if (at.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, at.c_str(), at.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);  // the socket's name stays
  return made;
}

/// A link at `at` to `to`, a name beside it; `object`, or "" when it could not be made.
std::string link_beside(const std::string& at, const std::string& to, const std::string& object) {
  // The object is tested first, so no link is made when there is nothing for it to lead to. On
  // success the answer is the path at the end of the link, which the tests describe and look for
  // in the log.
  return !object.empty() && ::symlink(to.c_str(), at.c_str()) == 0 ? object : "";
}

std::string beside(const std::string& at, const std::string& name) { return fs::path(at).parent_path() / name; }

/// Something of the user's that is not a regular file, made at one of the store's names.
struct Planted {
  const char* name;
  const char* what;  // what the log line calls it at the store's name (its links followed)
  bool link;         // a link at the name: at the copy's, lock's and temporary names it is "a symbolic link"
  /// Makes it at `at`; the path of the object at the end of the links from
  /// `at`, or "" where this machine does not let the test make it.
  std::function<std::string(const std::string& at)> make;
};

void PrintTo(const Planted& c, std::ostream* os) { *os << c.name; }

// Each maker returns the path to compare: the name itself for a direct object, the target for a
// link. The log checks depend on this, since at the store's own name the store follows links and
// names what it finds at their end.
const Planted kPlanted[] = {
    {"FolderWithAFile", "a folder", false, folder_with_a_file},
    {"LinkToAFolder", "a folder", true,
     [](const std::string& at) { return link_beside(at, "photos", folder_with_a_file(beside(at, "photos"))); }},
    {"Device", "a character device", false, [](const std::string& at) { return make_device(at) ? at : ""; }},
    {"LinkToADevice", "a character device", true,
     [](const std::string& at) {
       const std::string node = beside(at, "null-node");
       return link_beside(at, "null-node", make_device(node) ? node : "");
     }},
    {"Fifo", "a FIFO", false, [](const std::string& at) { return ::mkfifo(at.c_str(), 0640) == 0 ? at : ""; }},
    {"Socket", "a socket", false, [](const std::string& at) { return make_socket(at) ? at : ""; }},
    {"LoopOfLinks", "a loop of symbolic links", true,
     [](const std::string& at) {
       // Two links that lead to each other: settings.xml to settings.xml.loop and back. Such a
       // chain has no end, so the name itself is returned as the object.
       const std::string other = at + ".loop";
       return ::symlink(fs::path(at).filename().c_str(), other.c_str()) == 0
                  ? link_beside(at, fs::path(other).filename(), at)
                  : "";
     }},
};

std::string planted_name(const Planted& p) { return p.name; }

/// What `at` and the object at the end of its links are, together.
std::string describe_planted(const std::string& at, const std::string& object) {
  return describe(at) + " / " + describe(object);
}

class NotAFileAtTheStoreTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<Planted, bool>> {};

// Whatever sits at the store's name, or at the end of its links, and is no
// regular file is the user's: before or after the open, a run that saves
// leaves it exactly as it was and sets nothing aside; the store says once
// what it is, and the run goes on with its progress in memory.
TEST_P(NotAFileAtTheStoreTest, IsLeftExactlyAsItIsAndTheRunKeepsItsProgressInMemory) {
  const auto& [planted, after_open] = GetParam();
  write_good();
  const std::string copy = describe(file_ + ".bak");
  // Declared before the planting so that the store can be opened on either side of it. Opened
  // before, it has its entries from the sound file and meets the object at the flush; opened
  // after, it meets the object at once.
  eng::SettingsStore store;
  if (after_open) store.open(file_);
  ASSERT_TRUE(fs::remove(file_));
  const std::string object = planted.make(file_);
  // Skips and does not fail, since the missing privilege says nothing about the store.
  if (object.empty()) GTEST_SKIP() << "this machine does not let the test make " << planted.what;
  const std::string before = describe_planted(file_, object);
  if (!after_open) store.open(file_);
  // Opened on the file, or beside the last good copy, the run has the stored progress.
  if (after_open || object == file_) expect_good(store);

  store.set_int("level_1_2", 1);
  EXPECT_FALSE(store.flush());
  store.set_int("level_1_3", 1);
  EXPECT_FALSE(store.write_pending());
  // The third attempt at writing. Each one must fail in the same way, with no change on disk and
  // no further log line, while the values stay readable from memory.
  EXPECT_FALSE(store.flush());

  EXPECT_EQ(describe_planted(file_, object), before);
  EXPECT_EQ(damaged_names(dir_), std::vector<std::string>{});
  EXPECT_EQ(describe(file_ + ".bak"), copy) << "nothing is written";
  EXPECT_FALSE(has_temp_file(dir_));
  EXPECT_EQ(logged({"\"" + object + "\" is " + planted.what, "left as it is", "kept in memory"}), 1u) << all_logs();
  // Looks for the quoted path alone. A second line about the object, whatever its wording, would
  // raise the count to 2.
  EXPECT_EQ(logged({"\"" + object + "\""}), 1u) << "said once, not at every flush\n" << all_logs();
  EXPECT_EQ(store.get_int("level_1_2"), 1);
  EXPECT_EQ(store.get_int("level_1_3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Objects, NotAFileAtTheStoreTest,
                         ::testing::Combine(::testing::ValuesIn(kPlanted), ::testing::Bool()), [](const auto& test) {
                           return planted_name(std::get<0>(test.param)) +
                                  (std::get<1>(test.param) ? "AfterTheOpen" : "BeforeTheOpen");
                         });

/// One of the other names the store writes or removes beside its file.
struct BesideName {
  const char* name;
  std::function<std::string(const std::string& file)> path;
  bool store_damaged;    // so that the open reads the copy, and sets the store aside
  const char* logged;    // in the one line that names it; null: no line names it
};

void PrintTo(const BesideName& c, std::ostream* os) { *os << c.name; }

/// The temporary name of a process that has ended.
std::string dead_process_temp(const std::string& file) {
  // The static runs the fork once for the whole program, so each case that uses this name gets the
  // same id. The child leaves through _exit, which skips the destructors and exit handlers copied
  // from the test program.
  static const pid_t gone = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }();
  return file + ".tmp-" + std::to_string(gone);
}

// The names are built when a test calls the function, not when the table is set up, because the
// temporary name needs the id of the process that will flush. The row with a null log text expects
// the store to pass over the object without a word.
const BesideName kBesideNames[] = {
    {"CopyOfASoundStore", [](const std::string& file) { return file + ".bak"; }, false, "no last good copy is kept"},
    {"CopyOfADamagedStore", [](const std::string& file) { return file + ".bak"; }, true, "no last good copy is kept"},
    {"Lock", [](const std::string& file) { return file + ".lock"; }, false, "cannot lock"},
    {"TemporaryName", [](const std::string& file) { return file + ".tmp-" + std::to_string(::getpid()); }, false,
     "the save uses another name"},
    {"DeadProcessTemporaryName", dead_process_temp, false, nullptr},
};

class NotAFileBesideTheStoreTest
    : public StoreTest,
      public ::testing::WithParamInterface<std::tuple<BesideName, Planted>> {};

// The copy, the lock and the temporary names are the store's only where they
// hold regular files: anything else there stays as it is, said once, and the
// store is saved all the same.
TEST_P(NotAFileBesideTheStoreTest, IsLeftExactlyAsItIsAndTheStoreStillSaves) {
  const auto& [beside_name, planted] = GetParam();
  write_good();
  const std::string at = beside_name.path(file_);
  // Some of these names exist after write_good(), such as the copy and the lock, and others do
  // not. Removing a missing name does nothing, so one call serves both.
  fs::remove(at);
  // Damaging the file makes the open turn to its copy, and the planted object is what it finds
  // there. The store then has to start empty.
  if (beside_name.store_damaged) write_text(file_, "<settings");
  const std::string object = planted.make(at);
  if (object.empty()) GTEST_SKIP() << "this machine does not let the test make " << planted.what;
  const std::string before = describe_planted(at, object);

  eng::SettingsStore store;
  store.open(file_);
  if (!beside_name.store_damaged) expect_good(store);
  store.set_int("level_1_2", 1);
  ASSERT_TRUE(store.flush()) << all_logs();
  store.set_int("level_1_3", 1);
  ASSERT_TRUE(store.flush()) << all_logs();

  EXPECT_EQ(describe_planted(at, object), before);
  EXPECT_EQ(damaged_names(dir_),
            beside_name.store_damaged ? std::vector<std::string>{"settings.xml.damaged-1"} : std::vector<std::string>{});
  // read_text() returns "" for a missing file, so one comparison covers both cases: the damaged
  // bytes when the store was damaged, and nothing set aside when it was not.
  EXPECT_EQ(read_text(file_ + ".damaged-1"), beside_name.store_damaged ? "<settings" : "");
  if (beside_name.logged) {
    EXPECT_EQ(logged({"\"" + at + "\"", beside_name.logged}), 1u) << "said once, not at every flush\n" << all_logs();
    // The line about the lock has wording of its own, so the check of "left as it is" does not
    // apply to it. At the other names a link is reported as a link, not as what it leads to.
    if (std::strcmp(beside_name.logged, "cannot lock") != 0) {
      EXPECT_EQ(logged({"\"" + at + "\" is " + (planted.link ? "a symbolic link" : planted.what), "left as it is"}), 1u)
          << all_logs();
    }
  } else {
    EXPECT_EQ(logged({"\"" + at + "\""}), 0u) << all_logs();
  }
  logs_.clear();
  eng::SettingsStore again;
  again.open(file_);
  EXPECT_TRUE(logs_.empty() || beside_name.store_damaged) << all_logs();
  // The damaged store had no usable copy to recover from, so the value from write_good() is lost.
  // The two values set in this run were flushed and must be there in each case.
  EXPECT_EQ(again.get_int("level_1_1"), beside_name.store_damaged ? 0 : 1);
  EXPECT_EQ(again.get_int("level_1_2"), 1);
  EXPECT_EQ(again.get_int("level_1_3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Objects, NotAFileBesideTheStoreTest,
                         ::testing::Combine(::testing::ValuesIn(kBesideNames), ::testing::ValuesIn(kPlanted)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + planted_name(std::get<1>(test.param));
                         });

// --- Names of damaged copies ------------------------------------------------------

/// The contents of the regular files "<file>.damaged-N" in the order of N.
std::vector<std::string> kept_copies(const std::string& file) {
  std::map<long long, std::string> by_number;
  const std::string prefix = fs::path(file).filename().string() + ".damaged-";
  for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
    const std::string name = entry.path().filename().string();
    if (!fs::is_regular_file(entry.symlink_status())) continue;  // not the store's copy
    if (name.rfind(prefix, 0) == 0) by_number[std::stoll(name.substr(prefix.size()))] = read_text(entry.path());
  }
  std::vector<std::string> contents;
  for (const auto& [n, text] : by_number) contents.push_back(text);
  return contents;
}

struct PlantedCopies {
  const char* name;
  std::vector<int> numbers;  // of damaged copies already beside the store
};

void PrintTo(const PlantedCopies& c, std::ostream* os) { *os << c.name; }

// Each list goes from low to high, which is oldest to newest, because the test copies it in that
// order into its list of expected contents. INT_MAX is the highest number a copy can take, so the
// rows that hold it force a renumbering.
const PlantedCopies kPlantedCopies[] = {
    {"None", {}},
    {"TopNumberTaken", {INT_MAX}},
    {"LastTwoNumbersTaken", {INT_MAX - 1, INT_MAX}},
    {"FullShelfReachingTheTop", {1, 2, 3, INT_MAX - 1, INT_MAX}},
    {"GapsBelowTheTop", {5, 1000, INT_MAX}},
};

class CopyNumberTest : public StoreTest, public ::testing::WithParamInterface<PlantedCopies> {};

// Copies count up from the newest, never past the largest number: there the
// copies are numbered from 1 again, and only the oldest go.
TEST_P(CopyNumberTest, DamageIsAlwaysKeptAsideAsTheNewestCopyAndTheGameSaves) {
  write_good();
  std::vector<std::string> expected;
  for (const int n : GetParam().numbers) {
    write_text(file_ + ".damaged-" + std::to_string(n), "planted " + std::to_string(n));
    expected.push_back("planted " + std::to_string(n));
  }
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string damage = "damage " + std::to_string(round);
    write_text(file_, damage);
    logs_.clear();
    eng::SettingsStore store;
    store.open(file_);
    EXPECT_EQ(logged({"is damaged", "kept aside"}), 1u) << all_logs();
    expect_good(store);
    // The flush writes a sound file and a sound copy, so the next round has a last good copy to
    // recover from after the file is damaged again.
    store.set_int("round", round);
    ASSERT_TRUE(store.flush()) << all_logs();
    expected.push_back(damage);
    if (expected.size() > eng::SettingsStore::kept_damaged) expected.erase(expected.begin());
    // Compares contents and not numbers. The store may give the copies new numbers, but it must
    // not change their order, lose one too early or keep one too long.
    EXPECT_EQ(kept_copies(file_), expected);
  }
  eng::SettingsStore again;
  again.open(file_);
  expect_good(again);
  EXPECT_EQ(again.get_int("round"), 3);
}

INSTANTIATE_TEST_SUITE_P(Copies, CopyNumberTest, ::testing::ValuesIn(kPlantedCopies),
                         [](const auto& test) { return std::string(test.param.name); });

struct CopyNamePlace {
  const char* name;
  const char* number;  // of the damaged-copy name the user's object carries
};

void PrintTo(const CopyNamePlace& c, std::ostream* os) { *os << c.name; }

// The user's object takes number 1, which pruning would reach first, or 2147483647, which is
// INT_MAX and leaves no number above it for the next copy.
const CopyNamePlace kCopyNamePlaces[] = {
    {"Oldest", "1"},
    {"TopNumber", "2147483647"},  // the copies are numbered from 1 again around it
};

class NotACopyTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<CopyNamePlace, Planted>> {};

// Only regular files under a damaged-copy name are the store's copies: what
// else carries such a name keeps it, is never pruned, and takes no room from
// the newest copies.
TEST_P(NotACopyTest, UnderADamagedCopyNameIsNeverMovedOrPruned) {
  const auto& [place, planted] = GetParam();
  write_good();
  const std::string at = file_ + ".damaged-" + place.number;
  const std::string object = planted.make(at);
  if (object.empty()) GTEST_SKIP() << "this machine does not let the test make " << planted.what;
  const std::string before = describe_planted(at, object);

  std::vector<std::string> expected;
  // Two rounds more than the store keeps, so pruning has to happen at least twice while the user's
  // object is in the way.
  for (size_t round = 1; round <= eng::SettingsStore::kept_damaged + 2; ++round) {
    const std::string damage = "damage " + std::to_string(round);
    write_text(file_, damage);
    eng::SettingsStore store;
    store.open(file_);
    expect_good(store);
    store.set_int("round", static_cast<int>(round));
    ASSERT_TRUE(store.flush()) << all_logs();
    expected.push_back(damage);
  }
  // The damage of the first two rounds should be gone. kept_copies() skips what is not a regular
  // file, so the object does not appear in the list, and a full kept_damaged copies must be left
  // beside it.
  expected.erase(expected.begin(), expected.end() - eng::SettingsStore::kept_damaged);
  EXPECT_EQ(describe_planted(at, object), before);
  EXPECT_EQ(kept_copies(file_), expected);
}

INSTANTIATE_TEST_SUITE_P(Objects, NotACopyTest,
                         ::testing::Combine(::testing::ValuesIn(kCopyNamePlaces), ::testing::ValuesIn(kPlanted)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + planted_name(std::get<1>(test.param));
                         });

// --- Where the files are ----------------------------------------------------------

struct StoreLink {
  const char* name;
  const char* to;          // what the store's link says, from the test's folder
  const char* middle;      // a second link on the way, or null
};

void PrintTo(const StoreLink& c, std::ostream* os) { *os << c.name; }

const StoreLink kStoreLinks[] = {
    {"Relative", "elsewhere/real.xml", nullptr},
    {"Absolute", "/elsewhere/real.xml", nullptr},
    {"ThroughASecondLink", "middle.xml", "elsewhere/real.xml"},
};

class StoreLinkTest : public StoreTest, public ::testing::WithParamInterface<StoreLink> {};

TEST_P(StoreLinkTest, IsSavedThroughTheLinkIntoItsTarget) {
  const std::string elsewhere = dir_ + "/elsewhere";
  const std::string target = elsewhere + "/real.xml";
  fs::create_directory(elsewhere);
  const std::string to = GetParam().to;
  // A leading slash marks the absolute case: "/elsewhere/real.xml" becomes a full path inside the
  // scratch folder. The other targets stay relative and are resolved from the folder that holds
  // the link.
  fs::create_symlink(to[0] == '/' ? dir_ + to : to, file_);
  if (GetParam().middle) fs::create_symlink(GetParam().middle, dir_ + "/middle.xml");

  for (int round = 1; round <= 2; ++round) {  // the target is missing, then there
    eng::SettingsStore store;
    store.open(file_);
    store.set_int("round", round);
    ASSERT_TRUE(store.flush()) << all_logs();
    EXPECT_TRUE(fs::is_symlink(file_)) << "the link stays";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(read_text(target + ".bak"), read_text(target)) << "the copy lies beside the target";
    EXPECT_FALSE(has_temp_file(dir_));
    EXPECT_FALSE(has_temp_file(elsewhere));
  }
  // The copy and the lock belong beside the target. Nothing of the kind may appear beside the
  // link, where a store opened directly on the target would not look for it.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file_ + ".bak")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(file_ + ".lock")));
  {
    eng::SettingsStore direct;
    // Opens the target by its own name, which shows that both ways lead to the same data.
    direct.open(target);
    EXPECT_EQ(direct.get_int("round"), 2);
  }

  // Damage in the target is kept aside beside it; the link still leads to the new file.
  write_text(target, "<settings");
  eng::SettingsStore store;
  store.open(file_);
  // The log names the target and not the link, since that is where the damaged file was and where
  // it was set aside.
  EXPECT_EQ(logged({"\"" + target + "\"", "is damaged", target + ".damaged-1"}), 1u) << all_logs();
  EXPECT_EQ(store.get_int("round"), 2);
  store.set_int("round", 3);
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(read_text(target + ".damaged-1"), "<settings");
  eng::SettingsStore again;
  again.open(target);
  EXPECT_EQ(again.get_int("round"), 3);
}

INSTANTIATE_TEST_SUITE_P(Links, StoreLinkTest, ::testing::ValuesIn(kStoreLinks),
                         [](const auto& test) { return std::string(test.param.name); });

class LongNameTest : public StoreTest, public ::testing::WithParamInterface<size_t> {
 protected:
  /// A store file in the test's folder whose name has the length under test and ends in `ending`.
  std::string long_name(char ending) const {
    // The ending and ".xml" take five characters, so the name has exactly the length under test:
    // for 200, 195 times "n", one digit and four characters. Two names differ only in the
    // character before ".xml".
    return dir_ + "/" + std::string(GetParam() - 5, 'n') + ending + ".xml";
  }
};

// Whenever the store's own name fits the folder, so do the names of its copy,
// lock, temporary file and damaged copies, and two stores whose long names
// begin alike keep their files apart.
TEST_P(LongNameTest, SavesLoadsAndKeepsDamageAside) {
  // Requires a file system that takes names this long. At a limit of 255, a name of 255 characters
  // leaves no room for ".bak" or ".damaged-1", so the names beside it cannot be made by simply
  // adding a suffix.
  ASSERT_LE(GetParam(), static_cast<size_t>(::pathconf(dir_.c_str(), _PC_NAME_MAX)));
  const std::string first = long_name('1'), second = long_name('2');
  // Both stores are saved before either is damaged. If their shortened names met, the second save
  // would replace the copy of the first, and the next loop would read 2 where it expects 1.
  for (const auto& [file, value] : {std::pair{first, 1}, std::pair{second, 2}}) {
    eng::SettingsStore store;
    store.open(file);
    store.set_int("level_1_1", value);
    ASSERT_TRUE(store.flush()) << all_logs();
  }
  for (const auto& [file, value] : {std::pair{first, 1}, std::pair{second, 2}}) {
    SCOPED_TRACE(file);
    write_text(file, "damage " + std::to_string(value));
    logs_.clear();
    eng::SettingsStore store;
    store.open(file);
    EXPECT_EQ(logged({"is damaged", "kept aside"}), 1u) << all_logs();
    EXPECT_EQ(logged({"starting from the last good copy"}), 1u) << all_logs();
    EXPECT_EQ(store.get_int("level_1_1"), value);
    store.set_int("level_1_2", value);
    ASSERT_TRUE(store.flush()) << all_logs();
  }
  size_t damaged = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    if (name.find(".damaged-") == std::string::npos) continue;
    ++damaged;
    // Each damaged file holds the text of its own store. Together with the count of 2 this shows
    // that neither was overwritten by the other.
    const std::string text = read_text(entry.path());
    EXPECT_TRUE(text == "damage 1" || text == "damage 2") << text;
  }
  EXPECT_EQ(damaged, 2u);
  for (const auto& [file, value] : {std::pair{first, 1}, std::pair{second, 2}}) {
    eng::SettingsStore store;
    store.open(file);
    EXPECT_EQ(store.get_int("level_1_1"), value);
    EXPECT_EQ(store.get_int("level_1_2"), value);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNameTest, ::testing::Values(size_t{200}, size_t{250}, size_t{255}),
                         test_names::Number{"characters"});

TEST_F(StoreTest, OnlyTheNewestDamagedFilesAreKept) {
  write_good();
  // Three more than are kept, so the numbers 1 to 3 must go and the list starts at 4.
  const size_t rounds = eng::SettingsStore::kept_damaged + 3;
  for (size_t n = 1; n <= rounds; ++n) {
    write_text(file_, "damage " + std::to_string(n));
    eng::SettingsStore store;
    store.open(file_);
    expect_good(store);
    ASSERT_TRUE(store.flush());
  }
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) kept.push_back(name);
  }
  // Both lists are sorted as text. That puts 10 before 9, but in the same way on both sides, so
  // the comparison holds for any number of kept files.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected;
  for (size_t n = rounds - eng::SettingsStore::kept_damaged + 1; n <= rounds; ++n) {
    expected.push_back("settings.xml.damaged-" + std::to_string(n));
    EXPECT_EQ(read_text(file_ + ".damaged-" + std::to_string(n)), "damage " + std::to_string(n));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

// --- Permission bits -----------------------------------------------------------------

/// Permission bits of the file at `path`, in octal ("0644"); "none" where there is no file.
std::string mode_of(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "none";
  // Four octal digits and the closing NUL fit easily, as the mask 07777 limits the value to four
  // digits.
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return text;
}

/// Sets the umask for the life of the value.
class Umask {
 public:
  // umask sets the new mask and returns the previous one, and there is no way to read it without
  // setting it. The mask belongs to the whole process, so it must be put back when the value goes.
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

struct StoreMode {
  const char* name;
  std::optional<mode_t> mode;  // the store's before the save; none: there is no store yet
  const char* after;           // the store's and its copy's after it
};

void PrintTo(const StoreMode& c, std::ostream* os) { *os << c.name; }

const StoreMode kStoreModes[] = {
    {"NewStore", std::nullopt, "0644"},  // the usual mode of a new file, under the umask 022
    {"Private", 0600, "0600"},
    {"GroupReads", 0640, "0640"},
    {"GroupWrites", 0664, "0664"},
};

class StoreModeTest : public StoreTest, public ::testing::WithParamInterface<StoreMode> {};

// A save puts a new file in place of the old one: it carries the old one's
// permission bits (the umask does not apply to them), and so does the copy.
TEST_P(StoreModeTest, IsKeptBySavesAndGivenToTheCopy) {
  // Fixes the mask so the results do not depend on the machine. A new file asks for 0666 and gets
  // 0644. The case with 0664 is the telling one: were the mask applied to a replacement file, it
  // would lose the group's write bit and end as 0644.
  const Umask umask(022);
  if (GetParam().mode) {
    write_good();
    // Only the file is changed and not its copy, so the mode found on the copy later must have
    // been taken over from the file by the save.
    ASSERT_EQ(::chmod(file_.c_str(), *GetParam().mode), 0);
  }
  for (int round = 1; round <= 2; ++round) {
    eng::SettingsStore store;
    store.open(file_);
    store.set_int("round", round);
    ASSERT_TRUE(store.flush()) << all_logs();
    EXPECT_EQ(mode_of(file_), GetParam().after);
    EXPECT_EQ(mode_of(file_ + ".bak"), GetParam().after);
  }
  eng::SettingsStore again;
  again.open(file_);
  EXPECT_EQ(again.get_int("round"), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, StoreModeTest, ::testing::ValuesIn(kStoreModes),
                         [](const auto& test) { return std::string(test.param.name); });

struct ReadOnlyStore {
  const char* name;
  mode_t mode;
  bool damaged;  // what is in it cannot be read as a store
};

void PrintTo(const ReadOnlyStore& c, std::ostream* os) { *os << c.name; }

const ReadOnlyStore kReadOnlyStores[] = {
    {"ReadableByAll", 0444, false},
    {"ReadableByTheOwner", 0400, false},
    {"ExecutableButNotWritable", 0555, false},
    {"Damaged", 0444, true},
};

class ReadOnlyStoreTest : public StoreTest, public ::testing::WithParamInterface<ReadOnlyStore> {};

// A store its owner made read-only is read, but never written, replaced or
// moved aside, by root too: the run says so once and keeps its progress in memory.
TEST_P(ReadOnlyStoreTest, IsReadButNeverWrittenNorMoved) {
  write_good();
  if (GetParam().damaged) write_text(file_, "<settings version=\"2\"");
  // The mode is set last, after the content is in place, since a user other than root could no
  // longer write the damage into a read-only file.
  ASSERT_EQ(::chmod(file_.c_str(), GetParam().mode), 0);
  // The descriptions include inode, mode and content, so a file that was replaced by an identical
  // one would be noticed too.
  const std::string before = describe(file_), copy = describe(file_ + ".bak");

  eng::SettingsStore store;
  store.open(file_);
  expect_good(store);  // from the file, or from its copy where the file is damaged
  store.set_int("level_1_2", 1);
  EXPECT_FALSE(store.flush());
  store.set_int("level_1_3", 1);
  EXPECT_FALSE(store.write_pending());

  EXPECT_EQ(describe(file_), before);
  EXPECT_EQ(describe(file_ + ".bak"), copy);
  EXPECT_EQ(damaged_names(dir_), std::vector<std::string>{});
  EXPECT_FALSE(has_temp_file(dir_));
  EXPECT_EQ(logged({"\"" + file_ + "\" is read-only (mode " + mode_of(file_) + ")", "never written"}), 1u) << all_logs();
  // A damaged file is normally moved aside. Here the owner's choice of read-only comes first, so
  // the damage is reported but the file stays where it is.
  EXPECT_EQ(logged({"\"" + file_ + "\" is damaged", "left as it is"}), GetParam().damaged ? 1u : 0u) << all_logs();
  EXPECT_EQ(store.get_int("level_1_2"), 1);
  EXPECT_EQ(store.get_int("level_1_3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyStoreTest, ::testing::ValuesIn(kReadOnlyStores),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreTest, AReadOnlyCopyIsLeftAsItIsAndTheStoreStillSaves) {
  write_good();
  // Only the copy is read-only and the file itself stays writable. The flush must therefore
  // succeed and leave the copy behind at its older content.
  ASSERT_EQ(::chmod((file_ + ".bak").c_str(), 0444), 0);
  const std::string copy = describe(file_ + ".bak");
  eng::SettingsStore store;
  store.open(file_);
  store.set_int("level_1_2", 1);
  ASSERT_TRUE(store.flush()) << all_logs();
  store.set_int("level_1_3", 1);
  ASSERT_TRUE(store.flush()) << all_logs();
  EXPECT_EQ(describe(file_ + ".bak"), copy);
  // Two flushes pass over the copy, but the reason is logged once.
  EXPECT_EQ(logged({"\"" + file_ + ".bak\" is read-only (mode 0444)", "not updated"}), 1u) << all_logs();
  eng::SettingsStore again;
  again.open(file_);
  EXPECT_EQ(again.get_int("level_1_3"), 1);
}

// --- Pending changes ---------------------------------------------------------------

TEST_F(StoreTest, WritePendingFlushesOnlyWhatWasSetSinceTheLastFlush) {
  eng::SettingsStore store;
  Recorder recorder;
  store.set_observer(&recorder);
  // Called on a store that was never opened. With nothing to write it returns true and must not
  // fall back to the default path, which would touch the real settings of whoever runs the tests.
  EXPECT_TRUE(store.write_pending());
  EXPECT_FALSE(store.is_open()) << "writing nothing opens nothing";
  store.open(file_);
  EXPECT_TRUE(store.write_pending());
  EXPECT_TRUE(recorder.events.empty());
  store.set_bool("IsLaunchFirst", true);
  EXPECT_TRUE(store.has_pending_changes());
  EXPECT_TRUE(store.write_pending());
  EXPECT_FALSE(store.has_pending_changes());
  EXPECT_TRUE(store.write_pending());
  // write_pending() was called four times in all, but just one of the calls had a change to write.
  // The list proves that the others did not flush.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"set IsLaunchFirst true", "flush ok"}));
  eng::SettingsStore again;
  again.open(file_);
  EXPECT_TRUE(again.get_bool("IsLaunchFirst"));
}

// --- Signals and processes -----------------------------------------------------------

TEST_F(StoreTest, AFileSizeLimitFailsTheFlushInsteadOfKillingTheGame) {
  write_good();
  const std::string before = read_text(file_);
  const std::string file = file_;
  const int status = test_child::run([&] {
    ::signal(SIGXFSZ, SIG_DFL);  // as a fresh process has it
    bool logged_error = false;
    // The lines must be judged in the process that flushes, because what it appends to its own
    // memory cannot be seen by the test program. The flag collects the result, which is then
    // returned as a number.
    eng::set_log_sink([&](std::string_view line) {
      logged_error = logged_error || (line.find("cannot write") != std::string_view::npos &&
                                      line.find(std::strerror(EFBIG)) != std::string_view::npos);
    });
    eng::SettingsStore store;
    store.open(file);
    store.set_int("level_5_5", 1);
    // Both limits drop to 40 bytes, less than the store needs. Lowering the hard limit cannot be
    // undone without privilege, so this belongs in a child process. With the default action for
    // SIGXFSZ the first write past the limit would end the process, unless the store takes care of
    // the signal.
    rlimit small{40, 40};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 3;
    if (store.flush()) return 1;
    return logged_error ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: the flush succeeded, 2: no log line, 3: no limit, 128+: killed by a signal";
  // The failed flush must leave the earlier file in place byte for byte: the new content goes to a
  // temporary name and replaces the old only when it is complete.
  EXPECT_EQ(read_text(file_), before);
  EXPECT_FALSE(has_temp_file(dir_));
}

// Two processes flush to one file as fast as they can. If a flush wrote just what its own process
// holds, it would drop the rounds the other had stored since the last look. Each must read the
// file and write it under one lock.
TEST_F(StoreTest, TwoGamesOnOneStoreKeepEachOthersProgress) {
  {
    eng::SettingsStore seed;
    seed.open(file_);
    seed.set_int("level_1_1", 1);
    ASSERT_TRUE(seed.flush());
  }
  constexpr int kRounds = 60;
  std::vector<pid_t> games;
  for (const char* name : {"a", "b"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Both open the store before either flushes, as two games started together.
      eng::SettingsStore store;
      store.open(file_);
      for (int round = 1; round <= kRounds; ++round) {
        // The game's name is part of the key, so the two never set the same one: "a 1" to "a 60"
        // and "b 1" to "b 60". All 120 must be there at the end.
        store.set_int(std::string(name) + " " + std::to_string(round), round);
        // _exit leaves without running destructors or the test framework. A normal exit path in
        // the child would carry the fixture's clean-up with it and could remove the folder while
        // the other game is still using it.
        if (!store.flush()) ::_exit(2);
      }
      ::_exit(store.get_int("level_1_1") == 1 ? 0 : 3);
    }
    games.push_back(child);
  }
  for (const pid_t game : games) {
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    // The exit codes tell the faults apart: 2 means that a flush failed, 3 that the entry stored
    // before both started was lost.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(store.get_int("level_1_1"), 1);
  for (const char* name : {"a", "b"}) {
    for (int round = 1; round <= kRounds; ++round) {
      EXPECT_EQ(store.get_int(std::string(name) + " " + std::to_string(round)), round) << name << " " << round;
    }
  }
  EXPECT_TRUE(logs_.empty()) << all_logs();
}

TEST_F(StoreTest, AFlushKeepsWhatAnotherGameStoredButNotOverThisGamesOwnChanges) {
  write_good();
  // Both stores load the same state, so neither knows of the other's later changes until it
  // flushes.
  eng::SettingsStore first, second;
  first.open(file_);
  second.open(file_);
  first.set_int("level_1_2", 1);
  first.set_int("shared", 1);
  ASSERT_TRUE(first.flush());
  second.set_int("level_3_1", 1);
  second.set_int("shared", 2);
  ASSERT_TRUE(second.flush());
  EXPECT_EQ(second.get_int("level_1_2"), 1) << "the flush reads the other game's progress in";
  // The first store set "shared" to 1 before its earlier flush, and the second has stored 2 since.
  // This flush has only level_1_3 to add; writing everything from memory would bring the outdated
  // 1 back.
  first.set_int("level_1_3", 1);
  ASSERT_TRUE(first.flush());

  eng::SettingsStore later;
  later.open(file_);
  expect_good(later);
  for (const char* key : {"level_1_2", "level_1_3", "level_3_1"}) EXPECT_EQ(later.get_int(key), 1) << key;
  EXPECT_EQ(later.get_int("shared"), 2) << "the last flush of a key wins";
}

TEST_F(StoreTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
  write_good();
  write_text(file_, "<settings version=\"1\"><int key=");
  // Moving a file needs a writable folder, so the damaged file cannot be set aside, although its
  // own mode would still allow it to be overwritten. The object also makes the folder writable
  // again if the test ends early.
  ReadOnlyFolder read_only(dir_);
  if (!read_only.ok()) GTEST_SKIP() << "cannot make a folder read-only here";

  eng::SettingsStore store;
  store.open(file_);
  EXPECT_EQ(logged({"\"" + file_ + "\"", "is damaged", "could not keep it aside"}), 1u) << all_logs();
  expect_good(store);
  store.set_int("level_1_2", 1);
  // Clears the message from the open, so that the next count covers only what the flush has to
  // say.
  logs_.clear();
  EXPECT_FALSE(store.flush());
  // Comes before the checks because the folder has to be writable for the second flush and for the
  // removal of the scratch folder.
  read_only.release();
  EXPECT_EQ(logged({"cannot write", "\"" + file_ + "\"", "could not be kept aside"}), 1u) << all_logs();
  EXPECT_EQ(read_text(file_), "<settings version=\"1\"><int key=");

  // The same change is tried again. Now the damaged file can be moved, and only then is the new
  // one written in its place.
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(read_text(file_ + ".damaged-1"), "<settings version=\"1\"><int key=");
  eng::SettingsStore again;
  again.open(file_);
  EXPECT_EQ(again.get_int("level_1_2"), 1);
  EXPECT_EQ(again.get_int("level_1_1"), 1);
}

// --- Write errors ------------------------------------------------------------------

/// Breaks writing into `dir`, where `file` was flushed once; false when this
/// machine cannot break it that way.
struct WriteFault {
  const char* name;
  std::function<bool(const std::string& dir, const std::string& file)> cause;
  std::function<void(const std::string& dir, const std::string& file)> mend;
  std::vector<int> errnos;  // one of them is named in the log line
  const char* step;
  bool old_file_stays;
};

void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }

// Carries the limit from the cause of DiskFull to its mend; the two are separate functions without
// captures and have no other way to share it.
rlimit saved_fsize;
// ReadOnlyFolder cannot be copied, so it is built in place by the cause and destroyed by the mend.
// The optional lets its life span two calls.
std::optional<ReadOnlyFolder> read_only_folder;

// Each row pairs a cause with the step that calls it off. Several error numbers are allowed where
// the same condition can be reported in different ways. The last field is false only for the row
// that deletes the folder, as no old file can survive there.
const WriteFault kWriteFaults[] = {
    {"FolderIsAFile",
     [](const std::string& dir, const std::string&) {
       fs::remove_all(dir);
       write_text(dir, "a file where the folder was");
       return true;
     },
     [](const std::string& dir, const std::string&) { fs::remove(dir); },
     {ENOTDIR, EEXIST},
     "create folder",
     false},
    {"DiskFull",  // the file size limit fails writes as a full disk does
     [](const std::string&, const std::string&) {
       ::signal(SIGXFSZ, SIG_IGN);
       ::getrlimit(RLIMIT_FSIZE, &saved_fsize);
       // Only the soft limit is lowered and the hard one stays, so the mend can raise it again in
       // the same process without privilege. SIGXFSZ is ignored meanwhile, so that a write past 40
       // bytes returns EFBIG and does not end the test program.
       rlimit small = saved_fsize;
       small.rlim_cur = 40;
       return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
     },
     [](const std::string&, const std::string&) {
       ::setrlimit(RLIMIT_FSIZE, &saved_fsize);
       ::signal(SIGXFSZ, SIG_DFL);
     },
     {EFBIG, ENOSPC},
     "write",
     true},
    {"ReadOnlyFolder",
     [](const std::string& dir, const std::string&) {
       read_only_folder.emplace(dir);
       return read_only_folder->ok();
     },
     [](const std::string&, const std::string&) { read_only_folder.reset(); },
     {EACCES, EPERM, EROFS},
     "open",
     true},
};

class WriteErrorTest : public StoreTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(WriteErrorTest, IsLoggedReportedAndRetriedLater) {
  const WriteFault& fault = GetParam();
  // The fault hits a subfolder, so a cause that deletes the folder or makes it read-only leaves
  // the scratch folder itself intact.
  const std::string folder = dir_ + "/sub";
  const std::string file = folder + "/settings.xml";
  eng::SettingsStore store;
  Recorder recorder;
  store.set_observer(&recorder);
  store.open(file);
  store.set_int("level_1_1", 1);
  ASSERT_TRUE(store.flush());
  const std::string before = read_text(file);

  store.set_int("level_1_2", 1);
  if (!fault.cause(folder, file)) {
    // A cause can fail halfway, for instance after it has changed the signal action, so the mend
    // runs here as well before the case is skipped.
    fault.mend(folder, file);
    GTEST_SKIP() << "this machine cannot cause " << fault.name;
  }
  logs_.clear();
  // The result is kept and the fault mended before anything is checked. A check made under the
  // fault could fail for want of a writable file, and an early return would leave the limit in
  // force for later tests.
  const bool ok = store.flush();
  fault.mend(folder, file);

  EXPECT_FALSE(ok);
  EXPECT_EQ(recorder.events.back(), "flush failed");
  const bool named = std::any_of(fault.errnos.begin(), fault.errnos.end(), [&](int err) {
    return logged({"cannot write", "\"" + file + "\"", fault.step, std::strerror(err)}) == 1;
  });
  EXPECT_TRUE(named) << all_logs();
  // A failed flush keeps the change in memory and still pending, which the second flush relies on.
  EXPECT_EQ(store.get_int("level_1_2"), 1);
  if (fault.old_file_stays) {
    EXPECT_EQ(read_text(file), before);
    EXPECT_FALSE(has_temp_file(folder));
  }

  // No value is set again; the retry must find the pending change by itself. Where the folder was
  // deleted, it also has to create the folder and write level_1_1 from memory, since the file that
  // held it is gone.
  ASSERT_TRUE(store.flush()) << all_logs();
  EXPECT_EQ(recorder.events.back(), "flush ok");
  eng::SettingsStore again;
  again.open(file);
  EXPECT_EQ(again.get_int("level_1_1"), 1);
  EXPECT_EQ(again.get_int("level_1_2"), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteErrorTest, ::testing::ValuesIn(kWriteFaults),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Crash safety --------------------------------------------------------------------

#ifdef STORE_KILL_CHILD

/// Appends what the child writes to `text` until `until` appears in it, or the child closed its end.
void read_child(int fd, std::string& text, const char* until = nullptr) {
  char buffer[4096];
  // Without `until` the loop ends only when the child's end of the pipe is closed. The whole text
  // is searched each time, because the awaited words may arrive split over two reads.
  while (!until || text.find(until) == std::string::npos) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.append(buffer, static_cast<size_t>(n));
  }
}

/// The last round the child reported as flushed.
std::optional<int> last_reported(const std::string& text) {
  // Only complete lines count: what follows the last newline may be a number cut short by the
  // kill. For "ready\n1\n2\n" the newlines at 7 and 9 enclose "2"; for "ready\n1\n2" the answer is
  // 1. With "ready" alone nothing was reported yet.
  const size_t end = text.rfind('\n');
  if (end == std::string::npos || end == 0) return std::nullopt;
  const size_t start = text.rfind('\n', end - 1);
  const std::string line = text.substr(start == std::string::npos ? 0 : start + 1, end - start - 1);
  if (line == "ready") return std::nullopt;
  return std::stoi(line);
}

/// The store at `path` holds exactly rounds 1..count; returns count.
int expect_complete_rounds(const std::string& path) {
  eng::SettingsStore store;
  store.open(path);
  const int count = store.get_int("count");
  // Goes one round past the count: for a count of 2, entries 1 and 2 must hold 1 and 2, only
  // "even/2" must be true, and round 3 must be absent. A file that mixes two rounds fails on one
  // of these.
  for (int n = 1; n <= count + 1; ++n) {
    const std::string id = std::to_string(n);
    const bool done = n <= count;
    if (store.get_int("entry " + id) != (done ? n : 0) || store.get_bool("even/" + id) != (done && n % 2 == 0)) {
      ADD_FAILURE() << path << ": round " << n << " is inconsistent with count " << count;
      break;
    }
  }
  return count;
}

// Starts a separate program that flushes one round after another, kills it at a random moment and
// looks at what is left. The file has to be complete each time, and no round that was reported as
// flushed may be missing.
TEST_F(StoreTest, KillAtAnyMomentLeavesTheOldOrTheNewContent) {
  {
    eng::SettingsStore seed;
    seed.open(file_);
    seed.set_int("count", 0);
    ASSERT_TRUE(seed.flush());
  }
  // The seed is new for every run, so the moments vary, and it is added to each failure message so
  // that a failing run can be repeated with the same delays.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("random seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Counted from the child's "ready", so a slow start (sanitizers) does not eat the window.
  std::uniform_int_distribution<int> delay_us(0, 12000);

  constexpr int kKills = 200;
  int confirmed = 0;         // rounds the children reported as flushed
  int count = 0;             // rounds found in the file
  int killed_mid_flush = 0;  // kills that left a flush's temporary file behind
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(STORE_KILL_CHILD, STORE_KILL_CHILD, file_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string said;
    // Blocks until the child says that it is up. The delay is counted from there, so the kill
    // falls into its flushes and not into its start.
    read_child(out[0], said, "ready\n");
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that had ended by itself would make the round worthless, so only death by this
    // signal is accepted.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself, status " << status;
    // Collects what was still in the pipe when the child died. It comes to an end because the
    // parent has closed its own writing end; otherwise the read would wait forever.
    read_child(out[0], said);
    const std::optional<int> reported = last_reported(said);
    ::close(out[0]);
    if (reported) confirmed = *reported;
    // Must come before the store is opened below, because opening removes the leftovers of ended
    // processes. The id names the right file since exec keeps it. Such a leftover proves that the
    // kill fell between the creation of the temporary file and its rename.
    if (fs::exists(file_ + ".tmp-" + std::to_string(child))) ++killed_mid_flush;

    logs_.clear();
    const int previous = count;
    count = expect_complete_rounds(file_);
    EXPECT_TRUE(logs_.empty()) << "after kill " << kill << ":\n" << all_logs();
    // Old content: the last confirmed round; new: the round being flushed.
    EXPECT_GE(count, std::max(confirmed, previous)) << "after kill " << kill;
    // If round 7 was the last one reported, the file may hold 7 or 8: 8 when the kill came after
    // the rename but before the report. Anything higher would be a round that nobody began.
    EXPECT_LE(count, confirmed + 1) << "after kill " << kill;
    // The next child goes on from what is in the file. A round that was stored but not reported
    // therefore counts as confirmed from here on, and it stays so if the next child dies before
    // its first report.
    confirmed = count;
    // The copy follows the file; kills just after the file's rename make it lag.
    EXPECT_LE(expect_complete_rounds(file_ + ".bak"), count);
    EXPECT_FALSE(has_temp_file(dir_)) << "leftovers stay after open";
  }
  // These two checks guard the test itself. Of 200 kills, more than 40 must have left a temporary
  // file, and more than 100 rounds must have been stored; otherwise the kills mostly fell outside
  // the flushes and the checks above proved little.
  EXPECT_GT(count, kKills / 2) << "the children hardly flushed";
  EXPECT_GT(killed_mid_flush, kKills / 5) << "too few kills landed inside a flush";
}

#endif

}  // namespace
