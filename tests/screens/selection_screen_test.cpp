// The six selection screens: build, run unlock, stored unlock and its guards,
// play buttons and the bottom bar. Expectations are written out here, screen by
// screen, rather than read back from the screens' own tables.
#include <regex>

#include "app/scene_table.h"
#include "app/support/game_fixture.h"
#include "screens/Case1_level_screen.h"
#include "screens/Case2_level_screen.h"
#include "screens/Case3_level_screen.h"
#include "screens/Case4_level_screen.h"
#include "screens/Case5_level_screen.h"
#include "screens/level_screen_table.h"
#include "screens/mainCase_screen.h"

namespace {

constexpr double frame = eng::HeadlessDriver::frame;

// A point in design coordinates. SelectionTest::spot() turns it into window coordinates.
struct Spot {
  float x, y;
};
// Per slot: picture target, picture (and lock) start, title start, title target, play button.
const Spot picture_target[5] = {{170, 530}, {510, 530}, {850, 530}, {260, 250}, {730, 250}};
// Slots 1 and 4 come in from the left, 3 and 5 from the right, and slot 2 from above. Pictures,
// titles and locks share these starts.
const Spot picture_start[5] = {{-170, 530}, {510, 900}, {1300, 530}, {-330, 250}, {1300, 250}};
// Titles end 120 below their picture in the upper row and 130 below in the lower one, so unlike
// the pictures they also move vertically.
const Spot title_target[5] = {{170, 410}, {510, 410}, {850, 410}, {260, 120}, {730, 120}};
// The play buttons sit 30 below the picture centres and so inside the pictures. One touch can
// therefore hit both, which a test below relies on.
const Spot play_spot[5] = {{170, 500}, {510, 500}, {850, 500}, {260, 220}, {730, 220}};

// How often a stored unlock starts the play button's pop-up: a single time, in each frame until
// the button begins to grow, or in each frame as long as the last touch lies in the picture.
// GuardTest checks the three.
enum class Guard { once, while_hidden, every_frame };

// What one screen is expected to show and do. The arrays are indexed by slot minus one, and entry
// 0 is unused where slot 1, which has no lock, needs no value.
struct ScreenSpec {
  const char* name;
  SceneFactory factory;
  std::array<const char*, 5> pictures;
  bool titles;
  // These point at the game's global unlock variables. A test writes 2 through them, before the
  // screen is built, to mark a slot as unlocked in this run.
  std::array<int*, 5> flags;           // [0] unused
  // Names in the settings store. A stored 1 stands for an unlock from an earlier run, which takes
  // a different path from the flags above.
  std::array<const char*, 5> keys;     // [0] unused
  std::array<const char*, 5> targets;  // class names
  const char* play_sound;
  const char* previous;
  std::array<Guard, 5> guards;  // [0] unused
  // Seconds between selecting slot 2 through a stored unlock and the first growth of its play
  // button. The other slots use 0.3.
  double slot2_delay;
};

// The order of rows matters: tests use specs[0] as the case selection, specs[4] as
// Case4_level_screen and specs + 1 onwards as the level screens. On the case selection slot k
// depends on key level_(k-1)_5, on the screen of case n on level_n_(k-1).
const ScreenSpec specs[] = {
    {"mainCase_screen",
     &mainCase_screen::scene,
     {"Case_01.png", "Case_02.png", "Case_03.png", "Case_04.png", "Case_05.png"},
     true,
     {nullptr, &case_var1, &case_var2, &case_var3, &case_var4},
     {nullptr, "level_1_5", "level_2_5", "level_3_5", "level_4_5"},
     {"Case1_level_screen", "Case2_level_screen", "Case3_level_screen", "Case4_level_screen", "Case5_level_screen"},
     "bomb.mp3",
     "HelloWorld",
     {Guard::once, Guard::while_hidden, Guard::while_hidden, Guard::while_hidden, Guard::while_hidden},
     0.3},
    {"Case1_level_screen",
     &Case1_level_screen::scene,
     {"Case_01_Level_01.png", "Case_01_Level_02.png", "Case_01_Level_03.png", "Case_01_Level_04.png",
      "Case_01_Level_05.png"},
     true,
     {nullptr, &case1_lock1, &case1_lock2, &case1_lock3, &case1_lock4},
     {nullptr, "level_1_1", "level_1_2", "level_1_3", "level_1_4"},
     {"level_1", "level1_2", "level_2", "level_3", "level_5"},
     "button.mp3",
     "mainCase_screen",
     {Guard::once, Guard::once, Guard::once, Guard::once, Guard::once},
     0.3},
    {"Case2_level_screen",
     &Case2_level_screen::scene,
     {"Case_02_Level_01.png", "Case_02_Level_02.png", "Case_02_Level_03.png", "Case_02_Level_04.png",
      "Case_02_Level_05.png"},
     true,
     {nullptr, &case2_lock1, &case2_lock2, &case2_lock3, &case2_lock4},
     {nullptr, "level_2_1", "level_2_2", "level_2_3", "level_2_4"},
     {"case2_level_1", "Case2_level_2", "Case2_level_3", "Case2_level_4", "Case2_level_5"},
     "button.mp3",
     "mainCase_screen",
     {Guard::once, Guard::once, Guard::while_hidden, Guard::while_hidden, Guard::while_hidden},
     0.3},
    {"Case3_level_screen",
     &Case3_level_screen::scene,
     {"Case_03_Level_01.png", "Case_03_Level_02.png", "Case_03_Level_03.png", "Case_03_Level_04.png",
      "Case_03_Level_05.png"},
     true,
     {nullptr, &case3_lock1, &case3_lock2, &case3_lock3, &case3_lock4},
     {nullptr, "level_3_1", "level_3_2", "level_3_3", "level_3_4"},
     {"case3_level_1", "Case3_level_2", "Case3_level_3", "Case3_level_4", "Case3_level_5"},
     "button.mp3",
     "mainCase_screen",
     {Guard::once, Guard::once, Guard::while_hidden, Guard::while_hidden, Guard::while_hidden},
     0.3},
    {"Case4_level_screen",
     &Case4_level_screen::scene,
     {"Case_04_Level_01.png", "Case_04_Level_02.png", "Case_04_Level_03.png", "Case_04_Level_04.png",
      "Case_04_Level_05.png"},
     false,
     {nullptr, &case4_lock1, &case4_lock2, &case4_lock3, &case4_lock4},
     {nullptr, "level_4_1", "level_4_2", "level_4_3", "level_4_4"},
     {"case4_level_1", "Case4_level_2", "Case4_level_3", "Case4_level_4", "Case4_level_5"},
     "button.mp3",
     "mainCase_screen",
     {Guard::once, Guard::every_frame, Guard::while_hidden, Guard::while_hidden, Guard::while_hidden},
     0.1},
    {"Case5_level_screen",
     &Case5_level_screen::scene,
     {"Case_05_Level_01.png", "Case_05_Level_02.png", "Case_05_Level_03.png", "Case_05_Level_04.png",
      "Case_05_Level_05.png"},
     true,
     {nullptr, &case5_lock1, &case5_lock2, &case5_lock3, &case5_lock4},
     {nullptr, "level_5_1", "level_5_2", "level_5_3", "level_5_4"},
     {"case5_level_1", "Case5_level_2", "Case5_level_3", "Case5_level_4", "Case5_level_5"},
     "button.mp3",
     "mainCase_screen",
     {Guard::once, Guard::every_frame, Guard::while_hidden, Guard::while_hidden, Guard::while_hidden},
     0.1},
};

// The name also becomes a GoogleTest suffix, so it must stay limited to letters, digits and
// underscores.
std::string spec_name(const ScreenSpec& s) { return s.name; }
bool is_case_selection(const ScreenSpec& s) { return std::string(s.name) == "mainCase_screen"; }
/// The case of a level-selection screen ("Case3_level_screen": 3).
int spec_case(const ScreenSpec& s) { return s.name[4] - '0'; }

// Shared helpers for the six screens. Tests count slots from 1 to 5 as the keys and pictures do,
// and the helpers subtract one for the arrays.
class SelectionTest : public GameTest {
 protected:
  // Works from the factory in the row, so one helper serves all six classes. Flags and stored keys
  // must be set before the call, because the build decides from the flags which locks to create.
  SelectionScreen* open(const ScreenSpec& spec) {
    auto& director = eng::Director::shared();
    director.set_view(&eng::View::shared());
    director.run_with_scene(spec.factory());
    screen = running<SelectionScreen>();
    return screen;
  }
  /// Lets the slides end (1.0 s).
  void settle() { driver.advance(1.0); }
  eng::Vec2 spot(const Spot& s) const { return design(s.x, s.y); }
  // The tap goes to where the picture ends its slide, so settle() has to come first.
  void touch_picture(int k) { tap_at(spot(picture_target[k - 1])); }
  /// A touch on nothing but the background.
  void touch_elsewhere() { tap_design(1000, 700); }
  eng::Sprite& play(int k) const { return *screen->play_button[k - 1]; }
  int selected(int k) const { return screen->slot_selected[k - 1]; }

