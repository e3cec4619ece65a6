// The suspect lineup, the choice and the arrest of every arrest scene: the
// culprit's arrest up to the stored key, each wrong suspect's failure, and
// the lineup's edge cases (taps while a choice is judged, the arrest button
// while it slides in, the back key at every step, the time-out race).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/progress.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "scenes/support/arrest_fixture.h"

namespace {

// Times are read from now() after whole frames, so an event can show a frame or two away from its
// nominal time. The extra half frame keeps rounding from deciding a comparison at exactly two
// frames.
constexpr double frame = eng::HeadlessDriver::frame;
constexpr double tolerance = 2.5 * frame;

// A higher index means drawn later, so on top. The search is over direct children only: a node
// that is not a child of `parent` gives the number of children, which is above every real index.
size_t draw_index(const eng::Node& parent, const eng::Node* node) {
  const auto order = parent.children_in_draw_order();
  return static_cast<size_t>(std::find(order.begin(), order.end(), node) - order.begin());
}

/// The lock flags of the case-selection screen, case_var1 .. case_var4.
std::array<int, 4> case_flags() { return {case_var1, case_var2, case_var3, case_var4}; }

// --- the culprit, every scene on both windows ------------------------------------------

class CulpritTest : public ArrestSceneTest {};

// Plays one arrest from the opening to case selection. The phases build on each other: the lineup
// must be open before a choice counts, all four marks must show before touch returns, and only the
// arrest leads to the stored key.
TEST_P(CulpritTest, ArrestOfTheCulpritSolvesTheCase) {
  ArrestScene& a = arrest();
  const ArrestContent& c = arrest_table();
  const Window w = window();
  const int x = culprit();
  const auto pos = [&](Spot s) { return design_point(w, s); };

  // Before the lineup opens the suspects wait off the screen: a tap at their
  // lineup spot takes nothing.
  reach_opening();
  // The start of the 0.3 s wait in scenes without a scan; scenes with one are timed from the solve
  // tap instead. It is read before the early tap below, so that tap cannot shift it.
  const double checked = now();
  tap(pos({ArrestScene::suspect_x[static_cast<size_t>(x)], 450}));
  EXPECT_EQ(a.pick_var(x), 0);

  // The lineup opens 8.0 s after the solve tap, or 0.3 s after the all-found check without a scan.
  const double solved_at = press_solve();
  // Compares with the final position exactly, so the wait ends when the background has arrived,
  // not when it starts to move.
  ASSERT_TRUE(driver.advance_until([&] { return a.lineup_bg->position() == pos({512, 384}); }, 10));
  EXPECT_NEAR(now() - (has_scan() ? solved_at : checked), has_scan() ? 8.0 : 0.3, tolerance);
  EXPECT_EQ(a.suspect_var, 1);
  EXPECT_EQ(a.lineup_panel->position(), pos({512, 123}));
  EXPECT_EQ(a.lineup_strip->position(), pos({512, 50}));
  EXPECT_GT(draw_index(a, a.lineup_panel), draw_index(a, a.lineup_strip));
  // The object layer is not taken away when the lineup opens; it lies lower in the draw order and
  // the lineup background covers it.
  EXPECT_LT(draw_index(a, a.obj_layer), draw_index(a, a.lineup_bg));
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(a.suspect_pic[static_cast<size_t>(i)]->position(), pos({ArrestScene::suspect_x[static_cast<size_t>(i)], 450}));
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(a.evidence_button[static_cast<size_t>(k)]->position(), pos(ArrestScene::evidence_spots[static_cast<size_t>(k - 1)]));
  // The fingerprint and the scan line share one table flag, while the scanner has its own. Parking
  // moves a node off its place without hiding it, so the fingerprint stays visible() either way
  // and only its position tells the two cases apart.
  if (has_scan()) {
    const bool parked = c.lineup.opening_parks_scan_line;
    EXPECT_EQ(a.scan.fingerprint->position(), parked ? a.park_point() : pos({512, 300}));
    EXPECT_TRUE(a.scan.fingerprint->visible());
    EXPECT_EQ(a.scan.scan_line->position(), parked ? a.park_point() : pos({515, 230}));
    EXPECT_EQ(a.scan.scanner->position() == a.park_point(), c.lineup.opening_parks_scanner);
    EXPECT_EQ(a.scan.scan_item->position(), pos({512, 320}));
    EXPECT_LT(draw_index(a, a.scan.scanner), draw_index(a, a.lineup_bg));
  }

  // An evidence picture is no button.
  tap(a.evidence_button[1]->bounding_box().center());
  // Drops what was logged up to here, so the exact sound list after the choice covers the choice
  // alone.
  backend.clear_events();

  // Taken before the tap, because the marks, the return of touch and the arrest button are all
  // timed from it.
  const double t0 = now();
  choose(x);
  EXPECT_EQ(backend.texts("sound "), std::vector<std::string>{"sound click.mp3"});
  EXPECT_FALSE(a.touch_enabled());
  EXPECT_EQ(a.pick_var(x), 1);
  EXPECT_TRUE(a.suspect_scan_line->visible());
  // The marks come one by one, at 2.5, 5, 7.5 and 10 s after the choice. Each wait starts when the
  // previous mark has shown, so a limit of 3 s covers the 2.5 s gap but not a skipped mark.
  for (int k = 1; k <= 4; ++k) {
    const eng::Sprite* m = a.match_mark[static_cast<size_t>(k)];
    ASSERT_TRUE(driver.advance_until([&] { return m->visible(); }, 3)) << "match mark " << k;
    EXPECT_NEAR(now() - t0, 2.5 * k, tolerance) << "match mark " << k;
    EXPECT_EQ(m->position(), pos(ArrestScene::evidence_spots[static_cast<size_t>(k - 1)]));
  }
  EXPECT_FALSE(a.mismatch_mark[1]->visible());
  // Touch returns together with the fourth mark, at 10 s. The loop above has just ended at that
  // moment, hence the short limit of 0.1 s.
  EXPECT_TRUE(driver.advance_until([&] { return a.touch_enabled(); }, 0.1));
  EXPECT_NEAR(now() - t0, 10.0, tolerance);
  // Long enough for the arrest button to finish sliding in; it starts when touch returns and is
  // still moving 0.1 s later.
  advance(0.32);
  EXPECT_EQ(a.arrest_button->position(), pos({ArrestScene::suspect_x[static_cast<size_t>(x)], 240}));
  EXPECT_EQ(a.suspect_scan_line->position(), pos({ArrestScene::sweep_x[static_cast<size_t>(x)], 295}));
  // This callback belongs to a wrong choice. If it were pending here, the failure would arrive
  // after the culprit had been matched.
  EXPECT_FALSE(a.is_scheduled("suspact_gameover"));

  // A second choice is never taken once touch is back.
  tap(suspect_point(wrong(1)));
  EXPECT_EQ(a.pick_var(wrong(1)), 0);
  advance(1);
  EXPECT_TRUE(stores().empty()) << "nothing is stored before the arrest";
  backend.clear_events();

  const double arrested = now();
  tap_arrest_button();
  // No time is advanced after the tap, so all three sounds, arrest_var and the parked nodes below
  // are direct effects of the touch and not of a later step.
  EXPECT_EQ(backend.texts("sound "),
            (std::vector<std::string>{"sound click.mp3", "sound policeavechhe.mp3", "sound jailsound.mp3"}));
  EXPECT_EQ(a.arrest_var, 1);
  // The nodes have different sprite types, and a braced list in a range-for needs one element
  // type, hence the casts to the common base.
  for (const eng::Node* n : {static_cast<eng::Node*>(a.arrest_button), static_cast<eng::Node*>(a.suspect_pic[1]),
                             static_cast<eng::Node*>(a.suspect_pic[2]), static_cast<eng::Node*>(a.lineup_panel)})
    EXPECT_EQ(n->position(), a.park_point()) << n->describe();
  // The third suspect outlasts the other two, whoever the culprit is: it is still in its lineup
  // place here and is parked only when the solved panel arrives.
  EXPECT_EQ(a.suspect_pic[3]->position(), pos({850, 450}));
  // The jail is complete by now, but the key is not due until 2.5 s after the arrest, so the store
  // must still be empty below.
  advance(0.75);
  EXPECT_EQ(a.jail_wall->position(), pos({512, 384}));
  EXPECT_EQ(a.jail_bars->position(), pos({512, 384}));
  EXPECT_EQ(a.jail_suspects->position(), pos({512, 370}));
  EXPECT_EQ(a.police->position(), pos({850, 285}));
  // Copied before the step that unlocks, so the whole array can be compared afterwards and a
  // change to a wrong flag would show.
  const auto flags_before = case_flags();
  EXPECT_TRUE(stores().empty());

  ASSERT_TRUE(driver.advance_until([&] { return a.solved_panel->position() == pos({512, 390}); }, 3));
  EXPECT_NEAR(now() - arrested, 2.5, tolerance);
  const std::string key = progress::key(c.case_no, 5);
  EXPECT_EQ(stores(), (std::vector<std::string>{"store set " + key + " 1", "store flush"}));
  EXPECT_EQ(eng::SettingsStore::shared().get_int(key), 1);
  auto flags = flags_before;
  // Case n unlocks case n + 1, whose flag sits at index n - 1: case 1 sets flags[0], which is
  // case_var1, to 2. Case 5 has no next case and leaves all four as they were.
  if (c.case_no <= 4) flags[static_cast<size_t>(c.case_no - 1)] = 2;
  EXPECT_EQ(case_flags(), flags) << "case " << c.case_no << " unlocks the next case only";
  EXPECT_EQ(a.share_button->position(), pos(c.solved_spots.share_button));
  EXPECT_EQ(a.level_button->position(), pos({430, 305}));
  for (const eng::Node* n : std::initializer_list<const eng::Node*>{a.lineup_bg, a.lineup_strip, a.suspect_pic[3],
                                                                    a.evidence_button[4], a.count_label})
    EXPECT_EQ(n->position(), a.park_point()) << n->describe();
  EXPECT_FALSE(a.suspect_scan_line->visible());
  // The jail stays under the panel, dimmed where the scene raises the backdrop.
  EXPECT_EQ(a.police->position(), pos({850, 285}));
  // Both outcomes are checked: the backdrop must lie above the police where the table raises it,
  // and below them where it does not.
  EXPECT_EQ(draw_index(a, a.dim_backdrop) > draw_index(a, a.police), c.solved_raises_backdrop);
  EXPECT_LT(draw_index(a, a.police), draw_index(a, a.solved_panel));
  if (has_scan()) {
    EXPECT_EQ(a.scan.scan_item->position(), pos({512, 320}));
  }

  // The arrest is spent: its button is gone and a tap where it stood does nothing.
  backend.clear_events();
  tap(pos({ArrestScene::suspect_x[static_cast<size_t>(x)], 240}));
  // Longer than the 2.5 s from arrest to stored key, so a second arrest would have shown both its
  // sounds and its store lines by now.
  advance(3);
  EXPECT_TRUE(backend.texts("sound ").empty());
  EXPECT_EQ(stores().size(), 0u);

  tap_level_button();
  advance(0.1);
  EXPECT_EQ(running_scene(), "mainCase_screen");
}

INSTANTIATE_FOR_ARREST_SCENES(CulpritTest);

// --- each wrong suspect, every scene ---------------------------------------------------

using WrongParam = std::tuple<size_t, int>;  // scene, first or second wrong suspect

// Runs on the small window only, with the wrong suspect as the second parameter. The stage is set
// up before the scene is opened on it.
class WrongSuspectTest : public ArrestFixture, public ::testing::WithParamInterface<WrongParam> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    open_arrest(arrest_scenes()[std::get<0>(GetParam())], small_window);
  }
};

