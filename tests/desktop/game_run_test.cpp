// The real game in the `detective` program on SDL's offscreen video driver and
// dummy audio driver, driven by replayed input; its screenshots are compared
// with what the game's own pictures at their design spots must show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "desktop/support/desktop_support.h"
#include "desktop/support/screen_model.h"
#include "desktop/support/xvfb.h"

namespace {

using desktop_test::CheckResult;
using desktop_test::Picture;
using desktop_test::ScreenModel;
using desktop_test::Shown;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

struct ProgramRun {
  int exit_code = -1;
  std::string log;
  bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }
  size_t count(const std::string& text) const {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
};

constexpr const char* offscreen = "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software";

/// Runs the program with `args` under env(1) with `env` (options first, then
/// assignments). A run that blocks is ended after `seconds` (exit code 124).
ProgramRun run_program(const desktop_test::ScratchDir& dir, const std::string& args, const std::string& env = offscreen,
                       int seconds = 240) {
  const std::string log = dir / "run.log";
  const std::string command = "timeout " + std::to_string(seconds) + " env " + env + " SDL_AUDIODRIVER=dummy " + quoted(DETECTIVE_DESKTOP_PROGRAM) +
                              " --store " + quoted(dir / "store/settings.xml") + " --assets " +
                              quoted(DETECTIVE_ASSET_DIR) + " " + args + " > " + quoted(log) + " 2>&1";
  ProgramRun r;
  const int status = std::system(command.c_str());
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  r.log = text.str();
  return r;
}

std::string explain(const CheckResult& c) {
  std::string s = std::to_string(c.checked) + " points checked";
  for (size_t i = 0; i < c.mismatches.size() && i < 8; ++i) s += "\n  " + c.mismatches[i];
  return s;
}

/// Every predicted point over node `index` matches, and enough were predicted.
void expect_shows(const Picture& shot, const ScreenModel& model, size_t index, const char* what, int at_least = 12) {
  ASSERT_FALSE(shot.empty()) << what << ": no screenshot";
  const CheckResult c = model.check(shot, index);
  EXPECT_GE(c.checked, at_least) << what << ": too few predictable points; " << explain(c);
  EXPECT_TRUE(c.mismatches.empty()) << what << ": " << explain(c);
}

// The loading screen's timeline in frames of 1/60 s (frame F ends at (F + 1) / 60 s):
// the portrait and plate are up at 2.0 s, the bar ticks 4 % every 0.2 s from
// 2.2 s, the more-games button arrives at 3.7 s, the 26th tick (7.2 s) shrinks
// the portrait, bar, plate and number and sends the play button, which
// arrives at 9.2 s.
constexpr long bar_20_frame = 185;   // 3.1 s: five ticks
constexpr long bar_40_frame = 245;   // 4.1 s: ten ticks
constexpr long play_frame = 575;     // 9.6 s
constexpr long click_frame = 580;
constexpr long title_frame = 600;

/// `background` false: its background drawn empty.
ScreenModel loading(int w, int h, float bar, bool background = true) {
  ScreenModel m(w, h, DETECTIVE_ASSET_DIR);
  if (background) m.add({"loading_screen_bg.png", 512, 384});
  m.add({"poitrat_loading_02.png", 512, 354})
      .add({"count_button.png", 512, 280})
      .add({"poitrat_loading_01.png", 512, 354, 1, bar})
      // The number on the plate is text.
      .unknown(452, 250, 572, 310);
  return m;
}
constexpr size_t bar_layer = 3;

/// The title menu 20 frames after the play button was clicked.
ScreenModel title_menu(int w, int h) {
  ScreenModel m(w, h, DETECTIVE_ASSET_DIR);
  m.add({"Theme_BG_01.png", 512, 384})
      .add({"Tittle.png", 509, 540})
      .add({"Play.png", 513, 320})
      .add({"Line.png", 150, 384})  // rests at its start for its first 1.5 s
      .add({"Theme_BG_02.png", 512, 384})
      .add({"Theme_BG_03.png", 512, 384})
      // Pulsing nodes: their scale actions have absolute targets, so in a
      // big window they first shrink towards them.
      .pulsing({"Character.png", 512, 280}, 0.45f, 1)
      .pulsing({"Crdits_btn.png", 513, 150}, 0.45f, 1)
      .pulsing({"More.png", 730, 96}, 0.3f, 0.8f);
  return m;
}

struct RunCase {
  const char* name;
  int width, height;
  const char* extra;  // more switches
  bool finger;        // the play button is tapped with a finger instead of clicked
  const char* log_line = nullptr;
  size_t log_count = 0;  // how often the run logs `log_line`
};

class GameRun : public testing::TestWithParam<RunCase> {
 protected:
  /// The window point of a design spot.
  std::pair<int, int> spot(float x, float y) const {
    const RunCase& c = GetParam();
    return {int(x * float(c.width) / 1024), int(float(c.height) - y * float(c.height) / 768)};
  }
  desktop_test::ScratchDir dir{std::string("run-") + GetParam().name};
};

TEST_P(GameRun, LoadingScreenAndTitleMenuShowTheirNodesWhereTheGamePutsThem) {
  const RunCase& c = GetParam();
  const auto [px, py] = spot(512, 354);  // the play button's resting spot
  std::ofstream script(dir / "script.txt");
  script << bar_20_frame << " screenshot " << (dir / "bar20.png") << "\n"
         << bar_40_frame << " screenshot " << (dir / "bar40.png") << "\n"
         << play_frame << " screenshot " << (dir / "play.png") << "\n";
  if (c.finger) {
    script << click_frame << " finger-down 11 " << px << " " << py << "\n" << click_frame + 1 << " finger-up 11 " << px << " " << py << "\n";
  } else {
    script << click_frame << " click " << px << " " << py << "\n";
  }
  script.close();
  const ProgramRun run = run_program(dir, "--size " + std::to_string(c.width) + "x" + std::to_string(c.height) + " --frames " +
                                       std::to_string(title_frame + 1) + " --script " + quoted(dir / "script.txt") +
                                       " --screenshot " + quoted(dir / "title.png") + " " + c.extra);
  ASSERT_EQ(run.exit_code, 0) << run.log;
  EXPECT_FALSE(run.logged("could not be loaded")) << run.log;
  if (c.log_line) {
    EXPECT_EQ(run.count(c.log_line), c.log_count) << run.log;
  }

  // The bar grows from the left over the portrait.
  const Picture bar20 = Picture::load(dir / "bar20.png");
  const Picture bar40 = Picture::load(dir / "bar40.png");
  ASSERT_EQ(bar20.width(), c.width);
  ASSERT_EQ(bar20.height(), c.height);
  expect_shows(bar20, loading(c.width, c.height, 0.2f), bar_layer, "bar at 20 %");
  ScreenModel at40 = loading(c.width, c.height, 0.4f);
  at40.add({"more_game_button.png", 900, 60});
  expect_shows(bar40, at40, bar_layer, "bar at 40 %");
  expect_shows(bar40, at40, at40.size() - 1, "more-games button arrived");
  // The 20 % picture does not fit the 40 % frame: the bar really moved.
  EXPECT_FALSE(loading(c.width, c.height, 0.2f).check(bar40, bar_layer).mismatches.empty());

  // The portrait, bar, plate and number have shrunk away; the play button has arrived.
  ScreenModel ready(c.width, c.height, DETECTIVE_ASSET_DIR);
  ready.add({"loading_screen_bg.png", 512, 384}).add({"more_game_button.png", 900, 60}).add({"play_button.png", 512, 354});
  const Picture play = Picture::load(dir / "play.png");
  expect_shows(play, ready, 2, "play button at its spot");
  expect_shows(play, ready, 0, "loading background", 100);

  // A click on it opens the title menu.
  const ScreenModel title = title_menu(c.width, c.height);
  const Picture shot = Picture::load(dir / "title.png");
  expect_shows(shot, title, 1, "title picture");
  expect_shows(shot, title, 2, "title menu play button");
  expect_shows(shot, title, 0, "title menu background", 100);
}

INSTANTIATE_TEST_SUITE_P(Runs, GameRun,
                         testing::Values(RunCase{"standard_window", 1024, 768, "", false},
                                         RunCase{"twice_the_size", 2048, 1536, "", false},
                                         RunCase{"finger_tap", 1024, 768, "", true},
                                         // 601 frames: at 1.5, 3.0, ... 9.0 s.
                                         RunCase{"surface_recreated_every_1_5_s", 1024, 768,
                                                 "--recreate-surface-every 1.5", false, "drawing surface recreated", 6}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- quitting, the background and a lost surface -----------------------------------------

class Program : public testing::Test {
 protected:
  ProgramRun play(const std::string& script, long frames, const std::string& extra = "") {
    std::ofstream(dir / "script.txt") << script;
    return run_program(dir, "--frames " + std::to_string(frames) + " --script " + quoted(dir / "script.txt") + " " + extra);
  }
  desktop_test::ScratchDir dir{"program"};
};

struct QuitCase {
  const char* name;
  const char* script;
  long ended_at;
};

class Quit : public Program, public testing::WithParamInterface<QuitCase> {};

TEST_P(Quit, TheBackKeyOnTheFirstScreensAndClosingTheWindowEndTheGame) {
  const ProgramRun run = play(GetParam().script, 900);
  EXPECT_EQ(run.exit_code, 0) << run.log;
  EXPECT_TRUE(run.logged("the game ended at frame " + std::to_string(GetParam().ended_at))) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Cases, Quit,
                         testing::Values(QuitCase{"escape_on_the_loading_screen", "30 back\n", 30},
                                         QuitCase{"android_back_on_the_loading_screen", "40 android-back\n", 40},
                                         QuitCase{"window_closed_on_the_loading_screen", "50 close\n", 50},
                                         QuitCase{"escape_on_the_title_menu", "580 click 512 414\n620 back\n", 620},
                                         QuitCase{"window_closed_on_the_title_menu", "580 click 512 414\n640 close\n", 640}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Program, TheGameStandsStillWhileTheWindowIsAwayAndCarriesOnAfter) {
  // Minimised for 300 frames from 1.0 s: the bar shows 40 % 300 frames later than it would.
  const ProgramRun run = play("60 minimize\n360 restore\n" + std::to_string(bar_40_frame + 300) + " screenshot " +
                                  (dir / "bar40.png") + "\n",
                              bar_40_frame + 301);
  ASSERT_EQ(run.exit_code, 0) << run.log;
  expect_shows(Picture::load(dir / "bar40.png"), loading(1024, 768, 0.4f), bar_layer, "bar at 40 % after the break");
}

TEST_F(Program, ARenderDeviceResetReloadsThePicturesAndTheScreenCarriesOn) {
  const ProgramRun run = play("200 device-reset\n" + std::to_string(bar_40_frame) + " screenshot " + (dir / "bar40.png") + "\n",
                              bar_40_frame + 1);
  ASSERT_EQ(run.exit_code, 0) << run.log;
  EXPECT_EQ(run.count("render device reset"), 1u) << run.log;
  EXPECT_FALSE(run.logged("could not be loaded")) << run.log;
  expect_shows(Picture::load(dir / "bar40.png"), loading(1024, 768, 0.4f), bar_layer, "bar at 40 % after the reset");
}

struct RendererCase {
  const char* name;
  const char* env;
  const char* logged;
};

class Renderers : public Program, public testing::WithParamInterface<RendererCase> {};

// The game picks its renderer (SDL_RENDER_DRIVER names one), says which, and
// draws the same loading screen on it.
TEST_P(Renderers, TheLoadingScreenShowsOnTheChosenRenderer) {
  const RendererCase& c = GetParam();
  const ProgramRun run = run_program(dir, "--frames " + std::to_string(bar_20_frame + 1) + " --screenshot " + quoted(dir / "bar20.png"),
                                     c.env);
  ASSERT_EQ(run.exit_code, 0) << run.log;
  EXPECT_EQ(run.count("renderer: "), 1u) << run.log;
  EXPECT_TRUE(run.logged(c.logged)) << run.log;
  EXPECT_TRUE(run.logged("first frame presented")) << run.log;
  expect_shows(Picture::load(dir / "bar20.png"), loading(1024, 768, 0.2f), bar_layer, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Choice, Renderers,
    testing::Values(RendererCase{"default", "-u SDL_RENDER_DRIVER SDL_VIDEODRIVER=offscreen", "renderer: "},
                    RendererCase{"named_software", "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software",
                                 "renderer: software (SDL_RENDER_DRIVER)"},
                    RendererCase{"named_opengl", "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl",
                                 "renderer: opengl (SDL_RENDER_DRIVER)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Program, WithoutADisplayItSaysHowToRunIt) {
  const ProgramRun run = run_program(dir, "--frames 10", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_EQ(run.exit_code, 1) << run.log;
  EXPECT_TRUE(run.logged("cannot open the game window")) << run.log;
  EXPECT_TRUE(run.logged("xvfb-run -a ")) << run.log;
  EXPECT_TRUE(run.logged("SDL_VIDEODRIVER=offscreen ")) << run.log;
}

TEST_F(Program, WithNoDisplayItDoesNotPlayUnseenOnTheOffscreenFallback) {
  const ProgramRun run = run_program(dir, "--frames 10", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  if (run.exit_code == 0 && !run.logged("only SDL's")) GTEST_SKIP() << "a real video device is reachable here";
  EXPECT_EQ(run.exit_code, 1) << run.log;
  EXPECT_TRUE(run.logged("cannot open the game window")) << run.log;
  EXPECT_TRUE(run.logged("xvfb-run -a ")) << run.log;
}

TEST_F(Program, BadSwitchesAreRefusedWithTheUsage) {
  const ProgramRun run = run_program(dir, "--size 10by10");
  EXPECT_EQ(run.exit_code, 2) << run.log;
  EXPECT_TRUE(run.logged("bad value \"10by10\" for --size")) << run.log;
  EXPECT_TRUE(run.logged("usage: detective")) << run.log;
}

TEST_F(Program, AStoreLockThatIsAFifoNeitherBlocksTheGameNorStopsItSaving) {
  std::filesystem::create_directories(dir / "store");
  const std::string lock = dir / "store/settings.xml.lock";
  ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
  // Leaving the loading screen stores the first launch.
  const ProgramRun run = play("580 click 512 414\n640 close\n", 700);
  ASSERT_EQ(run.exit_code, 0) << (run.exit_code == 124 ? "the game blocked\n" : "") << run.log;
  EXPECT_TRUE(run.logged("cannot lock \"" + lock + "\" (not a regular file)")) << run.log;
  std::ifstream store(dir / "store/settings.xml");
  std::stringstream text;
  text << store.rdbuf();
  EXPECT_NE(text.str().find("IsLaunchFirst"), std::string::npos) << text.str();
}

TEST_F(Program, ABadScriptIsRefusedBeforeAWindowOpens) {
  const ProgramRun run = play("12 dance\n", 10);
  EXPECT_EQ(run.exit_code, 2) << run.log;
  EXPECT_TRUE(run.logged("script line 1: unknown verb dance")) << run.log;
}

// What cannot be a script, and numbers the game cannot hold, are refused in
// one line before a window opens. Before: /dev/zero grew the program by
// 600 MB a second, a FIFO held it for good, a folder ran as an empty script;
// under ASan the three lines stopped the run as a signed overflow and two
// float-to-int casts out of range.
TEST_F(Program, AScriptItCannotHoldIsRefusedInOneLineBeforeAWindowOpens) {
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  };
  const std::string fifo = dir / "fifo.txt", folder = dir / "folder";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(folder);
  const std::string lines[] = {"9223372036854775807 click 10 10", "0 click 1e30 1e30", "0 down 3e9 3e9"};
  const auto line_file = [&](size_t i) { return dir / ("line" + std::to_string(i) + ".txt"); };
  for (size_t i = 0; i < std::size(lines); ++i) std::ofstream(line_file(i)) << "# one\n" << lines[i] << "\n";
  const Case cases[] = {
      {"dev_zero", "/dev/zero", "script /dev/zero: not a regular file"},
      {"fifo", fifo, "script " + fifo + ": not a regular file"},
      {"folder", folder, "script " + folder + ": is a folder, not a script"},
      {"frame_at_the_counters_end", line_file(0), line_file(0) + ": script line 2: expected a frame number from 0 to"},
      {"click_far_outside", line_file(1), line_file(1) + ": script line 2: click needs X Y, each from -65536 to 65536"},
      {"press_far_outside", line_file(2), line_file(2) + ": script line 2: down needs X Y, each from -65536 to 65536"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_program(dir, "--frames 5 --script " + quoted(c.path), offscreen, 10);
    EXPECT_EQ(run.exit_code, 2) << c.name << (run.exit_code == 124 ? ": it blocked\n" : "\n") << run.log;
    EXPECT_EQ(run.log.rfind("detective: " + c.message, 0), 0u) << c.name << ": " << run.log;
    EXPECT_EQ(run.count("\n"), 1u) << c.name << ": " << run.log;
    EXPECT_FALSE(std::filesystem::exists(dir / "store/settings.xml")) << c.name;
  }
}

// A screenshot is written beside its place and then renamed into it: what is
// at the path that is not a regular file is left exactly as it is, with a log
// line, and the game ends normally. Before: a FIFO held the game in open()
// until it was killed.
TEST_F(Program, AScreenshotPathThatIsNoRegularFileIsLeftAsItIs) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool in_script;  // `N screenshot PATH` in place of --screenshot PATH
    const char* path;
    const char* logged;  // empty: written
  };
  const Case cases[] = {
      {"fifo", false, "shot/fifo.png", "it is a FIFO"},
      {"fifo_in_the_script", true, "shot/fifo.png", "it is a FIFO"},
      {"link_to_a_fifo", false, "shot/link.png", "it is a FIFO"},
      {"folder", false, "shot/folder.png", "it is a folder"},
      {"link_to_a_picture", true, "shot/picture_link.png", ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir / "shot");
    fs::create_directories(dir / "shot/folder.png");
    std::ofstream(dir / "shot/folder.png/mine.txt") << "kept";
    ASSERT_EQ(::mkfifo((dir / "shot/fifo.png").c_str(), 0600), 0);
    fs::create_symlink("fifo.png", dir / "shot/link.png");
    std::ofstream(dir / "shot/picture.png") << "old";
    fs::create_symlink("picture.png", dir / "shot/picture_link.png");
    const std::string path = dir / c.path;
    std::ofstream(dir / "script.txt") << (c.in_script ? "4 screenshot " + path + "\n" : "");
    const ProgramRun run = run_program(dir, "--frames 5 --script " + quoted(dir / "script.txt") +
                                                (c.in_script ? "" : " --screenshot " + quoted(path)),
                                       offscreen, 20);
    EXPECT_EQ(run.exit_code, 0) << c.name << (run.exit_code == 124 ? ": it blocked\n" : "\n") << run.log;
    if (*c.logged) {
      EXPECT_EQ(run.count("screenshot " + path + " not written: " + c.logged), 1u) << c.name << ": " << run.log;
    } else {
      EXPECT_FALSE(run.logged("not written")) << c.name << ": " << run.log;
      EXPECT_EQ(Picture::load(dir / "shot/picture.png").width(), 1024) << c.name;
    }
    // Everything is as it was made, but for the picture a link leads to.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "shot/fifo.png"))) << c.name;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "shot/link.png"))) << c.name;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "shot/picture_link.png"))) << c.name;
    std::ifstream kept(dir / "shot/folder.png/mine.txt");
    std::string text;
    EXPECT_TRUE(std::getline(kept, text) && text == "kept") << c.name;
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir / "shot")) {
      ++entries;
      EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << c.name << ": left behind: " << entry.path();
    }
    EXPECT_EQ(entries, 5u) << c.name;
  }
}

// Under a real X server, an ASan build of the program ends clean with the
// project's LeakSanitizer suppressions (tests/lsan.supp), which the asan test
// preset hands every run. Before, every such run exited 1 on a buffer that
// libdbus, which SDL's X11 video brings in, never frees.
TEST_F(Program, UnderAnXServerAnASanBuildEndsWithoutALeakReport) {
#ifndef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "only an ASan build looks for leaks";
#endif
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const desktop_test::Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  // This suite's runs leave leaks unchecked (tests/CMakeLists.txt); this one checks them.
  const ProgramRun run = run_program(dir, "--frames 30",
                                     "DISPLAY=" + server.display() +
                                         " SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=1 " +
                                         quoted("LSAN_OPTIONS=suppressions=" DETECTIVE_SOURCE_DIR
                                                "/tests/lsan.supp:print_suppressions=0"));
  EXPECT_EQ(run.exit_code, 0) << run.log;
  EXPECT_FALSE(run.logged("LeakSanitizer")) << run.log;
  EXPECT_TRUE(run.logged("first frame presented")) << run.log;
}

// --- signals ------------------------------------------------------------------------------

/// The program playing in real time (no --frames), started straight from
/// here so that a signal reaches it and no shell; stopped with SIGKILL if it
/// still runs when it goes.
class PlayingProgram {
 public:
  PlayingProgram(const desktop_test::ScratchDir& dir, bool hang_up_ignored) : log_(dir / "run.log") {
    const std::string store = dir / "store/settings.xml";
    std::vector<std::string> args = {DETECTIVE_DESKTOP_PROGRAM, "--store", store, "--assets", DETECTIVE_ASSET_DIR};
    // Made before fork(): the child only execs.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "SDL_", 4) != 0) env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      // As a fresh login's program has them, whatever the test runner ignores.
      for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::signal(sig, SIG_DFL);
      if (hang_up_ignored) ::signal(SIGHUP, SIG_IGN);  // what nohup does
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~PlayingProgram() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PlayingProgram(const PlayingProgram&) = delete;
  PlayingProgram& operator=(const PlayingProgram&) = delete;

  std::string log() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// Waits up to `seconds` for `text` in the log.
  bool wait_for_log(const std::string& text, int seconds) const {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds); std::chrono::steady_clock::now() < end;) {
      if (log().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void send(int sig) const { ::kill(pid_, sig); }
  /// Its wait status once it ended within `seconds`; nullopt while it runs.
  std::optional<int> ended(int seconds) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return status;
      }
      if (std::chrono::steady_clock::now() >= end) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  std::string log_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

struct SignalCase {
  const char* name;
  int signal;
  bool hang_up_ignored = false;  // started under nohup: SIGHUP changes nothing
};

class Signals : public testing::TestWithParam<SignalCase> {
 protected:
  desktop_test::ScratchDir dir{std::string("signal-") + GetParam().name};
};

// A signal that asks the game to end lets it write what is pending (the
// first launch is stored only at the next flush, the background or the end).
// Before, SIGHUP ended it unwritten.
TEST_P(Signals, EndTheGameAfterItWritesWhatIsPending) {
  const SignalCase& c = GetParam();
  PlayingProgram game(dir, c.hang_up_ignored);
  ASSERT_TRUE(game.wait_for_log("first frame presented", 60)) << game.log();
  game.send(c.signal);
  if (c.hang_up_ignored) {
    EXPECT_FALSE(game.ended(1)) << "SIGHUP ended the game under nohup\n" << game.log();
    game.send(SIGTERM);
  }
  const std::optional<int> status = game.ended(60);
  ASSERT_TRUE(status) << "still running 60 s after the signal\n" << game.log();
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << game.log();
  EXPECT_EQ(WEXITSTATUS(*status), 0) << game.log();
  std::ifstream store(dir / "store/settings.xml");
  std::stringstream text;
  text << store.rdbuf();
  EXPECT_NE(text.str().find("<bool key=\"IsLaunchFirst\" value=\"true\""), std::string::npos) << text.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, Signals,
                         testing::Values(SignalCase{"sigterm", SIGTERM}, SignalCase{"sigint", SIGINT},
                                         SignalCase{"sighup", SIGHUP}, SignalCase{"sighup_under_nohup", SIGHUP, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- pictures and sounds that would swell or crash -----------------------------------------

/// A run on the game's own assets but for a few files of the test's own: a
/// later --assets takes the place of the one run_program gives.
class OwnAssets : public Program {
 protected:
  OwnAssets() { desktop_test::link_assets(DETECTIVE_ASSET_DIR, assets); }
  /// The file that takes the place of the game's asset `name`.
  std::string replace(const std::string& name) const {
    const std::string path = assets + "/" + name;
    std::filesystem::remove(path);
    return path;
  }
  /// Plays `script` after the play button of the loading screen was clicked
  /// and the title menu shot.
  ProgramRun play_own(const std::string& script, long frames) {
    return play(std::to_string(click_frame) + " click 512 414\n" + std::to_string(title_frame) + " screenshot " +
                    (dir / "title.png") + "\n" + script,
                frames, "--assets " + quoted(assets));
  }
  /// The title menu was up.
  void expect_title_menu() const {
    expect_shows(Picture::load(dir / "title.png"), title_menu(1024, 768), 1, "title picture");
  }
  const std::string assets = dir / "assets";
};

TEST_F(OwnAssets, APictureLargerThanTheLimitIsRefusedFromItsHeaderAndDrawnEmpty) {
  // 16384 x 16384 grey texels in about 300 kB: a gigabyte or two, decoded.
  const std::string huge = replace("loading_screen_bg.png");
  ASSERT_TRUE(desktop_test::write_grey_png(huge, 16384, 16384));
  const ProgramRun run = play_own(std::to_string(bar_20_frame) + " screenshot " + (dir / "bar20.png") + "\n", title_frame + 1);
  ASSERT_EQ(run.exit_code, 0) << run.log;
  EXPECT_EQ(run.count("picture " + huge + ": 16384x16384 texels, more than the 4096x4096 allowed"), 1u) << run.log;
  EXPECT_EQ(run.count("picture \"loading_screen_bg.png\" could not be loaded from " + huge + "; shown empty"), 1u)
      << run.log;
  // The loading screen over nothing: black where its background would be.
  const ScreenModel bare = loading(1024, 768, 0.2f, false);
  expect_shows(Picture::load(dir / "bar20.png"), bare, 0, "portrait over an empty background");
  expect_shows(Picture::load(dir / "bar20.png"), bare, bar_layer - 1, "bar at 20 %");
  expect_title_menu();
}

TEST_F(OwnAssets, SoundsThatWouldCrashOrSwellTheMixerAreRefusedAndTheGameGoesOn) {
  // As the music: 144 bytes of WAV with no channels (SIGFPE in the mixer's loader).
  desktop_test::write_wav(replace("main.mp3"), {0, 22050, 16}, std::string(100, '\0'));
  // As effects: 2 MiB of silent MP3 frames (decoded whole, 90 MB), and 20 kB
  // of WAV at 1 Hz (stretched to the mixer's 44.1 kHz, 600 MB).
  const std::string click = replace("click.mp3");
  desktop_test::write_silent_mp3(click, 2u << 20);
  desktop_test::write_wav(replace("fix_success.mp3"), {1, 1, 8}, std::string(20000, '\x80'));
  // The title menu's play button plays the second effect.
  const ProgramRun run = play_own(std::to_string(title_frame + 10) + " click 513 448\n", title_frame + 40);
  ASSERT_EQ(run.exit_code, 0) << run.log;
  EXPECT_EQ(run.count("music \"main.mp3\" could not be loaded from " + assets + "/main.mp3 (0 channels); no music"), 1u)
      << run.log;
  EXPECT_EQ(run.count("effect \"click.mp3\" could not be loaded from " + click + " (" +
                      std::to_string(std::filesystem::file_size(click)) + " bytes, more than the 1048576 allowed)"),
            1u)
      << run.log;
  EXPECT_EQ(run.count("effect \"fix_success.mp3\" could not be loaded from " + assets +
                      "/fix_success.mp3 (a sample rate of 1 Hz, outside 8000 to 384000)"),
            1u)
      << run.log;
  expect_title_menu();
}

}  // namespace