  // Points into the running scene and is not owned here. After a scene change it must be fetched
  // again with running<SelectionScreen>().
  SelectionScreen* screen = nullptr;
};

class EveryScreenTest : public SelectionTest, public ::testing::WithParamInterface<ScreenSpec> {};

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenTest, ::testing::ValuesIn(specs),
                         [](const auto& p) { return spec_name(p.param); });

// The first half runs before any frame has passed, so start positions can be compared exactly. The
// second half lets the slides end and checks the targets.
TEST_P(EveryScreenTest, BuildsTheSlotsAndTheBar) {
  const auto& spec = GetParam();
  ASSERT_NE(open(spec), nullptr);
  EXPECT_EQ(running_name(), spec.name);
  EXPECT_EQ(screen->background->texture()->name(), "Level_Screen_BG.png");
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const int i = k - 1;
    EXPECT_EQ(screen->slot_pic[i]->texture()->name(), spec.pictures[i]);
    EXPECT_EQ(screen->slot_pic[i]->position(), spot(picture_start[i]));
    EXPECT_EQ(screen->slot_glow[i]->texture()->name(), "Case_01_Level_Glow.png");
    // The glow does not slide: it waits hidden at the picture's target until the slot is selected.
    EXPECT_EQ(screen->slot_glow[i]->position(), spot(picture_target[i]));
    EXPECT_FALSE(screen->slot_glow[i]->visible());
    EXPECT_EQ(screen->play_button[i]->texture()->name(), "level_Play.png");
    EXPECT_EQ(screen->play_button[i]->position(), spot(play_spot[i]));
    // The play button is in place from the start but has scale 0, so it is a point that cannot be
    // seen.
    EXPECT_EQ(screen->play_button[i]->scale_x(), 0);
    EXPECT_EQ(screen->play_button[i]->scale_y(), 0);
    EXPECT_EQ(screen->slot_title[i] != nullptr, spec.titles);
    if (spec.titles) {
      EXPECT_EQ(screen->slot_title[i]->position(), spot(picture_start[i])) << "titles start where pictures do";
    }
    EXPECT_EQ(screen->slot_lock[i] != nullptr, k >= 2) << "fresh store: every later slot locked";
    if (k >= 2) {
      EXPECT_EQ(screen->slot_lock[i]->position(), spot(picture_start[i]));
    }
    for (eng::Sprite* s : {screen->slot_glow[i], screen->slot_pic[i], screen->slot_title[i], screen->slot_lock[i]}) {
      // Slot 1 has no lock and Case4_level_screen has no titles, so null entries are normal here.
      if (!s) continue;
      EXPECT_FLOAT_EQ(s->scale_x(), screen->scale_x) << s->describe();
      EXPECT_FLOAT_EQ(s->scale_y(), screen->scale_y) << s->describe();
    }
    EXPECT_EQ(selected(k), 0);
  }
  EXPECT_EQ(screen->bottom_bar->texture()->name(), "panel_new1.png");
  EXPECT_EQ(screen->bottom_bar->position(), design(512, 58));
  EXPECT_EQ(screen->rate_button->texture()->name(), "Rate_Us.png");
  EXPECT_EQ(screen->rate_button->position(), design(512, 35));
  EXPECT_EQ(screen->rate_button->scale_x(), 0);
  EXPECT_EQ(screen->bar_more_pic->texture()->name(), "More (2).png");
  EXPECT_EQ(screen->bar_more_pic->position(), design(950, 35));
  EXPECT_EQ(screen->back_button->texture()->name(), "back (1).png");
  EXPECT_EQ(screen->back_button->position(), design(70, 35));
  EXPECT_EQ(screen->back_button->z_order(), 6);
  EXPECT_FLOAT_EQ(screen->back_button->scale_x(), 0.8f * screen->scale_x);
  EXPECT_EQ(screen->more_button->texture()->name(), "More.png");
  EXPECT_EQ(screen->more_button->position(), design(920, 114));
  EXPECT_FLOAT_EQ(screen->more_button->scale_y(), 0.7f * screen->scale_y);
  EXPECT_TRUE(screen->is_scheduled("inapp_chack"));

  // Added in build order at z-order 0, later ones on top; the back button (z-order
  // 6) draws over everything.
  std::vector<eng::Node*> order = {screen->background};
  // Nodes are added by kind, not by slot: all glows, then all pictures, titles, locks and play
  // buttons. This keeps a lock above its picture and a play button above both.
  for (const auto* group : {&screen->slot_glow, &screen->slot_pic, &screen->slot_title, &screen->slot_lock,
                            &screen->play_button})
    for (eng::Sprite* s : *group)
      if (s) order.push_back(s);
  for (eng::Node* n : std::initializer_list<eng::Node*>{screen->bottom_bar, screen->rate_button, screen->bar_more_pic,
                                                        screen->more_button, screen->back_button})
    order.push_back(n);
  EXPECT_EQ(screen->children_in_draw_order(), order);

  settle();
  for (int k = 1; k <= 5; ++k) {
    const int i = k - 1;
    EXPECT_EQ(screen->slot_pic[i]->position(), spot(picture_target[i])) << k;
    if (spec.titles) {
      EXPECT_EQ(screen->slot_title[i]->position(), spot(title_target[i])) << k;
    }
    if (k >= 2) {
      EXPECT_EQ(screen->slot_lock[i]->position(), spot(picture_target[i])) << k;
    }
  }
  // The grown sizes are plain numbers, without the screen scale that the build gives the pictures.
  EXPECT_FLOAT_EQ(screen->rate_button->scale_x(), 1.0f);
  EXPECT_FLOAT_EQ(screen->bar_more_pic->scale_y(), 1.0f);
  driver.advance(1.0);
  EXPECT_FLOAT_EQ(screen->more_button->scale_x(), 0.8f);
}

