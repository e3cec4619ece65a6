// Each first scene played to its end through detective-headless, from the
// launch, with a --store file: the key is stored, scene 2's slot opens on the
// level-selection screen in the same run and again after a restart. The taps
// come from the scene tables.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "scenes/common/hidden_object_scene.h"
#include "scenes/find/find_scenes.h"

#ifdef DETECTIVE_HEADLESS

namespace {

namespace fs = std::filesystem;

std::string tap(Spot s) { return eng::format("tap %g %g\n", static_cast<double>(s.x), static_cast<double>(s.y)); }

// Selection slots: pictures and play buttons, the same on every selection screen.
constexpr Spot slot_picture[5] = {{170, 530}, {510, 530}, {850, 530}, {260, 250}, {730, 250}};
constexpr Spot play_button[5] = {{170, 500}, {510, 500}, {850, 500}, {260, 220}, {730, 220}};

/// Launch to case C's level-selection screen, its slides done.
std::string to_level_screen(int case_no) {
  const size_t k = static_cast<size_t>(case_no - 1);
  return "wait 9.5\ntap 512 354\nwait 0.5\ntap 513 320\nwait 1.5\n" + tap(slot_picture[k]) + "wait 1\n" +
         tap(play_button[k]) + "wait 1.5\n";
}

/// Scene 1 from its level-selection screen, every object found from the table.
std::string play_scene(const SceneContent& c) {
  std::string s = tap(slot_picture[0]) + "wait 1\n" + tap(play_button[0]) + "wait 1.5\n";
  for (int i = 1; i <= 10; ++i) s += tap(c.object(i).spot) + "wait 1.1\n";
  s += eng::format("wait %g\n", c.all_found_delay + 0.5);
  return s + tap(c.solved_spots.level_button) + "wait 1.5\n";
}

/// Slot 2 touched and given time to pop up, the screen dumped, then its play
/// button touched off its very spot (a button at scale 0 answers there alone).
std::string open_slot2() {
  return tap(slot_picture[1]) + "wait 1\ndump\n" + tap({play_button[1].x + 8, play_button[1].y + 4}) + "wait 0.5\n";
}

struct Trace {
  int exit_code = -1;
  std::vector<std::string> lines;

  bool has(const std::string& text) const {
    for (const auto& l : lines)
      if (l.size() > 10 && l.substr(l.find("] ") + 2) == text) return true;
    return false;
  }
  std::vector<std::string> texts_with(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find("] " + prefix) != std::string::npos) out.push_back(l);
    return out;
  }
  /// The dump line of the node showing `what` at design spot `at` (window 1024 x 768).
  std::string node(const std::string& what, Spot at) const {
    const std::string pos = eng::format(" pos=(%g,%g) ", static_cast<double>(at.x), static_cast<double>(at.y));
    for (const auto& l : lines)
      if (l.find(" " + what + " ") != std::string::npos && l.find(pos) != std::string::npos) return l;
    return "(no " + what + " at" + pos + ")";
  }
};

class Playthrough : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    dir = fs::path(::testing::TempDir()) / ("detective-playthrough-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    store = dir / "settings.xml";
    // Cases 2 to 5 open on the case-selection screen: the previous cases solved earlier.
    auto& s = eng::SettingsStore::shared();
    s.open(store.string());
    for (int c = 1; c <= 4; ++c) s.set_int(eng::format("level_%d_5", c), 1);
    s.flush();
    s.close();
  }
  void TearDown() override { fs::remove_all(dir); }

  Trace run(const std::string& script) {
    const fs::path script_file = dir / "script.txt", out = dir / "out.txt";
    std::ofstream(script_file) << script;
    const std::string command = std::string("'") + DETECTIVE_HEADLESS + "' --store '" + store.string() + "' '" +
                                script_file.string() + "' > '" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    Trace t;
    t.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    for (std::string l; std::getline(in, l);) t.lines.push_back(l);
    return t;
  }
  /// Slot 2 selected (its glow shown, its play button up) and its play button
  /// leading to scene 2 of the case (only logged while that class is missing).
  static void expect_slot2_open(const Trace& t, int case_no) {
    const std::string glow = t.node("sprite Case_01_Level_Glow.png", slot_picture[1]);
    EXPECT_NE(glow.find(" visible=1 "), std::string::npos) << glow;
    const std::string play = t.node("sprite level_Play.png", play_button[1]);
    EXPECT_EQ(play.find(" scale=(0,0) "), std::string::npos) << play;
    const std::string scene2 = case_no == 1 ? "level1_2" : eng::format("Case%d_level_2", case_no);
    EXPECT_TRUE(t.has("scene " + scene2) || t.has("log scene " + scene2 + " is missing")) << scene2;
  }
  int stored(const std::string& key) {
    auto& s = eng::SettingsStore::shared();
    s.open(store.string());
    const int v = s.get_int(key);
    s.close();
    return v;
  }

  fs::path dir, store;
};

TEST_P(Playthrough, CompletingTheSceneOpensSlotTwoNowAndAfterARestart) {
  const SceneContent& c = find_scenes()[GetParam()].content();
  const std::string key = eng::format("level_%d_1", c.case_no);
  const std::string screen = eng::format("Case%d_level_screen", c.case_no);
  const std::string lock = eng::format("Case_%02d_Level_02_Lock.png", c.case_no);

  const Trace first = run(to_level_screen(c.case_no) + play_scene(c) + open_slot2());
  ASSERT_EQ(first.exit_code, 0);
  EXPECT_TRUE(first.has(std::string("scene ") + c.class_name));
  EXPECT_TRUE(first.has("store set " + key + " 1"));
  EXPECT_TRUE(first.has("dump " + screen)) << "the level button leads back to " << screen;
  // This run: the lock flag opens the slot at the touch.
  expect_slot2_open(first, c.case_no);
  EXPECT_EQ(stored(key), 1);

  const Trace second = run(to_level_screen(c.case_no) + open_slot2());
  ASSERT_EQ(second.exit_code, 0);
  // After a restart: the stored key parks the lock and the touch selects the slot.
  EXPECT_NE(second.node("sprite " + lock, {2000, 2000}).find(" pos=(2000,2000) "), std::string::npos)
      << second.node("sprite " + lock, {2000, 2000});
  expect_slot2_open(second, c.case_no);
}

TEST_P(Playthrough, WithoutTheSceneSlotTwoStaysLocked) {
  const SceneContent& c = find_scenes()[GetParam()].content();
  const Trace t = run(to_level_screen(c.case_no) + open_slot2());
  ASSERT_EQ(t.exit_code, 0);
  const std::string glow = t.node("sprite Case_01_Level_Glow.png", slot_picture[1]);
  EXPECT_NE(glow.find(" visible=0 "), std::string::npos) << glow;
  EXPECT_TRUE(t.texts_with("log scene ").empty());
}

std::string class_name(const ::testing::TestParamInfo<size_t>& p) { return find_scenes()[p.param].content().class_name; }

INSTANTIATE_TEST_SUITE_P(FindScenes, Playthrough, ::testing::Range<size_t>(0, 5), class_name);

}  // namespace

#endif  // DETECTIVE_HEADLESS
