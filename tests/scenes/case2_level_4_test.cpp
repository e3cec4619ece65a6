// Case 2's pile scene: its solved step lays out the paper stage instead of
// ending the scene; four paper pieces dragged onto their outlines, then
// `finish` completes the scene 2.0 s after the last.
#include "scenes/pile/Case2_level_4.h"

#include <gtest/gtest.h>

#include "app/progress.h"
#include "scenes/support/pile_params.h"

namespace {

// Drives the pile scene into its paper stage and watches piece positions, placed flags, the
// scheduled `finish` and the stored events. The helpers take piece numbers from 1 and turn design
// spots into window points with at(). The stage has to be reached before place() is used, since
// the paper pieces are parked until the pile's solved step has run. Timing is checked from both
// sides of a delay: nothing yet just before it, everything done just after.
class PaperStageTest : public PileTest {
 protected:
  // A cast to a reference throws std::bad_cast if the running layer is another scene, so a wrong
  // parameter fails here and not on a bad pointer.
  Case2_level_4& case2() const { return dynamic_cast<Case2_level_4&>(layer()); }
  // The table counts from 0, so piece 1 reads entry 0.
  Spot paper_start(int i) const { return Case2_level_4::paper_pieces()[static_cast<size_t>(i - 1)].start; }
  Spot paper_outline(int i) const { return Case2_level_4::paper_pieces()[static_cast<size_t>(i - 1)].outline; }
  /// The pile cleared and the paper stage laid out.
  void reach_paper_stage() {
    reach_pile();
    clear_pieces(PileContent::piece_count, 1);
    // Outlasts the one second between the cleared pile and its solved step.
    advance(1.1);
  }
  // Grabs the piece at its start spot, so it works only while the piece still lies there.
  void place(int i) { drag(at(paper_start(i)), at(paper_outline(i))); }
};

TEST_P(PaperStageTest, ThePileOpensThePaperStageAndFinishCompletesTheSceneAfterTheLastPiece) {
  Case2_level_4& s = case2();
  reach_pile();
  clear_pieces(PileContent::piece_count, 1);
  // The checks at 0.9 s and 1.1 s enclose the one-second delay.
  advance(0.9);
  EXPECT_EQ(s.paper_stage, 0);
  EXPECT_EQ(s.paper_piece[1]->position(), s.park_point());
  advance(0.2);
  ASSERT_EQ(s.paper_stage, 1);
  for (int i = 1; i <= PileContent::piece_count; ++i) EXPECT_EQ(piece(i)->position(), s.park_point());
  for (const eng::Sprite* e : s.pile_evidence) EXPECT_EQ(e->position(), s.park_point());
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(s.paper_piece[static_cast<size_t>(i)]->position(), at(paper_start(i)));
    EXPECT_EQ(s.paper_outline[static_cast<size_t>(i)]->position(), at(paper_outline(i)));
    EXPECT_FALSE(s.paper_outline[static_cast<size_t>(i)]->visible());
  }
  EXPECT_TRUE(backend.texts("store ").empty());

  for (int i = 1; i <= 3; ++i) {
    place(i);
    EXPECT_EQ(s.paper_placed[static_cast<size_t>(i)], 1);
    EXPECT_FALSE(s.paper_piece[static_cast<size_t>(i)]->visible()) << "a placed paper piece vanishes";
    EXPECT_EQ(s.paper_piece[static_cast<size_t>(i)]->position(), s.park_point());
    EXPECT_TRUE(s.paper_outline[static_cast<size_t>(i)]->visible());
    EXPECT_FALSE(s.paper_outline[4]->visible());
  }
  // Three placed pieces must not be enough to request the ending.
  EXPECT_FALSE(s.is_scheduled("finish"));
  place(4);
  const double placed_at = now();
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(s.paper_placed[static_cast<size_t>(i)], 1) << "the fourth piece changes no placed flag: " << i;
  EXPECT_EQ(case2_lock4, 1) << "the lock flag waits for finish";
  // Counts from the last drop, not from the current time: 1.95 s is just short of the delay and
  // the next 0.1 s reaches 2.05 s.
  advance(placed_at + 1.95 - now());
  EXPECT_TRUE(backend.texts("store ").empty());
  advance(0.1);
  EXPECT_EQ(backend.texts("store "), (std::vector<std::string>{"store set level_2_4 1", "store flush"}));
  EXPECT_EQ(case2_lock4, 2);
  EXPECT_EQ(s.solved_panel->position(), at({512, 390}));
  EXPECT_EQ(s.share_button->position(), at({620, 305}));
  // The casts give the list a single pointer type; sprites and labels together would leave the
  // loop's type undeducible.
  for (const eng::Node* n : {static_cast<const eng::Node*>(s.puzzle_bg), static_cast<const eng::Node*>(s.count_label),
                             static_cast<const eng::Node*>(s.total_label)})
    EXPECT_EQ(n->position(), s.park_point());
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.paper_outline[static_cast<size_t>(i)]->position(), at(paper_outline(i)));
}

TEST_P(PaperStageTest, TheClearedPileLaysThePaperStageOutOnce) {
  Case2_level_4& s = case2();
  reach_paper_stage();
  // A paper piece dropped away from its outline, then more touch ends: the
  // pile check passes on the parked cloths again, and its `suspect` changes nothing.
  const Spot away{800, 200};
  drag(at(paper_start(1)), at(away));
  advance(1.1);
  tap(at({60, 720}));
  advance(1.1);
  // A second layout would have put piece 1 back on its start spot, so its staying where it was
  // dropped shows that none happened.
  EXPECT_EQ(s.paper_piece[1]->position(), at(away));
  EXPECT_EQ(s.paper_piece[2]->position(), at(paper_start(2)));
  EXPECT_EQ(s.paper_placed[1], 0);
}

TEST_P(PaperStageTest, BackKeyBeforeFinishStoresNothing) {
  reach_paper_stage();
  for (int i = 1; i <= 4; ++i) place(i);
  ASSERT_TRUE(case2().is_scheduled("finish"));
  // Drops earlier events so that the store check below sees only what follows the back key.
  backend.clear_events();
  driver.back();
  // Longer than the 2.0 s wait, so a `finish` that survived leaving the scene would have stored by
  // now.
  advance(3);
  EXPECT_EQ(running_scene(), "Case2_level_screen");
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_EQ(case2_lock4, 1);
}

// The window is the second element of the parameter tuple; the index is passed along with it to
// build the test name.
std::string paper_name(const ::testing::TestParamInfo<PileParam>& info) {
  return window_name({std::get<1>(info.param), info.index});
}

INSTANTIATE_TEST_SUITE_P(Case2Level4, PaperStageTest,
                         ::testing::Combine(::testing::Values<size_t>(1),
                                            ::testing::Values(small_window, large_window)),
                         paper_name);

}  // namespace