TEST_P(EveryScreenTest, FreshStoreOffersOnlyTheFirstSlot) {
  ASSERT_NE(open(GetParam()), nullptr);
  settle();
  // All five pictures are touched, so the locked slots had their chance to react before the
  // checks.
  for (int k = 1; k <= 5; ++k) {
    touch_picture(k);
    driver.step();
  }
  // One second is longer than the 0.3 s delay and the growth together, so a pop-up wrongly started
  // on a locked slot would be visible.
  driver.advance(1.0);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(selected(k), k == 1 ? 1 : 0);
    EXPECT_EQ(screen->slot_glow[k - 1]->visible(), k == 1);
    EXPECT_FLOAT_EQ(play(k).scale_x(), k == 1 ? 1.0f : 0.0f);
    if (k >= 2) {
      EXPECT_EQ(screen->slot_lock[k - 1]->position(), spot(picture_target[k - 1]));
    }
  }
}

TEST_P(EveryScreenTest, UnlockedInThisRunOpensAtTheFirstTouch) {
  const auto& spec = GetParam();
  *spec.flags[3] = 2;  // slot 4
  ASSERT_NE(open(spec), nullptr);
  // A slot unlocked in this run gets no lock sprite at all, while a stored unlock still gets one
  // that is moved away later.
  EXPECT_EQ(screen->slot_lock[3], nullptr);
  EXPECT_NE(screen->slot_lock[2], nullptr);
  settle();
  driver.down(spot(picture_target[3]).x, spot(picture_target[3]).y);
  // The press selects at once, with no frame in between. A stored unlock needs one more frame, as
  // the next test shows.
  EXPECT_EQ(selected(4), 1);
  EXPECT_TRUE(screen->slot_glow[3]->visible());
  driver.up(spot(picture_target[3]).x, spot(picture_target[3]).y);
  driver.advance(0.3);
  EXPECT_EQ(play(4).scale_x(), 0) << "0.3 s delay";
  driver.advance(0.5);
  EXPECT_FLOAT_EQ(play(4).scale_x(), 1.0f);
}