TEST_P(WrongSuspectTest, WrongChoiceFailsAndStoresNothing) {
  ArrestScene& a = arrest();
  const ArrestContent& c = arrest_table();
  // k says which of the two wrong suspects is tapped and sets the failure time, 3.0 s or 3.5 s. s
  // is that suspect's own number in the lineup, 1 to 3, and n is the same number as an array
  // index.
  const int k = std::get<1>(GetParam());
  const int s = wrong(k);
  const size_t n = static_cast<size_t>(s);
  open_lineup();
  backend.clear_events();

  const double t0 = now();
  choose(s);
  EXPECT_EQ(a.pick_var(s), 1);
  EXPECT_FALSE(a.touch_enabled());
  // The sweep starts at the suspect's x; the left one, unless placed, from its build spot.
  const float start_y = s == 1 && !c.lineup.left_tap_places_line ? 600 : 580;
  advance(frame);
  EXPECT_EQ(a.suspect_scan_line->position().x, at({ArrestScene::sweep_x[n], 0}).x);
  EXPECT_NEAR(a.suspect_scan_line->position().y, at({0, start_y}).y, 1.0);

  // The first mismatch ends the judging: the mark shows at 2.5 s and the failed panel follows 0.5
  // s or 1 s later, without the remaining evidence being matched.
  ASSERT_TRUE(driver.advance_until([&] { return a.mismatch_mark[1]->visible(); }, 3));
  EXPECT_NEAR(now() - t0, 2.5, tolerance);
  EXPECT_EQ(a.mismatch_mark[1]->position(), at({230, 120}));
  ASSERT_TRUE(driver.advance_until([&] { return a.failed_panel->position() == at({512, 390}); }, 2));
  EXPECT_NEAR(now() - t0, k == 1 ? 3.0 : 3.5, tolerance);
  EXPECT_EQ(a.level_button->position(), at({430, 305}));
  EXPECT_EQ(a.share_button->position(), at({620, 305}));
  EXPECT_EQ(a.dim_backdrop->position(), at({512, 384}));
  EXPECT_EQ(a.dim_backdrop->z_order(), 10);
  EXPECT_EQ(a.puzzle_bg->position(), at({2000, 2000}));
  for (const eng::Node* n2 : std::initializer_list<const eng::Node*>{a.lineup_bg, a.lineup_panel, a.lineup_strip, a.suspect_pic[1], a.suspect_pic[2],
                              a.suspect_pic[3], a.evidence_button[1], a.mismatch_mark[1], a.count_label})
    EXPECT_EQ(n2->position(), a.park_point()) << n2->describe();
  EXPECT_FALSE(a.suspect_scan_line->visible());
  if (has_scan()) {
    EXPECT_EQ(a.scan.scan_item->position(), at({512, 320}));
  }
  for (int m = 1; m <= 4; ++m) EXPECT_FALSE(a.match_mark[static_cast<size_t>(m)]->visible());

  // Touch stays off until 10 s after the tap: the level button answers only then.
  tap_level_button();
  advance(0.1);
  EXPECT_EQ(running_scene(), c.class_name);
  // The failure comes at 3.0 s at the earliest and 0.1 s has passed since, so at most about 6.9 s
  // of the 10 s remain.
  ASSERT_TRUE(driver.advance_until([&] { return a.touch_enabled(); }, 7));
  // A sweep still running at the failure runs on, hidden, to its last step (580
  // after an odd number of steps, 295 after an even one); one already over stays parked.
  const int steps = c.lineup.sweeps[n - 1];
  // Steps are compared directly with seconds, counting one second a step. With 3 steps and a
  // failure at 3.5 s the sweep is over and the line stays parked; with 3 steps and a failure at
  // 3.0 s it is not, and the line ends at 580, as 3 is odd.
  const double failure = k == 1 ? 3.0 : 3.5;
  EXPECT_EQ(a.suspect_scan_line->position(),
            steps < failure ? a.park_point()
                            : at({ArrestScene::sweep_x[n], steps % 2 == 1 ? 580.0f : 295.0f}))
      << steps << " sweep steps";
  EXPECT_TRUE(stores().empty());
  EXPECT_EQ(case_flags(), (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_FALSE(a.is_scheduled("case1_solve"));
  tap_level_button();
  advance(0.1);
  EXPECT_EQ(running_scene(), "mainCase_screen");
  // A key that was never stored reads as 0, so this confirms through the settings what the empty
  // store log showed.
  EXPECT_EQ(eng::SettingsStore::shared().get_int(progress::key(c.case_no, 5)), 0);
}

INSTANTIATE_TEST_SUITE_P(ArrestScenes, WrongSuspectTest,
                         ::testing::Combine(::testing::Range<size_t>(0, arrest_scenes().size()), ::testing::Values(1, 2)),
                         [](const ::testing::TestParamInfo<WrongParam>& p) {
                           const int k = std::get<1>(p.param);
                           return std::string(arrest_scenes()[std::get<0>(p.param)].content().class_name) +
                                  (k == 1 ? "_first_wrong" : "_second_wrong");
                         });

// --- edge cases ---------------------------------------

class ArrestEdgeTest : public ArrestFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    open_arrest(arrest_scene(GetParam()), small_window);
  }
};

