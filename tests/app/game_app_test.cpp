// Launch, surface recreation and the background round trip, through the native
// entry as the platform side calls it.
#include <algorithm>
#include <functional>

#include "app/game_app.h"
#include "app/native_entry.h"
#include "app/support/game_fixture.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "screens/HelloWorld.h"
#include "screens/load_screen.h"

namespace {

using eng::Director;

// Drops every entry that starts with "log " and keeps the rest in order, so a test can compare the
// whole list of events exactly without depending on how many messages were logged. Where a log
// line's place matters, the tests look at the unfiltered list instead.
std::vector<std::string> without_logs(const std::vector<std::string>& events) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (!e.starts_with("log ")) out.push_back(e);
  return out;
}

// Finds the first entry that contains `part` anywhere in it. An absent entry gives
// `events.size()`, one past the last index, so a lone "less than" check against a missing
// right-hand event would pass. The restore test closes that gap by chaining its checks: a missing
// middle event fails as the left side of the next one.
size_t index_of(const std::vector<std::string>& events, const std::string& part) {
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].find(part) != std::string::npos) return i;
  return events.size();
}

class LaunchTest : public GameTest {
 protected:
  /// Launches and plays on to the title menu once the play button is in.
  void launch_to_title_menu() {
    // The play button can be tapped only after the loading screen has run for a while, hence the
    // 9.5 virtual seconds. The tap reads the button's real position, and the extra step lets the
    // scene change take effect. A failed ASSERT here leaves only this helper, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    native_entry(1024, 768);
    driver.advance(9.5);
    tap_at(running<load_screen>()->play_button->position());
    driver.step();
    ASSERT_EQ(running_name(), "HelloWorld");
  }
};

TEST_F(LaunchTest, FirstNativeEntryLaunchesTheGameInOrder) {
  native_entry(1024, 768);

  auto& d = Director::shared();
  EXPECT_EQ(d.view(), &eng::View::shared());
  EXPECT_EQ(d.win_size(), (eng::Size{1024, 768}));
  EXPECT_FALSE(d.display_stats());
  EXPECT_DOUBLE_EQ(d.animation_interval(), 1.0 / 60);
  EXPECT_NE(dynamic_cast<game_app*>(eng::Application::shared()), nullptr);
  EXPECT_NE(running<load_screen>(), nullptr);

  // An exact list: any further sound, store write or scene change during the launch fails here.
  // The greeting is filtered out, so the next check places it between the store write and the
  // scene.
  EXPECT_EQ(without_logs(backend.texts()), (std::vector<std::string>{"music play main.mp3 loop", "music volume 0.6",
                                                                     "store set IsLaunchFirst true",
                                                                     "scene load_screen"}));
  EXPECT_TRUE(in_order(backend.texts(), {"store set IsLaunchFirst true", "log hello", "scene load_screen"}));
  // The launch sets the key in memory but doesn't write it out. The "killed" case of
  // LaterLaunchTest rests on this.
  EXPECT_FALSE(backend.has("store flush"));
  EXPECT_TRUE(eng::SettingsStore::shared().get_bool("IsLaunchFirst"));
  EXPECT_TRUE(backend.music_playing());
  EXPECT_FLOAT_EQ(backend.music_volume(), 0.6f);
}

TEST_F(LaunchTest, FrameSizeIsTheSurfaceSizeAndScreensScaleByIt) {
  native_entry(1280, 720);
  EXPECT_EQ(Director::shared().win_size(), (eng::Size{1280, 720}));
  auto* screen = running<load_screen>();
  ASSERT_NE(screen, nullptr);
  // The factors are window size over design size: 1280 / 1024 = 1.25 and 720 / 768 = 0.9375. The
  // two differ, so a screen that used one factor for both axes would fail.
  EXPECT_FLOAT_EQ(screen->scale_x, 1.25f);
  EXPECT_FLOAT_EQ(screen->scale_y, 0.9375f);
  EXPECT_EQ(screen->background->position(), (eng::Vec2{640, 360}));
}

// What the launch finds under "IsLaunchFirst", and whether it greets.
struct LaunchFirstCase {
  const char* name;
  int stored;  // -1: missing, else the boolean stored before the launch
  bool greets;
};

class LaunchFirstTest : public GameTest, public ::testing::WithParamInterface<LaunchFirstCase> {};

