// The puzzle opening between the search and the stage: the continue panel,
// the solve prompt, touch off for 0.5 s, the countdown gone for good, the
// time-out race and the back key in every state.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/progress.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "scenes/support/assembly_params.h"

namespace {

class OpeningTest : public AssemblyTest {
 protected:
  /// A point of the solve button that lies in loose piece 5's box at its
  /// start (500,300), beside the button at (512,320).
  eng::Vec2 solve_point_on_piece5() const {
    const eng::Rect button = stage().solve_button->bounding_box();
    const eng::Vec2 piece5 = at(content().pieces[4].start);
    return {std::clamp(piece5.x, button.min_x(), button.max_x()), std::clamp(piece5.y, button.min_y(), button.max_y())};
  }
};

TEST_P(OpeningTest, AllFoundCoversThePictureWithTheContinuePanelAndStopsTheCountdownForGood) {
  reach_opening();
  StageScene& s = stage();
  const Window w = window();
  EXPECT_EQ(s.puzzle_bg->position(), design_point(w, {512, 384}));
  EXPECT_EQ(s.continue_panel->position(), design_point(w, {512, 384}));
  EXPECT_EQ(s.continue_button->position(), design_point(w, {512, 150}));
  EXPECT_EQ(s.solve_button->position(), s.park_point());
  EXPECT_FALSE(s.is_scheduled("tick"));
  EXPECT_EQ(s.hint_button->position(), s.park_point());
  EXPECT_EQ(s.time_label->position(), s.park_point());
  const bool labels_parked = content().opening.parks_count_labels;
  EXPECT_EQ(s.count_label->position() == s.park_point(), labels_parked);
  EXPECT_EQ(s.total_label->position() == s.park_point(), labels_parked);
  // Nothing is stored or unlocked before the stage ends, however long it takes.
  advance(200);
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_FALSE(backend.has("log game over"));
  EXPECT_EQ(*progress::completion_flag(content().case_no, 2), 1);
}

TEST_P(OpeningTest, ContinueOpensTheSolvePromptAndSolveLaysOutTheStageWithTouchOffForHalfASecond) {
  reach_opening();
  StageScene& s = stage();
  const Window w = window();
  backend.clear_events();
  press_continue();
  EXPECT_EQ(backend.texts("sound "), std::vector<std::string>{"sound click.mp3"});
  EXPECT_EQ(s.solve_panel->position(), design_point(w, {512, 384}));
  EXPECT_EQ(s.solve_button->position(), design_point(w, {512, 320}));
  EXPECT_EQ(s.continue_button->position(), s.park_point());
  EXPECT_EQ(s.continue_panel->position(), s.park_point());

  tap(at({512, 320}));
  EXPECT_EQ(backend.count("sound click.mp3"), 2u);
  EXPECT_FALSE(s.touch_enabled());
  EXPECT_EQ(s.solve_button->position(), s.park_point());
  EXPECT_EQ(s.puzzle_bg->position(), design_point(w, {512, 384})) << "the stage keeps the puzzle background";
  const PieceDrag& d = scene().drag;
  for (int i = 1; i <= d.count(); ++i) {
    const PuzzlePiece& p = content().pieces[static_cast<size_t>(i - 1)];
    EXPECT_EQ(d.outline[static_cast<size_t>(i)]->position(), design_point(w, p.outline)) << i;
    EXPECT_FALSE(d.outline[static_cast<size_t>(i)]->visible()) << i;
    EXPECT_EQ(d.loose[static_cast<size_t>(i)]->position(), design_point(w, p.start)) << i;
  }
  // Within the half second nothing reaches the scene: not a piece, not a sound.
  advance(0.3);
  backend.clear_events();
  tap(piece_point(1));
  EXPECT_EQ(d.piece_selected[1], 0);
  EXPECT_TRUE(backend.events().empty());
  advance(0.25);
  EXPECT_TRUE(s.touch_enabled());
  tap(piece_point(1));
  EXPECT_EQ(d.piece_selected[1], 1);
}

TEST_P(OpeningTest, TheSolveTouchIsTestedAgainstTheStageItJustLaidOut) {
  reach_opening();
  press_continue();
  const PieceDrag& d = scene().drag;
  if (d.count() < 5) GTEST_SKIP() << "no piece starts under the solve button";
  press_solve_at(solve_point_on_piece5());
  EXPECT_EQ(d.piece_selected[5], 1);
  // The finger left during the touch-off time: piece 5 stays selected, and a
  // drag that begins on no piece brings it to the finger.
  const eng::Vec2 free = at({512, 700});
  drag(free, at({520, 690}));
  EXPECT_EQ(d.loose[5]->position(), at({520, 690}));
}

TEST_P(OpeningTest, ASolveTouchHeldPastTheTouchOffDragsItsPieceOntoItsOutline) {
  reach_opening();
  press_continue();
  const PieceDrag& d = scene().drag;
  if (d.count() < 5) GTEST_SKIP() << "no piece starts under the solve button";
  const eng::Vec2 p = solve_point_on_piece5();
  driver.down(p.x, p.y);
  ASSERT_EQ(d.piece_selected[5], 1);
  advance(0.7);
  ASSERT_TRUE(stage().touch_enabled());
  // The touch began before touch went off: its later moves and its end arrive.
  driver.move(outline_point(5).x, outline_point(5).y);
  EXPECT_EQ(d.loose[5]->position(), outline_point(5));
  driver.step();
  driver.up(outline_point(5).x, outline_point(5).y);
  EXPECT_EQ(d.piece_placed[5], 1);
  EXPECT_TRUE(d.outline[5]->visible());
  EXPECT_EQ(d.loose[5]->position(), stage().park_point());
}

TEST_P(OpeningTest, ATouchBegunDuringTheTouchOffIsNeverDelivered) {
  reach_opening();
  press_continue();
  const PieceDrag& d = scene().drag;
  tap(at({512, 320}));
  advance(0.2);
  const eng::Vec2 from = clear_point(1), to = outline_point(1);
  driver.down(from.x, from.y);
  advance(0.5);
  ASSERT_TRUE(stage().touch_enabled());
  driver.move(to.x, to.y);
  driver.step();
  driver.up(to.x, to.y);
  EXPECT_EQ(d.piece_selected[1], 0);
  EXPECT_EQ(d.piece_placed[1], 0);
  EXPECT_EQ(d.loose[1]->position(), at(content().pieces[0].start));
  EXPECT_FALSE(d.outline[1]->visible());
}

TEST_P(OpeningTest, TimeOutBeforeThePendingCheckShowsTheFailedPanelThenTheOpeningAndTheStageStillCompletes) {
  StageScene& s = stage();
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  // The tenth find 2 s before the time runs out: the check is due 4 s later.
  ASSERT_TRUE(driver.advance_until([&] { return s.time_left <= 2; }, 200));
  tap_object(10);
  ASSERT_TRUE(driver.advance_until([&] { return backend.has("log game over"); }, 4));
  EXPECT_EQ(s.failed_panel->position(), design_point(window(), {512, 390}));
  EXPECT_EQ(s.continue_button->position(), s.park_point());
  ASSERT_TRUE(driver.advance_until([&] { return s.obj_found[1] == 2; }, 5));
  EXPECT_EQ(s.continue_button->position(), at({512, 150}));
  const auto order = s.children_in_draw_order();
  auto index = [&](const eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_LT(index(s.continue_button), index(s.failed_panel));
  EXPECT_LT(index(s.dim_backdrop), index(s.puzzle_bg));

  press_continue();
  press_solve();
  const AssemblyContent& c = content();
  place_all();
  advance(c.solved_delay + 0.1);
  EXPECT_EQ(*progress::completion_flag(c.case_no, 2), 2);
  EXPECT_EQ(eng::SettingsStore::shared().get_int(progress::key(c.case_no, 2)), 1);
  // Case 2 has moved straight on to its third scene; the others show their panel.
  if (c.case_no == 2 && running_scene() == "Case2_level_3") return;
  EXPECT_EQ(s.solved_panel->position(), at(c.solved_spots.panel));
}

// The back key in each state of the opening and the stage: the scene leaves
// for its level-selection screen and nothing it had pending fires.
enum class Moment { continue_panel, solve_prompt, touch_off, stage, solved_pending };

class OpeningBackKeyTest : public StageFixture, public ::testing::WithParamInterface<std::tuple<size_t, Moment>> {};

TEST_P(OpeningBackKeyTest, LeavesAndNothingPendingFires) {
  const SceneEntry& entry = assembly_scenes()[std::get<0>(GetParam())];
  const Moment moment = std::get<1>(GetParam());
  open(entry);
  auto& s = dynamic_cast<AssemblyScene&>(layer());
  const AssemblyContent& c = s.assembly_content();
  reach_opening();
  if (moment >= Moment::solve_prompt) press_continue();
  if (moment >= Moment::touch_off) tap(at({512, 320}));
  if (moment >= Moment::stage) advance(0.55);
  if (moment == Moment::solved_pending) {
    for (int i = 1; i <= s.drag.count(); ++i)
      drag(s.drag.loose[static_cast<size_t>(i)]->position(), at(c.pieces[static_cast<size_t>(i - 1)].outline));
    ASSERT_TRUE(s.is_scheduled("suspect"));
  }
  backend.clear_events();
  driver.back();
  driver.step();
  EXPECT_EQ(running_scene(), eng::format("Case%d_level_screen", c.case_no));
  advance(5);
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_EQ(backend.count("sound click.mp3"), 0u) << "the back key plays no sound";
  // The run unlock of the last placement stays; the key was never stored.
  EXPECT_EQ(*progress::completion_flag(c.case_no, 2), moment == Moment::solved_pending ? 2 : 1);
  EXPECT_EQ(eng::SettingsStore::shared().get_int(progress::key(c.case_no, 2)), 0);
}

std::string back_key_name(const ::testing::TestParamInfo<std::tuple<size_t, Moment>>& info) {
  static const char* const moments[] = {"ContinuePanel", "SolvePrompt", "TouchOff", "Stage", "SolvedPending"};
  return std::string(assembly_scenes()[std::get<0>(info.param)].content().class_name) + "_" +
         moments[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_FOR_ASSEMBLY_SCENES(OpeningTest);
INSTANTIATE_TEST_SUITE_P(AssemblyScenes, OpeningBackKeyTest,
                         ::testing::Combine(::testing::Range<size_t>(0, 5),
                                            ::testing::Values(Moment::continue_panel, Moment::solve_prompt,
                                                              Moment::touch_off, Moment::stage,
                                                              Moment::solved_pending)),
                         back_key_name);

}  // namespace
