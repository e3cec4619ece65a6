// detective-headless as its users run it: a subprocess with a script, a store
// file and a trace on standard output.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "runner/script.h"
#include "scenes/find/level_1.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int exit_code = -1;
  std::vector<std::string> lines;  // standard output
  std::string errors;              // standard error
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The trace lines whose text (after the time) starts with `prefix`.
std::vector<std::string> texts(const Result& r, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : r.lines) {
    const auto space = l.find("] ");
    if (space != std::string::npos && l.compare(space + 2, prefix.size(), prefix) == 0) out.push_back(l.substr(space + 2));
  }
  return out;
}

// Index of the first trace line whose text is `text`; -1 when there is none.
long index_of(const Result& r, const std::string& text) {
  for (size_t i = 0; i < r.lines.size(); ++i) {
    const auto space = r.lines[i].find("] ");
    if (space != std::string::npos && r.lines[i].substr(space + 2) == text) return static_cast<long>(i);
  }
  return -1;
}

// The line of the first node showing `what` ("sprite Case_01_Level_02_Lock.png")
// in the dump of `scene`.
std::string dump_line(const Result& r, const std::string& scene, const std::string& what) {
  const long header = index_of(r, "dump " + scene);
  if (header < 0) return "(no dump of " + scene + ")";
  for (size_t i = static_cast<size_t>(header) + 1; i < r.lines.size(); ++i) {
    const std::string& l = r.lines[i];
    if (l.find("] dump ") != std::string::npos) break;
    if (l.find(" " + what + " ") != std::string::npos) return l;
  }
  return "(no " + what + " in the dump of " + scene + ")";
}

class HeadlessRunner : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::path(testing::TempDir()) / ("detective-runner-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    store = dir / "settings.xml";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the runner on `script` (from a file, or standard input) with `args`.
  Result run(const std::string& script, const std::string& args, bool from_stdin = false) {
    const fs::path script_file = dir / "script.txt", out = dir / "out.txt", err = dir / "err.txt";
    std::ofstream(script_file, std::ios::binary) << script;
    std::string command = std::string("'") + DETECTIVE_HEADLESS + "' " + args;
    command += from_stdin ? " < '" + script_file.string() + "'" : " '" + script_file.string() + "'";
    command += " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    Result r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(read_file(out));
    for (std::string l; std::getline(lines, l);) r.lines.push_back(l);
    r.errors = read_file(err);
    return r;
  }
  Result run(const std::string& script) { return run(script, store_arg()); }
  std::string store_arg() const { return "--store '" + store.string() + "'"; }

  fs::path dir, store;
};

// Loading screen until its play button has arrived at (512,354) (9.2 s), then
// the title menu's play button at (513,320).
constexpr const char* to_case_selection =
    "# launch to the case-selection screen\n"
    "wait 9.5\n"
    "tap 512 354\n"
    "wait 0.5\n"
    "\n"
    "tap 513 320\n"
    "wait 1.5\n"
    "dump\n";

TEST_F(HeadlessRunner, PlaysTheLaunchToTheCaseSelectionScreen) {
  const Result r = run(to_case_selection);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(texts(r, "scene "),
            (std::vector<std::string>{"scene load_screen", "scene HelloWorld", "scene mainCase_screen"}));
  EXPECT_EQ(texts(r, "music "), (std::vector<std::string>{"music play main.mp3 loop", "music volume 0.6"}));
  EXPECT_LT(index_of(r, "sound click.mp3"), index_of(r, "scene HelloWorld"));
  EXPECT_LT(index_of(r, "scene HelloWorld"), index_of(r, "sound fix_success.mp3"));
  EXPECT_LT(index_of(r, "sound fix_success.mp3"), index_of(r, "scene mainCase_screen"));
  EXPECT_EQ(texts(r, "store set "), std::vector<std::string>{"store set IsLaunchFirst true"});
  EXPECT_GE(index_of(r, "log hello"), 0);

  // A fresh store: the locks of cases 2 to 5 sit on their pictures.
  EXPECT_GE(index_of(r, "dump mainCase_screen"), 0);
  EXPECT_NE(dump_line(r, "mainCase_screen", "sprite Case_01_Level_02_Lock.png").find("pos=(510,530)"), std::string::npos);
  EXPECT_NE(dump_line(r, "mainCase_screen", "sprite Case_01_Level_05_Lock.png").find("pos=(730,250)"), std::string::npos);
  EXPECT_NE(dump_line(r, "mainCase_screen", "sprite back (1).png").find("z=6"), std::string::npos);
}