TEST_P(ArrestEdgeTest, TapsWhileAChoiceIsJudgedAreNotTaken) {
  ArrestScene& a = arrest();
  open_lineup();
  choose(culprit());
  advance(1);
  backend.clear_events();
  // Touch is off: neither another suspect nor the arrest button's spot answers.
  choose(wrong(1));
  tap(at({ArrestScene::suspect_x[static_cast<size_t>(culprit())], 240}));
  // Together with the 1 s above this makes 9.5 s after the choice, still inside the 10 s in which
  // touch is off.
  advance(8.5);
  EXPECT_TRUE(backend.texts("sound ").empty());
  EXPECT_EQ(a.pick_var(wrong(1)), 0);
  EXPECT_FALSE(a.is_scheduled("suspact_gameover"));
  EXPECT_FALSE(a.mismatch_mark[1]->visible());
  EXPECT_EQ(a.arrest_var, 0);
}

TEST_P(ArrestEdgeTest, ArrestButtonAnswersWhileItSlidesIn) {
  ArrestScene& a = arrest();
  open_lineup();
  choose(culprit());
  ASSERT_TRUE(driver.advance_until([&] { return a.touch_enabled(); }, 11));
  advance(0.1);
  const eng::Vec2 sliding = a.arrest_button->position();
  const eng::Vec2 end = at({ArrestScene::suspect_x[static_cast<size_t>(culprit())], 240});
  // The button comes in from the right, so a larger x means it has not arrived. Without this the
  // tap could land on a button at rest and the test would prove nothing about the slide.
  ASSERT_GT(sliding.x, end.x + 1) << "still on its way in";
  tap_arrest_button();
  EXPECT_EQ(a.arrest_var, 1);
  // Outlasts the rest of the slide, which takes about 0.3 s in all. A slide still running would
  // have pulled the button away from the park point by then.
  advance(0.5);
  // Parked for good: the slide does not carry it back on.
  EXPECT_EQ(a.arrest_button->position(), a.park_point());
  ASSERT_TRUE(driver.advance_until([&] { return !stores().empty(); }, 3));
  EXPECT_EQ(eng::SettingsStore::shared().get_int(progress::key(arrest_table().case_no, 5)), 1);
}