TEST_P(EveryScreenTest, StoredInAnEarlierRunParksTheLockAndSelectsTheFrameAfterATouch) {
  const auto& spec = GetParam();
  eng::SettingsStore::shared().set_int(spec.keys[1], 1);  // slot 2
  ASSERT_NE(open(spec), nullptr);
  ASSERT_NE(screen->slot_lock[1], nullptr);
  // The build still creates the lock at its usual start. The first frame is what reads the stored
  // unlock and parks it.
  EXPECT_EQ(screen->slot_lock[1]->position(), spot(picture_start[1]));
  driver.step();
  EXPECT_EQ(screen->slot_lock[1]->position(), screen->park_point());
  // Slot 3 slides in sideways, from x 1300 to 850 at a constant y of 530, so its height tells
  // whether it was parked even while it moves.
  EXPECT_EQ(screen->slot_lock[2]->position().y, spot(picture_start[2]).y) << "slot 3 stays locked";

  settle();
  EXPECT_EQ(screen->slot_lock[1]->position(), screen->park_point()) << "the slide does not bring it back";
  const eng::Vec2 p = spot(picture_target[1]);
  driver.down(p.x, p.y);
  EXPECT_EQ(selected(2), 0) << "the touch alone does not select it";
  driver.step();
  EXPECT_EQ(selected(2), 1);
  EXPECT_TRUE(screen->slot_glow[1]->visible());
  driver.up(p.x, p.y);
  // On Case4_level_screen and Case5_level_screen slot 2 keeps starting pop-ups while the last
  // touch lies in the picture. Touching elsewhere ends that, so the button can settle at exactly
  // 1.0.
  touch_elsewhere();
  driver.advance(1.0);
  EXPECT_FLOAT_EQ(play(2).scale_x(), 1.0f);
}