TEST_F(HeadlessRunner, EveryTraceLineStartsWithTheVirtualTimeInOrder) {
  const Result r = run(to_case_selection);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_FALSE(r.lines.empty());
  const std::regex stamped(R"(^\[(\d+\.\d{3})\] .+$)");
  double last = 0;
  for (const auto& l : r.lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, stamped)) << l;
    const double t = std::stod(m[1].str());
    EXPECT_GE(t, last) << l;
    last = t;
  }
  // 9.5 + one tap frame + 0.5 + one tap frame + 1.5 seconds of frames.
  EXPECT_EQ(r.lines.back().substr(0, 9), "[11.533] ");
}

// Case selection to the case 1 level-selection screen: case 1's picture, then
// its play button once it has popped up (0.3 s delay, 0.5 s growth).
constexpr const char* to_case1_levels =
    "tap 170 530\n"
    "wait 1\n"
    "tap 170 500\n"
    "wait 1.5\n";

// The first scene of case 1 from its level-selection screen, all ten objects
// found in order (the find lock holds for 1 s after each; objects 6 to 10 are
// tested once the panel turned to its second page, 1 s after the fifth find),
// then the all-found check 4 s after the last touch.
std::string solve_level_1() {
  std::string script = "tap 170 530\nwait 1\ntap 170 500\nwait 1\n";
  for (int i = 1; i <= 10; ++i) {
    const Spot spot = level_1::content().object(i).spot;
    script += eng::format("tap %g %g\nwait 1.2\n", double(spot.x), double(spot.y));
  }
  return script + "wait 5\n";
}

// What one run stores, the next run with the same --store sees: run 1 solves
// the first scene of case 1, run 2 finds slot 2's lock parked on the case 1
// level-selection screen, and it no longer counts as the first launch.
TEST_F(HeadlessRunner, ASecondRunWithTheSameStoreSeesWhatTheFirstStored) {
  const Result first = run(std::string(to_case_selection) + to_case1_levels + solve_level_1());
  ASSERT_EQ(first.exit_code, 0) << first.errors;
  ASSERT_GE(index_of(first, "scene level_1"), 0);
  EXPECT_GE(index_of(first, "log hello"), 0);
  const long stored = index_of(first, "store set level_1_1 1");
  ASSERT_GE(stored, 0);
  EXPECT_GT(index_of(first, "store flush"), stored);

  const Result second = run(std::string(to_case_selection) + to_case1_levels + "dump\n");
  ASSERT_EQ(second.exit_code, 0) << second.errors;
  EXPECT_LT(index_of(second, "log hello"), 0);
  EXPECT_TRUE(texts(second, "store set ").empty());
  ASSERT_GE(index_of(second, "dump Case1_level_screen"), 0);
  EXPECT_NE(dump_line(second, "Case1_level_screen", "sprite Case_01_Level_02_Lock.png").find("pos=(2000,2000)"),
            std::string::npos)
      << dump_line(second, "Case1_level_screen", "sprite Case_01_Level_02_Lock.png");
  EXPECT_NE(dump_line(second, "Case1_level_screen", "sprite Case_01_Level_03_Lock.png").find("pos=(850,530)"),
            std::string::npos)
      << dump_line(second, "Case1_level_screen", "sprite Case_01_Level_03_Lock.png");
}

TEST_F(HeadlessRunner, DesignCoordinatesAreScaledToTheWindow) {
  const Result r = run("wait 9.5\ntap 512 354\nwait 0.5\ndump\n", store_arg() + " --size 2048x1536");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_GE(index_of(r, "scene HelloWorld"), 0);
  EXPECT_NE(dump_line(r, "HelloWorld", "sprite Play.png").find("pos=(1026,640)"), std::string::npos) << dump_line(r, "HelloWorld", "sprite Play.png");
}

TEST_F(HeadlessRunner, ReadsTheScriptFromStandardInput) {
  const Result r = run("wait 1\ndump\n", store_arg(), /*from_stdin=*/true);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(texts(r, "dump "), std::vector<std::string>{"dump load_screen"});
}