TEST_P(ArrestEdgeTest, TimeOutRacingTheLastCheckStillLeadsToTheArrest) {
  ArrestScene& a = arrest();
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  // Advances to an absolute time, whatever the nine finds took. The last tap then comes so late
  // that the time-out strikes while the all-found check is still pending.
  advance(178.5 - now());
  tap_object(10);
  ASSERT_TRUE(driver.advance_until([&] { return backend.has("log game over"); }, 3));
  EXPECT_EQ(a.failed_panel->position(), at({512, 390}));
  // The time-out does not cancel the pending check: it still acts, and the solve step works with
  // the failed panel already showing.
  ASSERT_TRUE(driver.advance_until([&] { return a.obj_found[1] == 2; }, 5));
  press_solve();
  ASSERT_TRUE(driver.advance_until([&] { return a.lineup_bg->position() == at({512, 384}); }, 10));
  // The lineup lies under the failed panel and still answers.
  EXPECT_LT(draw_index(a, a.suspect_pic[1]), draw_index(a, a.failed_panel));
  choose(culprit());
  ASSERT_TRUE(driver.advance_until([&] { return a.touch_enabled(); }, 11));
  advance(0.35);
  tap_arrest_button();
  ASSERT_TRUE(driver.advance_until([&] { return !stores().empty(); }, 3));
  EXPECT_EQ(eng::SettingsStore::shared().get_int(progress::key(arrest_table().case_no, 5)), 1);
  EXPECT_EQ(a.solved_panel->position(), at({512, 390}));
  // Equal z-orders: the failed panel, added later, stays on top.
  EXPECT_GT(draw_index(a, a.failed_panel), draw_index(a, a.solved_panel));
}