TEST_P(EveryScreenTest, PlayButtonsLeadToTheirTargets) {
  const auto& spec = GetParam();
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    // The flags are globals, so an unlock from the previous round would otherwise stay set and
    // more than the slot under test would be open.
    progress::reset_flags_for_tests();
    if (k >= 2) *spec.flags[k - 1] = 2;
    ASSERT_NE(open(spec), nullptr);
    settle();
    touch_picture(k);
    driver.advance(1.0);
    ASSERT_FLOAT_EQ(play(k).scale_x(), 1.0f);
    // Building a level screen already sends a url. Clearing here leaves just what the tap causes.
    backend.clear_events();
    tap_at(play(k).position());

    const bool is_screen = is_case_selection(spec);
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of this round. For the case selection its factory is null, which is why the check
    // below asks for is_screen first.
    const SceneLink& link = is_screen ? SceneLink{spec.targets[k - 1], nullptr} : scene_link(spec_case(spec), k);
    if (!is_screen) {
      EXPECT_STREQ(link.class_name, spec.targets[k - 1]);
    }
    if (is_screen || link.factory) {
      const auto sounds = backend.texts("sound ");  // the scene may add its own at its build
      ASSERT_FALSE(sounds.empty());
      EXPECT_EQ(sounds.front(), std::string("sound ") + spec.play_sound);
      EXPECT_EQ(running_name(), spec.targets[k - 1]);
    } else {
      // A table entry without a factory leads nowhere: the tap writes a log line, makes no sound
      // and leaves the screen running.
      EXPECT_TRUE(backend.has(std::string("log scene ") + spec.targets[k - 1] + " is missing"));
      EXPECT_TRUE(backend.texts("sound ").empty());
      EXPECT_EQ(running_name(), spec.name);
    }
    // The tap may have changed the scene, so the director is cleared before the next round runs a
    // new one.
    eng::Director::shared().reset();
  }
}

TEST_P(EveryScreenTest, TheHiddenPlayButtonAnswersOnlyExactlyOnItsSpot) {
  const auto& spec = GetParam();
  ASSERT_NE(open(spec), nullptr);
  settle();
  const eng::Vec2 p = spot(play_spot[2]);  // slot 3, locked
  // At scale 0 the button's box shrinks to a single point, so half a unit to the side already
  // misses it.
  driver.tap(p.x + 0.5f, p.y);
  driver.step();
  EXPECT_EQ(running_name(), spec.name);
  EXPECT_TRUE(backend.texts("sound ").empty());

  // The exact spot does answer, although slot 3 is locked and its button was never shown. The lock
  // guards the selection, not the play button.
  driver.tap(p.x, p.y);
  if (is_case_selection(spec) || scene_link(spec_case(spec), 3).factory) {
    EXPECT_EQ(running_name(), spec.targets[2]);
  } else {
    EXPECT_TRUE(backend.has(std::string("log scene ") + spec.targets[2] + " is missing"));
    EXPECT_EQ(running_name(), spec.name);
  }
}