TEST_F(HeadlessRunner, TheBackKeyOnTheLoadingScreenEndsTheRun) {
  const Result r = run("wait 0.5\nback\nwait 5\ndump\n");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines.back(), "[0.500] quit");
  EXPECT_TRUE(texts(r, "dump").empty());
}

TEST_F(HeadlessRunner, BackgroundStopsTheClockAndSurfaceRestoresWithoutRestarting) {
  const Result r = run("wait 1\nbackground\nwait 5\nforeground\nsurface\nwait 0.5\ndump\n");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(texts(r, "music "), (std::vector<std::string>{"music play main.mp3 loop", "music volume 0.6", "music pause",
                                                          "music resume"}));
  EXPECT_EQ(texts(r, "effects "), (std::vector<std::string>{"effects pause", "effects resume"}));
  EXPECT_EQ(texts(r, "scene "), std::vector<std::string>{"scene load_screen"});
  const auto restore = texts(r, "restore ");
  ASSERT_GE(restore.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(restore.begin(), restore.begin() + 3),
            (std::vector<std::string>{"restore reinit_primitives", "restore invalidate_state_cache",
                                      "restore reload_shaders"}));
  EXPECT_EQ(restore.back(), "restore restore_defaults");
  EXPECT_GE(index_of(r, "music pause"), 0);
  EXPECT_EQ(r.lines[static_cast<size_t>(index_of(r, "music pause"))].substr(0, 8), "[1.000] ");
  // The five seconds in the background did not pass for the game.
  const auto dump = std::find_if(r.lines.begin(), r.lines.end(), [](const std::string& l) {
    return l.find("] dump ") != std::string::npos;
  });
  ASSERT_NE(dump, r.lines.end());
  EXPECT_EQ(dump->substr(0, 8), "[1.500] ");
}

// Runs the runner on `store` with `script` after its options (a quoted path,
// or "< path" for standard input) and expects it refused: exit 2, `message`
// the one line on standard error, no store written. `timeout` kills a run that waits (on a FIFO) or
// reads without end (from /dev/zero), so that the test ends either way.
void expect_refused(const fs::path& store, const char* name, const std::string& script, const std::string& message) {
  const fs::path err = store.parent_path() / "err.txt";
  const std::string command = std::string("timeout -s KILL 10 '") + DETECTIVE_HEADLESS + "' --store '" +
                              store.string() + "' " + script + " > /dev/null 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << name << ": ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 2) << name;
  EXPECT_EQ(read_file(err), "detective-headless: " + message + "\n") << name;
  EXPECT_FALSE(fs::exists(store)) << name;
}

TEST_F(HeadlessRunner, AScriptPathItCannotReadIsRefusedInOneLine) {
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  };
  fs::create_directories(dir / "folder");
  const fs::path fifo = dir / "fifo.txt", big = dir / "big.txt", long_line = dir / "long.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(big) << std::string(runner::max_script_bytes + 1, '\n');  // blank lines: a script, but too large
  std::ofstream(long_line) << "wait 1\n# " << std::string(runner::max_line_bytes, 'x') << "\ndump\n";
  const Case cases[] = {
      {"folder", (dir / "folder").string(), (dir / "folder").string() + ": is a folder, not a script"},
      {"missing", (dir / "none.txt").string(), (dir / "none.txt").string() + ": No such file or directory"},
      // Before: a FIFO held the runner for ever, /dev/zero grew it to 8.4 GB in 15 s.
      {"fifo", fifo.string(), fifo.string() + ": not a regular file"},
      {"dev_zero", "/dev/zero", "/dev/zero: not a regular file"},
      {"dev_urandom", "/dev/urandom", "/dev/urandom: not a regular file"},
      {"too_large", big.string(), big.string() + ": 16777217 bytes, more than the 16777216 allowed"},
      {"line_too_long", long_line.string(), long_line.string() + ": line 2: longer than 4096 bytes"},
  };
  for (const Case& c : cases) expect_refused(store, c.name, "'" + c.path + "'", c.message);
}