INSTANTIATE_TEST_SUITE_P(ArrestScenes, ArrestEdgeTest, ::testing::Values("level_5", "Case4_level_5"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// --- the back key at each step ------------------------------------------------------------

enum class Step { scan, lineup, judging, failing, arrest_offered, arrested };

// `name` becomes the test's name, `scene` is the name by which the arrest scene is looked up, and
// `step` is how far play goes before the back key.
struct BackCase {
  const char* name;
  const char* scene;
  Step step;
};

class BackKeyTest : public ArrestFixture, public ::testing::WithParamInterface<BackCase> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    open_arrest(arrest_scene(GetParam().scene), small_window);
  }
  /// Plays on to the step.
  void reach(Step step) {
    if (step == Step::scan) {
      reach_opening();
      press_solve();
      // Stops between the solve tap and the lineup: 5.5 s of the 8.0 s with a scan, or within the
      // 0.3 s wait without one.
      advance(has_scan() ? 5.5 : 0.1);
      return;
    }
    open_lineup();
    if (step == Step::lineup) return;
    // The waits below stop short of the next outcome: 5 s is half of the culprit's 10 s, and 2 s
    // is before the wrong suspect's mismatch mark at 2.5 s. The 10.4 s wait lets touch return and
    // the button slide in, and 1 s after the arrest is still before the key is stored at 2.5 s.
    choose(step == Step::failing ? wrong(1) : culprit());
    if (step == Step::judging) return advance(5);
    if (step == Step::failing) return advance(2);
    advance(10.4);
    if (step == Step::arrested) {
      tap_arrest_button();
      advance(1);
    }
  }
};