TEST_P(EveryScreenTest, TouchOnThePlaySpotInsideThePictureSelectsAndOpensAtOnce) {
  const auto& spec = GetParam();
  ASSERT_NE(open(spec), nullptr);
  settle();
  // The spot is 30 below the picture's centre. The press therefore selects slot 1 and also meets
  // the button's single point, which opens the target without waiting for the pop-up.
  const eng::Vec2 p = spot(play_spot[0]);
  ASSERT_TRUE(screen->slot_pic[0]->bounding_box().contains(p)) << "needs the generated pictures";
  driver.down(p.x, p.y);
  EXPECT_EQ(selected(1), 1);
  // The button has not grown yet, so what opens the scene in the next frame is the hit on its
  // exact spot.
  EXPECT_EQ(play(1).scale_x(), 0);
  driver.step();
  if (is_case_selection(spec) || scene_link(spec_case(spec), 1).factory) {
    EXPECT_EQ(running_name(), spec.targets[0]);
  } else {
    EXPECT_TRUE(backend.has(std::string("log scene ") + spec.targets[0] + " is missing"));
  }
}

// `leaves` tells which screen must run after the tap: the row's `previous` if true, the same
// screen if false.
struct BarButton {
  const char* name;
  Spot at;
  const char* sound;
  const char* url;  // null: none
  bool leaves;
};

// The parameter pairs a screen with a button, so six rows and three buttons make 18 tests.
class BarButtonTest : public SelectionTest,
                      public ::testing::WithParamInterface<std::tuple<ScreenSpec, BarButton>> {};

TEST_P(BarButtonTest, PlaysItsSoundAndSendsOrLeaves) {
  const auto& [spec, button] = GetParam();
  ASSERT_NE(open(spec), nullptr);
  settle();
  // The level screens send a url when they are built, which would otherwise show up in the exact
  // url list below.
  backend.clear_events();
  tap_design(button.at.x, button.at.y);
  driver.step();
  EXPECT_EQ(backend.texts("sound "), (std::vector<std::string>{std::string("sound ") + button.sound}));
  EXPECT_EQ(backend.texts("url "),
            button.url ? std::vector<std::string>{std::string("url ") + button.url} : std::vector<std::string>{});
  EXPECT_EQ(running_name(), button.leaves ? spec.previous : spec.name);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, BarButtonTest,
    ::testing::Combine(::testing::ValuesIn(specs),
                       ::testing::Values(BarButton{"more", {920, 114}, "fix_success.mp3", "Chartboost_othergames", false},
                                         BarButton{"rate", {512, 35}, "click.mp3", "ratingus", false},
                                         BarButton{"back", {70, 35}, "click.mp3", nullptr, true})),
    [](const auto& p) { return spec_name(std::get<0>(p.param)) + "_" + std::get<1>(p.param).name; });

TEST_P(EveryScreenTest, BackKeyReturnsWithoutSound) {
  const auto& spec = GetParam();
  ASSERT_NE(open(spec), nullptr);
  backend.clear_events();
  driver.back();
  driver.step();
  // Unlike on the title menu, the back key moves one screen up: to the case selection from a level
  // screen, to HelloWorld from the case selection.
  EXPECT_EQ(running_name(), spec.previous);
  EXPECT_TRUE(backend.texts("sound ").empty());
  EXPECT_FALSE(eng::Director::shared().has_ended());
}

TEST_P(EveryScreenTest, TouchEndWritesItsDebugLine) {
  ASSERT_NE(open(GetParam()), nullptr);
  driver.tap(300.25f, 10);
  EXPECT_TRUE(backend.has("log x=300.250000,y=10.000000"));
}

// --- the stored-unlock guards, slot by slot ---------------------------------------

struct GuardCase {
  ScreenSpec spec;
  int slot;
};

// Slots 2 to 5 on six screens make 24 cases. Slot 1 is left out, as it has no lock and no stored
// key.
std::vector<GuardCase> guard_cases() {
  std::vector<GuardCase> out;
  for (const auto& s : specs)
    for (int k = 2; k <= 5; ++k) out.push_back({s, k});
  return out;
}