TEST_F(HeadlessRunner, StandardInputOverTheSizeOfAScriptIsRefusedInOneLine) {
  struct Case {
    const char* name;
    std::string source;
    std::string message;
  };
  const fs::path long_line = dir / "long.txt";
  std::ofstream(long_line) << "wait 1\n" << std::string(runner::max_line_bytes + 1, 'w') << "\n";
  const Case cases[] = {
      // Before: 8.4 GB in 15 s from /dev/zero, 4.2 GB from /dev/urandom.
      {"dev_zero", "/dev/zero", "standard input: more than the 16777216 bytes allowed"},
      {"dev_urandom", "/dev/urandom", "standard input: more than the 16777216 bytes allowed"},
      {"line_too_long", long_line.string(), "standard input: line 2: longer than 4096 bytes"},
  };
  for (const Case& c : cases) expect_refused(store, c.name, "< '" + c.source + "'", c.message);
}

TEST_F(HeadlessRunner, AnErrorQuotesOnlyTheStartOfALongLine) {
  // Before: a 100 MB unknown word came back as a 200 MB error line.
  const std::string word = "é" + std::string(runner::max_line_bytes - 10, 'z');
  const Result r = run("dump\n" + word + " 1\n");
  EXPECT_EQ(r.exit_code, 1);
  const std::string quoted = "é" + std::string(runner::max_quote_bytes - 2, 'z') + "...";
  EXPECT_EQ(r.errors, "detective-headless: " + (dir / "script.txt").string() + ": line 2: unknown command \"" +
                          quoted + "\": " + quoted + "\n");
  // Cut where a character starts, never inside one.
  const Result cut = run(std::string(runner::max_quote_bytes - 1, 'a') + "é\n");
  EXPECT_NE(cut.errors.find("\"" + std::string(runner::max_quote_bytes - 1, 'a') + "...\""), std::string::npos)
      << cut.errors;
}

TEST_F(HeadlessRunner, AFailedWriteToStandardOutputEndsTheRunWithAMessage) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const fs::path script = dir / "script.txt", err = dir / "err.txt";
  std::ofstream(script) << "wait 1\ndump\nwait 100\n";
  const std::string command = std::string("'") + DETECTIVE_HEADLESS + "' " + store_arg() + " '" + script.string() +
                              "' > /dev/full 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(read_file(err), "detective-headless: cannot write the trace to standard output: " +
                                std::string(std::strerror(ENOSPC)) + "\n");
}

// Scripts and options the runner refuses before it runs anything.
struct Refusal {
  const char* name;
  const char* args;  // null: just the test's --store
  const char* script;
  int exit_code;
  const char* message;  // expected in standard error
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << (r.args ? r.args : "") << " | " << r.script; }
};

class HeadlessRunnerRefuses : public HeadlessRunner, public testing::WithParamInterface<Refusal> {};

TEST_P(HeadlessRunnerRefuses, WithAMessageAndRunsNothing) {
  const Refusal& p = GetParam();
  const Result r = run(p.script, p.args ? p.args : store_arg());
  EXPECT_EQ(r.exit_code, p.exit_code);
  EXPECT_NE(r.errors.find(p.message), std::string::npos) << r.errors;
  EXPECT_TRUE(r.lines.empty()) << r.lines.front();
  EXPECT_FALSE(fs::exists(store));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HeadlessRunnerRefuses,
    testing::Values(
        Refusal{"unknown_command", nullptr, "jump 1 2\n", 1, "line 1: unknown command \"jump\""},
        Refusal{"after_comments", nullptr, "# start\n\nwait 1\nfly\n", 1, "line 4: unknown command \"fly\""},
        Refusal{"wait_without_seconds", nullptr, "wait\n", 1, "line 1: wait takes one number"},
        Refusal{"wait_negative", nullptr, "wait -1\n", 1, "line 1: wait takes one number"},
        Refusal{"wait_not_a_number", nullptr, "wait 1s\n", 1, "line 1: wait takes one number"},
        // Beyond a double's range of frame counts (undefined in the conversion), or days of frames.
        Refusal{"wait_1e300", nullptr, "wait 1e300\n", 1, "line 1: wait takes one number of seconds, from 0 to 3600"},
        Refusal{"wait_1e9", nullptr, "dump\nwait 1e9\n", 1, "line 2: wait takes one number of seconds, from 0 to 3600"},
        Refusal{"wait_just_over_an_hour", nullptr, "wait 3600.5\n", 1, "line 1: wait takes one number"},
        Refusal{"wait_infinite", nullptr, "wait inf\n", 1, "line 1: wait takes one number"},
        Refusal{"wait_nan", nullptr, "wait nan\n", 1, "line 1: wait takes one number"},
        Refusal{"tap_one_coordinate", nullptr, "tap 1\n", 1, "line 1: tap takes X Y"},
        Refusal{"tap_too_many", nullptr, "tap 1 2 3 4\n", 1, "line 1: tap takes X Y"},
        Refusal{"id_not_an_integer", nullptr, "dump\ndown 1 2 x\n", 1, "line 2: down takes X Y"},
        Refusal{"back_with_argument", nullptr, "back now\n", 1, "line 1: back takes no arguments"},
        Refusal{"no_store", "", "dump\n", 2, "--store FILE is required"},
        Refusal{"size_without_height", "--store s.xml --size 1024", "dump\n", 2, "--size needs WxH"},
        Refusal{"zero_size", "--store s.xml --size 0x768", "dump\n", 2, "--size needs WxH"},
        Refusal{"missing_assets", "--store s.xml --assets /nonexistent/assets", "dump\n", 2, "not a folder"},
        Refusal{"unknown_option", "--store s.xml --fast", "dump\n", 2, "unknown option --fast"}),
    [](const testing::TestParamInfo<Refusal>& param_info) { return std::string(param_info.param.name); });


