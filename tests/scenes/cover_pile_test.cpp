// The cover pile of cases 2 to 5: the band rule, the pick of several pieces at
// once, the pile check after every touch end and the solved step one second
// after it passes; the back key and the time-out race.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/progress.h"
#include "engine/core/settings_store.h"
#include "scenes/support/pile_params.h"

namespace {

// ---------------------------------------------------------------- band rule

struct BandCase {
  const char* name;
  ClearBand band;
  float offset;  // design x from the start x
  bool covers;
};

class BandRule : public ::testing::TestWithParam<BandCase> {};

std::string band_case_name(const ::testing::TestParamInfo<BandCase>& p) { return p.param.name; }

TEST_P(BandRule, APieceCoversWhileItsDesignXLiesInItsBandEdgesIncluded) {
  const BandCase& c = GetParam();
  const CoverPiece piece{"Cloth_01.png", {540, 514}, c.band};
  EXPECT_EQ(piece.covers(540 + c.offset), c.covers);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BandRule,
                         ::testing::Values(BandCase{"RightOnlyAtStart", {0, 2}, 0, true},
                                           BandCase{"RightOnlyAnyStepLeft", {0, 2}, -0.01f, false},
                                           BandCase{"RightOnlyOneLeft", {0, 2}, -1, false},
                                           BandCase{"RightOnlyTwoRight", {0, 2}, 2, true},
                                           BandCase{"RightOnlyPastTwoRight", {0, 2}, 2.01f, false},
                                           BandCase{"BothSidesTwoLeft", {2, 2}, -2, true},
                                           BandCase{"BothSidesPastTwoLeft", {2, 2}, -2.01f, false},
                                           BandCase{"BothSidesPastTwoRight", {2, 2}, 2.01f, false},
                                           BandCase{"WideThreeRight", {2, 3}, 3, true},
                                           BandCase{"WidePastThreeRight", {2, 3}, 3.01f, false},
                                           BandCase{"WidePastTwoLeft", {2, 3}, -2.01f, false}),
                         band_case_name);

// ------------------------------------------------------------ the pile stage

class CoverPileTest : public PileTest {
 protected:
  bool suspect_pending() const { return scene().is_scheduled("suspect"); }
  int lock_flag() const { return *progress::completion_flag(pile().case_no, pile().scene_no); }
  size_t draw_index(const eng::Node* node) const {
    const auto order = layer().children_in_draw_order();
    return static_cast<size_t>(std::find(order.begin(), order.end(), node) - order.begin());
  }
  /// What the solved step leaves: the paper stage in case 2, else the solved panel and the key.
  void expect_solved_step_ran() {
    PileClearingScene& s = scene();
    for (int i = 1; i <= PileContent::piece_count; ++i) EXPECT_EQ(piece(i)->position(), s.park_point());
    for (const eng::Sprite* e : s.pile_evidence) EXPECT_EQ(e->position(), s.park_point());
    if (pile().case_no == 2) {
      EXPECT_TRUE(backend.texts("store ").empty()) << "case 2 goes on to its paper stage";
      return;
    }
    EXPECT_EQ(backend.texts("store "),
              (std::vector<std::string>{"store set " + progress::key(pile().case_no, 4) + " 1", "store flush"}));
    EXPECT_EQ(lock_flag(), 2);
    EXPECT_EQ(s.puzzle_bg->position(), s.park_point());
    EXPECT_EQ(s.solved_panel->position(), at({512, 390}));
    EXPECT_EQ(s.level_button->position(), at({430, 305}));
    if (s.evidence_bag) {
      EXPECT_EQ(s.evidence_bag->position(), at(pile().bag.spot)) << "the bag stays";
    }
  }
};

TEST_P(CoverPileTest, ClearingThePileRunsTheSolvedStepOneSecondLaterOnce) {
  PileClearingScene& s = scene();
  reach_opening();
  // Waiting pieces lie outside every band, but pieces 1 and 2 are hidden.
  tap(at({900, 700}));
  EXPECT_FALSE(suspect_pending());
  press_continue();
  press_solve();
  tap(at({900, 700}));
  for (int i = 1; i <= PileContent::piece_count; ++i) {
    EXPECT_TRUE(piece(i)->visible());
    EXPECT_EQ(piece(i)->position(), at(start(i)));
  }
  for (size_t k = 0; k < s.pile_evidence.size(); ++k)
    EXPECT_EQ(s.pile_evidence[k]->position(), at(pile().evidence[k].spot));
  clear_pieces(14, 2);
  EXPECT_FALSE(suspect_pending()) << "piece 1 still covers";
  backend.clear_events();
  drag(at(start(1)), at({start(1).x - 300, 700}));
  ASSERT_TRUE(suspect_pending());
  const double cleared_at = now();
  // Further touch ends, and piece 1 dragged back home, change nothing: the
  // first request stands and is not checked again.
  drag(at({start(1).x - 300, 700}), at(start(1)));
  tap(at({900, 700}));
  advance(cleared_at + 0.95 - now());
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_NE(piece(1)->position(), s.park_point());
  advance(0.1);
  expect_solved_step_ran();
  EXPECT_FALSE(suspect_pending());
  if (pile().case_no != 2) {
    EXPECT_EQ(s.count_label->position() == s.park_point(), pile().solved_parks_count_labels);
  }
}

TEST_P(CoverPileTest, APieceDraggedOutAndBackIntoItsBandInOneTouchStillCovers) {
  reach_pile();
  clear_pieces(14, 2);
  // Out of the band and back in, straight above its start, before the finger
  // lifts: only where it lies at the touch end counts.
  const Spot above{start(1).x, start(1).y + 150};
  drag_through({at(start(1)), at(aside), at(above)});
  EXPECT_EQ(piece(1)->position(), at(above));
  EXPECT_FALSE(suspect_pending());
  drag(at(above), at(aside));
  EXPECT_TRUE(suspect_pending());
}

TEST_P(CoverPileTest, TwoFingersDragTwoPiecesToTheSamePointUntilEitherLifts) {
  reach_pile();
  const eng::Vec2 first = *top_point(14);
  int other = 13;
  while (!top_point(other) || piece(14)->bounding_box().contains(*top_point(other))) --other;
  const eng::Vec2 second = *top_point(other);
  driver.down(first.x, first.y, 0);
  driver.step();
  driver.down(second.x, second.y, 1);
  driver.step();
  EXPECT_EQ(scene().piece_selected[14], 1);
  EXPECT_EQ(scene().piece_selected[static_cast<size_t>(other)], 1);
  const eng::Vec2 p = at({880, 600});
  driver.move(p.x, p.y, 1);
  driver.step();
  EXPECT_EQ(piece(14)->position(), p);
  EXPECT_EQ(piece(other)->position(), p);
  const eng::Vec2 q = at({860, 200});
  driver.move(q.x, q.y, 0);
  driver.step();
  EXPECT_EQ(piece(14)->position(), q);
  EXPECT_EQ(piece(other)->position(), q);
  // One finger lifts: every piece is released, the other finger moves none.
  driver.up(q.x, q.y, 0);
  driver.step();
  driver.move(p.x, p.y, 1);
  driver.step();
  EXPECT_EQ(piece(14)->position(), q);
  EXPECT_EQ(piece(other)->position(), q);
  driver.up(p.x, p.y, 1);
}

TEST_P(CoverPileTest, TheSolveTapPicksThePieceUnderItAndItFollowsTheNextDrag) {
  reach_opening();
  press_continue();
  const eng::Vec2 solve = at({512, 320});
  press_solve_at(solve);
  int under = 0;
  for (int i = PileContent::piece_count; i >= 1 && under == 0; --i)
    if (piece(i)->bounding_box().contains(solve)) under = i;
  ASSERT_NE(under, 0) << "every pile reaches under the solve button";
  EXPECT_EQ(scene().piece_selected[static_cast<size_t>(under)], 1) << "the end of that tap was never delivered";
  // The next drag picks piece 14 as well; both follow it.
  const int picked = under == 14 ? 13 : 14;
  ASSERT_TRUE(top_point(picked));
  drag(*top_point(picked), at(aside));
  EXPECT_EQ(piece(under)->position(), at(aside));
  EXPECT_EQ(piece(picked)->position(), at(aside));
}

TEST_P(CoverPileTest, BackKeyWithTheSolvedStepPendingStoresNothing) {
  const PileContent& c = pile();
  reach_pile();
  clear_pieces(14, 1);
  ASSERT_TRUE(suspect_pending());
  backend.clear_events();
  driver.back();
  advance(3);
  EXPECT_EQ(running_scene(), "Case" + std::to_string(c.case_no) + "_level_screen");
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_EQ(*progress::completion_flag(c.case_no, c.scene_no), 1);
}

TEST_P(CoverPileTest, AfterATimeOutRaceThePileIsStillPlayedToItsEnd) {
  PileClearingScene& s = scene();
  find_page1();
  for (int i = 6; i <= 9; ++i) find(i);
  ASSERT_TRUE(driver.advance_until([&] { return s.time_left <= 1; }, 200));
  find(10);  // the all-found check is due 4 s after this touch; the time runs out first
  ASSERT_TRUE(driver.advance_until([&] { return s.obj_found[1] == 2; }, 5));
  ASSERT_TRUE(backend.has("log game over"));
  EXPECT_EQ(s.failed_panel->position(), at({512, 390}));
  EXPECT_EQ(s.continue_button->position(), at({512, 150}));
  press_continue();
  press_solve();
  tap(at({900, 700}));
  backend.clear_events();
  clear_pieces(14, 1);
  advance(1.1);
  expect_solved_step_ran();
  if (pile().case_no == 2) return;
  // Case 4 makes both panels z 11 and the failed one later: it stays on top.
  EXPECT_EQ(draw_index(s.solved_panel) > draw_index(s.failed_panel), pile().failed_z < pile().solved_z);
}

INSTANTIATE_FOR_PILE_SCENES(CoverPileTest, ::testing::Values(small_window, large_window));

// ------------------------------------------------ one drag, every window

class BandOnEveryWindow : public PileTest {};

/// Piece 1 dropped just inside or outside an edge of its band, in design
/// coordinates, once every other piece is away: the same outcome on each window.
TEST_P(BandOnEveryWindow, OneDragInDesignCoordinatesGivesOneOutcome) {
  reach_pile();
  clear_pieces(14, 2);
  const CoverPiece& p = piece_content(1);
  const struct {
    float x;
    bool clears;
  } drops[] = {{p.low() - 0.5f, true}, {p.low(), false}, {p.high(), false}, {p.high() + 0.5f, true}};
  Spot at_spot = p.start;
  for (const auto& d : drops) {
    const Spot to{d.x, p.start.y - 40};
    drag(at(at_spot), at(to));
    at_spot = to;
    EXPECT_EQ(scene().design_x(*piece(1)), d.x);
    EXPECT_EQ(scene().is_scheduled("suspect"), d.clears) << "dropped at design x " << d.x;
    scene().unschedule("suspect");
  }
}

INSTANTIATE_FOR_PILE_SCENES(BandOnEveryWindow, ::testing::Values(small_window, wide_window, large_window));

}  // namespace