class GuardTest : public SelectionTest, public ::testing::WithParamInterface<GuardCase> {};

// The screens differ in how many pop-ups a stored unlock starts, so the test counts the play
// button's running actions during the delay, after the growth and after the touch has left.
TEST_P(GuardTest, StoredUnlockSelectsUnderTheScreensGuard) {
  const auto& [spec, k] = GetParam();
  const Guard guard = spec.guards[k - 1];
  // Slot 2 has a delay of its own on each screen: on Case5_level_screen it is 0.1 s, while slots 3
  // to 5 there wait 0.3 s.
  const double delay = k == 2 ? spec.slot2_delay : 0.3;
  eng::SettingsStore::shared().set_int(spec.keys[k - 1], 1);
  ASSERT_NE(open(spec), nullptr);
  settle();
  touch_picture(k);  // down, one frame (selects), up
  ASSERT_EQ(selected(k), 1);
  EXPECT_TRUE(screen->slot_glow[k - 1]->visible());

  // Before the button starts to grow: one pop-up, or a new one every frame.
  driver.advance(delay - 2 * frame);
  EXPECT_EQ(play(k).scale_x(), 0);
  const size_t during_delay = play(k).running_actions();
  if (guard == Guard::once) {
    EXPECT_EQ(during_delay, 1u);
  } else {
    // With one new pop-up per frame, about as many are running as frames have passed. The 2
    // matches the two frames held back above.
    EXPECT_GE(during_delay, static_cast<size_t>(delay / frame) - 2);
  }
  driver.advance(3 * frame);
  EXPECT_GT(play(k).scale_x(), 0);

  driver.advance(1.0);
  const size_t later = play(k).running_actions();
  if (guard == Guard::every_frame) {
    // Still starting pop-ups while the last touch stays in the picture; each
    // starts from where the others left the button, so it nears full size.
    EXPECT_GE(later, 30u);
    EXPECT_GT(play(k).scale_x(), 0.5f);
    touch_elsewhere();
    driver.advance(1.0);
  } else {
    // With while_hidden the new pop-ups stop as soon as the button has a size, and the overlapping
    // ones already started finish within this second.
    EXPECT_EQ(later, 0u);
  }
  EXPECT_EQ(play(k).running_actions(), 0u);
  EXPECT_FLOAT_EQ(play(k).scale_x(), 1.0f);
  EXPECT_FLOAT_EQ(play(k).scale_y(), 1.0f);
  driver.advance(1.0);
  EXPECT_EQ(play(k).running_actions(), 0u) << "no pop-up once the button is up";
}

INSTANTIATE_TEST_SUITE_P(Slots, GuardTest, ::testing::ValuesIn(guard_cases()), [](const auto& p) {
  return spec_name(p.param.spec) + "_slot" + std::to_string(p.param.slot);
});

// --- run unlock of slot 2: case selection starts a pop-up per touch -----------------

TEST_P(EveryScreenTest, SecondTouchOnAnUnlockedSlotTwoBeforeItGrows) {
  const auto& spec = GetParam();
  *spec.flags[1] = 2;
  ASSERT_NE(open(spec), nullptr);
  settle();
  touch_picture(2);
  touch_picture(2);
  // Both touches fall inside the delay, while the button still has scale 0. The case selection
  // starts a pop-up for each of them, the level screens ignore the second.
  EXPECT_EQ(play(2).running_actions(), is_case_selection(spec) ? 2u : 1u);
  // Two overlapping pop-ups must still end at full size, not beyond it.
  driver.advance(1.0);
  EXPECT_FLOAT_EQ(play(2).scale_x(), 1.0f);
}

// --- level-selection screens only -------------------------------------------------

class LevelScreenTest : public SelectionTest, public ::testing::WithParamInterface<ScreenSpec> {};

// The end of the range is exclusive: specs + 1 up to specs + 6 takes the five level screens and
// leaves out the case selection in row 0.
INSTANTIATE_TEST_SUITE_P(Screens, LevelScreenTest, ::testing::ValuesIn(specs + 1, specs + 6),
                         [](const auto& p) { return spec_name(p.param); });