// --- A store path that is not the game's to write ------------------------------------

/// Something of the user's at the --store path, made by `make`; `intact`
/// tells whether it is still there as it was made.
struct NotTheGames {
  const char* name;
  const char* logged;  // in the one line the run logs about it
  std::function<bool(const fs::path& at)> make;
  std::function<bool(const fs::path& at)> intact;
  friend void PrintTo(const NotTheGames& c, std::ostream* os) { *os << c.name; }
};

constexpr const char* kOldStore = "<settings version=\"1\"><int key=\"level_1_1\" value=\"1\"/></settings>";

const NotTheGames kNotTheGames[] = {
    {"folder_with_a_file", "is a folder, not a regular file: it is left as it is",
     [](const fs::path& at) { return fs::create_directory(at) && (std::ofstream(at / "notes.txt") << "notes").good(); },
     [](const fs::path& at) { return fs::is_directory(fs::symlink_status(at)) && read_file(at / "notes.txt") == "notes"; }},
    {"fifo", "is a FIFO, not a regular file: it is left as it is",
     [](const fs::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; },
     [](const fs::path& at) { return fs::is_fifo(fs::symlink_status(at)); }},
    // A store its user made read-only, from before the checksum: the run would rewrite it, and stores the first launch.
    {"read_only_file", "is read-only (mode 0444): it is read but never written",
     [](const fs::path& at) { return (std::ofstream(at) << kOldStore).good() && ::chmod(at.c_str(), 0444) == 0; },
     [](const fs::path& at) {
       struct stat st {};
       return ::lstat(at.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) == 0444 &&
              read_file(at) == kOldStore;
     }},
};

class HeadlessRunnerStore : public HeadlessRunner, public testing::WithParamInterface<NotTheGames> {};

// The run plays on and tries to save (the first launch, at each trip to the
// background and at the end), but the --store path stays as it was: nothing
// moved aside, nothing written in its place, one line in the log.
TEST_P(HeadlessRunnerStore, ThatIsNotTheGamesToWriteIsLeftAsItIs) {
  const NotTheGames& c = GetParam();
  ASSERT_TRUE(c.make(store));
  const Result r = run("wait 1\nbackground\nwait 1\nforeground\nwait 1\nback\n");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_TRUE(c.intact(store));
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
  }
  size_t said = 0;
  for (const auto& line : texts(r, "log settings store: ")) said += line.find(c.logged) != std::string::npos;
  EXPECT_EQ(said, 1u) << testing::PrintToString(texts(r, "log settings store: "));
  EXPECT_EQ(texts(r, "store flush"), std::vector<std::string>(2, "store flush failed"));
  EXPECT_EQ(texts(r, "store set "), std::vector<std::string>{"store set IsLaunchFirst true"});
}

INSTANTIATE_TEST_SUITE_P(Paths, HeadlessRunnerStore, testing::ValuesIn(kNotTheGames),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