TEST_P(LaunchFirstTest, HelloOnlyWhileTheKeyReadsFalse) {
  const auto& c = GetParam();
  // With -1 nothing is written and the key stays missing; 0 stores false and 1 stores true. A
  // missing key and a stored false must lead to the same greeting.
  if (c.stored >= 0) eng::SettingsStore::shared().set_bool("IsLaunchFirst", c.stored == 1);
  // Storing true beforehand may record the very event counted below, so the list is emptied before
  // the launch.
  backend.clear_events();

  native_entry(1024, 768);
  EXPECT_EQ(backend.count("log hello"), c.greets ? 1u : 0u);
  EXPECT_EQ(backend.count("store set IsLaunchFirst true"), c.greets ? 1u : 0u);
  EXPECT_TRUE(eng::SettingsStore::shared().get_bool("IsLaunchFirst"));
  EXPECT_EQ(running_name(), "load_screen");
}

INSTANTIATE_TEST_SUITE_P(Keys, LaunchFirstTest,
                         ::testing::Values(LaunchFirstCase{"missing", -1, true}, LaunchFirstCase{"false", 0, true},
                                           LaunchFirstCase{"true", 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// How the first run left the game, and whether the next launch greets again.
struct LaterLaunchCase {
  const char* name;
  // Runs after the first launch and reaches the game only through shared objects, since a
  // parameter has no access to the fixture.
  std::function<void()> leave;
  size_t flushes;  // by the way it left
  bool greets_again;
};

class LaterLaunchTest : public LaunchTest, public ::testing::WithParamInterface<LaterLaunchCase> {};

// Plays two launches in one test process. Between them the director, the store and the flags are
// reset by hand, so that only what reached the settings file can carry over.
TEST_P(LaterLaunchTest, FindsIsLaunchFirstOnceTheStoreWroteIt) {
  const auto& c = GetParam();
  native_entry(1024, 768);
  ASSERT_TRUE(backend.has("log hello"));
  backend.clear_events();
  c.leave();
  EXPECT_EQ(backend.count("store flush"), c.flushes);

  // A new process: nothing in memory but the file.
  Director::shared().reset();
  // Closing must not write pending values: in the "killed" case the key is still unwritten here,
  // and the second launch is expected to greet again.
  eng::SettingsStore::shared().close();
  progress::reset_flags_for_tests();
  eng::SettingsStore::shared().open(store_path);
  // Without this the first launch's greeting could still be in the list and satisfy the checks on
  // the second one.
  backend.clear_events();

  native_entry(1024, 768);
  EXPECT_EQ(backend.has("log hello"), c.greets_again);
  EXPECT_EQ(backend.has("store set IsLaunchFirst true"), c.greets_again);
  EXPECT_EQ(running_name(), "load_screen");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LaterLaunchTest,
    ::testing::Values(
        // The progress flush takes the key along.
        LaterLaunchCase{"progress_flush", [] { progress::complete(1, 1); }, 1, false},
        // The store writes what is pending when the game goes to the background, once.
        LaterLaunchCase{"background",
                        [] {
                          // Goes to the background twice. The second time nothing is pending, so
                          // the expected flush count stays 1.
                          eng::Application::shared()->enter_background();
                          eng::Application::shared()->will_enter_foreground();
                          eng::Application::shared()->enter_background();
                        },
                        1, false},
        LaterLaunchCase{"quit", [] { Director::shared().end(); }, 1, false},
        // Killed with nothing flushed: the key never reached the file.
        LaterLaunchCase{"killed", [] {}, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LaunchTest, LaterNativeEntriesRestoreTheDrawingStateAndCreateNothing) {
  ASSERT_NO_FATAL_FAILURE(launch_to_title_menu());
  // A marker in the game's state: if a later entry reset the progress flags, the check inside the
  // loop would no longer read 2.
  case1_lock1 = 2;

  eng::Application* app = eng::Application::shared();
  eng::Scene* scene = Director::shared().running_scene();
  // Logs when the notification arrives, which puts it into the same event list as the restore
  // steps and lets their order be compared. `this` is the key by which the observer is removed at
  // the end.
  eng::NotificationCenter::shared().add_observer("event_come_to_foreground", this,
                                                 [] { eng::log("notified event_come_to_foreground"); });
  // A texture that cannot load logs at every reload: it shows where the reload falls.
  eng::TextureCache::shared().get("restore_probe_missing.png");

  // Counts native entries, the launch being the first. Two repeats show that restoring works more
  // than once.
  for (int call = 2; call <= 3; ++call) {
    SCOPED_TRACE(call);
    backend.clear_events();
    // The size differs from the launch's on purpose: the window size must still read 1024 x 768
    // afterwards.
    native_entry(800, 480);

    const auto events = backend.texts();
    EXPECT_EQ(without_logs(events),
              (std::vector<std::string>{"restore reinit_primitives", "restore invalidate_state_cache",
                                        "restore reload_shaders", "restore reload_textures",
                                        "restore restore_defaults"}));
    const size_t shaders = index_of(events, "restore reload_shaders");
    const size_t textures = index_of(events, "restore_probe_missing.png");
    EXPECT_LT(index_of(events, "restore reload_textures"), textures);
    const size_t notified = index_of(events, "log notified event_come_to_foreground");
    const size_t defaults = index_of(events, "restore restore_defaults");
    EXPECT_LT(shaders, textures);
    EXPECT_LT(textures, notified);
    EXPECT_LT(notified, defaults);
    // Nothing may follow the defaults, not even a log line. A missing entry fails too, because its
    // index would already equal the size.
    EXPECT_EQ(defaults + 1, events.size());

    EXPECT_EQ(eng::Application::shared(), app);
    EXPECT_EQ(Director::shared().running_scene(), scene);
    EXPECT_EQ(Director::shared().win_size(), (eng::Size{1024, 768}));
    EXPECT_EQ(case1_lock1, 2);
    // `posted()` keeps its entries across the loop, unlike the backend's events. The count is
    // therefore 1 after call 2 and 2 after call 3, which also proves that the launch itself posted
    // none.
    EXPECT_EQ(std::count(eng::NotificationCenter::shared().posted().begin(),
                         eng::NotificationCenter::shared().posted().end(), "event_come_to_foreground"),
              call - 1);
  }
  // Another second of frames gives a scene change or music start that was merely scheduled the
  // time to show up.
  driver.advance(1);
  EXPECT_EQ(running_name(), "HelloWorld");
  EXPECT_FALSE(backend.has("scene load_screen"));
  EXPECT_TRUE(backend.texts("music ").empty());
  eng::NotificationCenter::shared().remove_observers(this);
}

TEST_F(LaunchTest, BackgroundStopsTheClockAndPausesSoundForegroundResumes) {
  native_entry(1024, 768);
  // Stops while the portrait is still sliding in; otherwise its position couldn't tell a paused
  // clock from a running one.
  driver.advance(1.5);
  auto* screen = running<load_screen>();
  ASSERT_NE(screen, nullptr);
  eng::Application* app = eng::Application::shared();

  backend.clear_events();
  app->did_enter_background();
  EXPECT_EQ(backend.texts(), (std::vector<std::string>{"music pause", "effects pause"}));
  EXPECT_FALSE(Director::shared().is_animating());
  const double paused_at = now();
  const eng::Vec2 portrait = screen->portrait->position();
  // At 60 frames a second these steps would be five seconds of play, yet neither the clock nor the
  // portrait may move.
  for (int i = 0; i < 300; ++i) driver.step();
  EXPECT_DOUBLE_EQ(now(), paused_at);
  EXPECT_EQ(screen->portrait->position(), portrait);

  backend.clear_events();
  app->will_enter_foreground();
  EXPECT_EQ(backend.texts(), (std::vector<std::string>{"music resume", "effects resume"}));
  EXPECT_TRUE(Director::shared().is_animating());
  EXPECT_FALSE(backend.music_paused());
  EXPECT_FALSE(backend.effects_paused());
  driver.advance(0.5);
  // The clock goes on from where it stopped; the frames stepped in the background are not caught
  // up. The tolerance absorbs the rounding of summed frame times.
  EXPECT_NEAR(now(), paused_at + 0.5, 1e-9);
  EXPECT_EQ(running<load_screen>(), screen);
  EXPECT_NE(screen->portrait->position(), portrait);  // the slide goes on
}

TEST_F(LaunchTest, PlaysFromLaunchToTheCaseSelection) {
  ASSERT_NO_FATAL_FAILURE(launch_to_title_menu());
  tap_at(running<HelloWorld>()->play_button->position());
  driver.step();
  EXPECT_EQ(running_name(), "mainCase_screen");
  EXPECT_TRUE(in_order(backend.texts(), {"scene load_screen", "sound click.mp3", "scene HelloWorld",
                                         "sound fix_success.mp3", "scene mainCase_screen"}));
  // The music started at launch plays on through both scene changes and is not started again.
  EXPECT_EQ(backend.count("music play main.mp3 loop"), 1u);
}

}  // namespace