TEST_P(LevelScreenTest, SendsTheAdUnitFirstAtEveryBuild) {
  const auto& spec = GetParam();
  // The pattern checks the form of the id, 16 digits, a slash and 10 digits, and not its value.
  EXPECT_TRUE(std::regex_match(ad_unit_id(), std::regex("ca-app-pub-[0-9]{16}/[0-9]{10}")));
  ASSERT_NE(open(spec), nullptr);
  // The events are read right after the build and are not cleared before, as the test is about
  // which one comes first.
  const auto events = backend.texts();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), std::string("url ") + ad_unit_id());
  settle();
  touch_picture(1);
  driver.advance(0.5);

  // Coming back from a scene builds the screen anew.
  eng::Director::shared().replace_scene(spec.factory());
  driver.step();
  // The old pointer belongs to the replaced scene, so the new screen has to be fetched before its
  // slots are read.
  screen = running<SelectionScreen>();
  // One send per build: the first from open(), the second from the replacement.
  EXPECT_EQ(backend.count(std::string("url ") + ad_unit_id()), 2u);
  // Slot 1 was selected with its button growing before the change. The new screen starts from
  // nothing, so a selection belongs to one build and is not carried over.
  EXPECT_EQ(selected(1), 0);
  EXPECT_EQ(play(1).scale_x(), 0);
  EXPECT_NEAR(screen->slot_pic[0]->position().x, spot(picture_start[0]).x, 1);
}

// The five level screens share the same caption pictures, whatever their case. Case4_level_screen
// shows none, so there the title sprites must be null.
TEST_P(LevelScreenTest, CaptionsAreTheLevelTexts) {
  const auto& spec = GetParam();
  ASSERT_NE(open(spec), nullptr);
  const char* captions[5] = {"Level_01_Text.png", "Level_02_Text.png", "Level_03_Text.png", "Level_04_Text.png",
                             "Level_05_Text.png"};
  for (int i = 0; i < 5; ++i) {
    if (!spec.titles) {
      EXPECT_EQ(screen->slot_title[i], nullptr);
    } else {
      ASSERT_NE(screen->slot_title[i], nullptr);
      EXPECT_EQ(screen->slot_title[i]->texture()->name(), captions[i]);
    }
  }
}

TEST_F(SelectionTest, CaseSelectionShowsCaseCaptionsAndCaseOneLocks) {
  ASSERT_NE(open(specs[0]), nullptr);
  const char* captions[5] = {"Case_01_Text.png", "Case_02_Text.png", "Case_03_Text.png", "Case_04_Text.png",
                             "Case_05_Text.png"};
  const char* locks[5] = {nullptr, "Case_01_Level_02_Lock.png", "Case_01_Level_03_Lock.png",
                          "Case_01_Level_04_Lock.png", "Case_01_Level_05_Lock.png"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen->slot_title[i]->texture()->name(), captions[i]);
  // The loop starts at 1 because slot 1 has no lock sprite, and reading its texture would go
  // through a null pointer.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(screen->slot_lock[i]->texture()->name(), locks[i]);
}

TEST_F(SelectionTest, CaseFourSlotTwoKeepsPoppingUpUntilTheTouchLeavesAndThenPlays) {
  eng::SettingsStore::shared().set_int("level_4_1", 1);
  // Row 4 is Case4_level_screen. Its slot 2 has the every_frame guard, and the stored key was set
  // before the build.
  ASSERT_NE(open(specs[4]), nullptr);
  settle();
  touch_picture(2);
  driver.advance(2.0);
  // The last touch still lies in the picture, so new pop-ups keep joining those that have not
  // finished. They pull the button close to full size, which is why the next check asks for 0.9
  // and not exactly 1.0.
  EXPECT_GT(play(2).running_actions(), 30u);
  EXPECT_GT(play(2).scale_x(), 0.9f);

  backend.clear_events();
  // The constant restarts must not keep the button from being hit. The tap goes to its centre,
  // which the changing scale does not move.
  tap_at(play(2).position());
  driver.step();
  // The scene table decides the outcome: with a factory the level opens with its sound, without
  // one a log line is written and the screen stays.
  const SceneLink& link = scene_link(4, 2);
  if (link.factory) {
    EXPECT_EQ(running_name(), "Case4_level_2");
    EXPECT_TRUE(backend.has("sound button.mp3"));
  } else {
    EXPECT_TRUE(backend.has("log scene Case4_level_2 is missing"));
    EXPECT_EQ(running_name(), "Case4_level_screen");
  }
}

}  // namespace