TEST_P(BackKeyTest, BackLeavesForTheLevelScreenAndNothingFiresAfterwards) {
  const ArrestContent& c = arrest_table();
  reach(GetParam().step);
  // A precondition: if the step had already stored the key, the empty store after the back key
  // would say nothing about cancelled callbacks.
  ASSERT_TRUE(stores().empty());
  backend.clear_events();
  driver.back();
  advance(0.1);
  // The back key returns to the case's own level screen, such as Case4_level_screen for case 4,
  // while the level button on the result panels goes to case selection.
  EXPECT_EQ(running_scene(), eng::format("Case%d_level_screen", c.case_no));
  // Longer than any wait left open by reach(), such as the 5 s of judging or the 1.5 s before the
  // key, so a callback that outlived the scene would have fired.
  advance(15);
  EXPECT_TRUE(stores().empty());
  EXPECT_EQ(backend.texts("sound "), std::vector<std::string>{}) << "the back key plays no sound, and no step fires";
  EXPECT_EQ(case_flags(), (std::array<int, 4>{1, 1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(ArrestScenes, BackKeyTest,
                         ::testing::Values(BackCase{"level_5_during_the_scan", "level_5", Step::scan},
                                           BackCase{"Case4_level_5_before_the_lineup", "Case4_level_5", Step::scan},
                                           BackCase{"level_5_lineup_open", "level_5", Step::lineup},
                                           BackCase{"level_5_culprit_judged", "level_5", Step::judging},
                                           BackCase{"level_5_wrong_suspect_judged", "level_5", Step::failing},
                                           BackCase{"level_5_arrest_offered", "level_5", Step::arrest_offered},
                                           BackCase{"level_5_arrested", "level_5", Step::arrested},
                                           BackCase{"Case4_level_5_arrested", "Case4_level_5", Step::arrested}),
                         [](const ::testing::TestParamInfo<BackCase>& p) { return std::string(p.param.name); });

}  // namespace
