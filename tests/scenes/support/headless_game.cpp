/*
 * Builds input scripts as text, runs them in a separate detective-headless process and searches
 * the printed lines. The script helpers return fragments that callers join in playing order, each
 * with the waits it needs. The game and the test share one settings file: keys are stored before a
 * run and read back after it, and the file lasts until TearDown, so a second run acts as a
 * restart.
 */
#include "scenes/support/headless_game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace fs = std::filesystem;

namespace {

// Drops the time stamp: "[1.5] store flush" gives "store flush", and a line without "] " gives an
// empty text.
std::string text_of(const std::string& line) {
  const size_t at = line.find("] ");
  return at == std::string::npos ? std::string() : line.substr(at + 2);
}

}  // namespace

bool Trace::has(const std::string& text) const { return time_of(text) >= 0; }

// Takes the first line whose whole text matches; stod skips the "[" and stops at the "]".
double Trace::time_of(const std::string& text) const {
  for (const auto& l : lines)
    if (text_of(l) == text) return std::stod(l.substr(1));
  // Negative, so has() can tell a missing line from one logged at time 0.
  return -1;
}

std::vector<std::string> Trace::texts_with(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find("] " + prefix) != std::string::npos) out.push_back(l);
  return out;
}

// The spaces around both patterns keep a name or position from matching as part of a longer one.
// On failure the returned text says what was sought, for use in assertion messages.
std::string Trace::node(const std::string& what, Spot at) const {
  const std::string pos = eng::format(" pos=(%g,%g) ", static_cast<double>(at.x), static_cast<double>(at.y));
  for (const auto& l : lines)
    if (l.find(" " + what + " ") != std::string::npos && l.find(pos) != std::string::npos) return l;
  return "(no " + what + " at" + pos + ")";
}

std::string tap(Spot s) { return eng::format("tap %g %g\n", static_cast<double>(s.x), static_cast<double>(s.y)); }

std::string wait(double seconds) { return eng::format("wait %g\n", seconds); }

// The last move lands on the target before the release: from x 0 to 100 in 4 steps it visits 25,
// 50, 75 and 100.
std::string drag(Spot from, Spot to, int steps) {
  std::string s = eng::format("down %g %g\n", static_cast<double>(from.x), static_cast<double>(from.y));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    s += eng::format("wait 0.017\nmove %g %g\n", static_cast<double>(from.x + (to.x - from.x) * t),
                     static_cast<double>(from.y + (to.y - from.y) * t));
  }
  return s + eng::format("wait 0.017\nup %g %g\n", static_cast<double>(to.x), static_cast<double>(to.y));
}

std::string to_case_screen() { return "wait 9.5\ntap 512 354\nwait 0.5\ntap 513 320\nwait 1.5\n"; }

std::string to_level_screen(int case_no) {
  const size_t k = static_cast<size_t>(case_no - 1);
  return to_case_screen() + tap(slot_picture[k]) + "wait 1\n" + tap(play_button[k]) + "wait 1.5\n";
}

std::string open_slot_beside(int slot) {
  const size_t k = static_cast<size_t>(slot - 1);
  return tap(slot_picture[k]) + "wait 1\n" + tap({play_button[k].x + 8, play_button[k].y + 4}) + "wait 1.5\n";
}

std::string open_slot(int slot) {
  const size_t k = static_cast<size_t>(slot - 1);
  return tap(slot_picture[k]) + "wait 1\n" + tap(play_button[k]) + "wait 1.5\n";
}

std::string find_all_objects(const SceneContent& c) {
  std::string s;
  for (int i = 1; i <= 10; ++i) s += tap(c.object(i).spot) + "wait 1.1\n";
  return s + wait(c.all_found_delay + 0.5);
}

void HeadlessGame::SetUp() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Parameterized test names contain a slash, which would otherwise split the directory name in
  // two.
  for (char& ch : name)
    if (ch == '/') ch = '_';
  dir = fs::path(::testing::TempDir()) / ("detective-headless-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  store = dir / "settings.xml";
}

void HeadlessGame::TearDown() { fs::remove_all(dir); }

Trace HeadlessGame::run(const std::string& script, const std::string& size) {
#ifndef DETECTIVE_HEADLESS
  ADD_FAILURE() << "built without detective-headless";
  return {};
#else
  const fs::path script_file = dir / "script.txt", out = dir / "out.txt";
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the command starts.
  std::ofstream(script_file) << script;
  const std::string command = std::string("'") + DETECTIVE_HEADLESS + "' --size " + size + " --store '" +
                              store.string() + "' '" + script_file.string() + "' > '" + out.string() +
                              "' 2>/dev/null";
  const int status = std::system(command.c_str());
  Trace t;
  // A game ended by a signal has no exit code and reports -1, so checks for 0 fail.
  t.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  for (std::string l; std::getline(in, l);) t.lines.push_back(l);
  return t;
#endif
}

// Needs the path set in SetUp, and flushes and closes the store so the game process finds the keys
// on disk.
void HeadlessGame::store_keys(const std::vector<std::string>& keys) {
  auto& s = eng::SettingsStore::shared();
  s.open(store.string());
  for (const auto& k : keys) s.set_int(k, 1);
  s.flush();
  s.close();
}

int HeadlessGame::stored(const std::string& key) {
  auto& s = eng::SettingsStore::shared();
  s.open(store.string());
  const int v = s.get_int(key);
  s.close();
  return v;
}
