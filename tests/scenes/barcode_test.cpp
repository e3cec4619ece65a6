// The barcode puzzle on all five barcode scenes: the scan's ending lays it
// out, the slot rule decides every drop, and `finish` ends the scene; touches
// during the scan, the back key and the time-out race.
#include <gtest/gtest.h>

#include "app/progress.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "scenes/support/barcode_params.h"

namespace {

using B = BarcodeScene;

TEST_P(BarcodeTest, TheScanEndsInTheBarcodeWithItsPiecesHomeAndItsSlotsInvisibleInTheGaps) {
  BarcodeScene& s = scene();
  reach_opening();
  press_continue();
  press_solve();
  // The layout falls between the two waits: everything is still parked 0.65 s before the sweep's
  // end and in place 0.2 s later.
  advance(EvidenceScan::sweep_end - 0.65);
  EXPECT_EQ(s.barcode_pic->position(), s.park_point());
  for (int i = B::piece_a; i <= B::piece_d; ++i) EXPECT_EQ(s.code_piece[static_cast<size_t>(i)]->position(), s.park_point());
  // Until then the slots wait at a spot of their own, not at the park point: waiting_x comes from
  // the scene's table, the height is shared.
  for (int k = 1; k <= 2; ++k)
    EXPECT_EQ(s.answer_slot[static_cast<size_t>(k)]->position(),
              at({content().slots[static_cast<size_t>(k - 1)].waiting_x, B::slot_waiting_y}));
  advance(0.2);
  EXPECT_EQ(s.barcode_pic->position(), at(B::barcode_spot));
  for (int i = B::piece_a; i <= B::piece_d; ++i) {
    EXPECT_EQ(s.code_piece[static_cast<size_t>(i)]->position(), home(i));
    EXPECT_EQ(s.code_piece[static_cast<size_t>(i)]->opacity(), 255);
  }
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(s.answer_slot[static_cast<size_t>(k)]->position(), slot_point(k));
    // The slots are in position though invisible, because a drop is tested against their boxes; a
    // right piece makes its slot visible.
    EXPECT_FALSE(s.answer_slot[static_cast<size_t>(k)]->visible());
  }
  // Draw order: the scan, then the barcode, pieces A..D, slots 1 and 2.
  EXPECT_LT(draw_index(s.scan.scanner), draw_index(s.barcode_pic));
  EXPECT_LT(draw_index(s.barcode_pic), draw_index(s.code_piece[1]));
  EXPECT_LT(draw_index(s.code_piece[4]), draw_index(s.answer_slot[1]));
  EXPECT_LT(draw_index(s.answer_slot[2]), draw_index(s.solved_panel));
}

TEST_P(BarcodeTest, ADragStartedDuringTheScanMovesNothingWhenThePiecesComeUp) {
  BarcodeScene& s = scene();
  reach_opening();
  press_continue();
  advance(0.1);
  // Later waits are reckoned from this moment, so the frames press_solve uses up do not shift
  // them.
  const double t = now();
  press_solve();
  // A finger put down on piece A's home during the scan, held over the end of
  // the sweep and moved onto slot 1.
  advance(t + 3.0 - now());
  driver.down(home(B::piece_a).x, home(B::piece_a).y);
  advance(t + EvidenceScan::sweep_end + 0.2 - now());
  // Piece A now lies right under the held finger, so the drag that follows would carry it if a
  // move alone could pick a piece.
  ASSERT_EQ(s.code_piece[1]->position(), home(B::piece_a));
  driver.move(slot_point(1).x, slot_point(1).y);
  driver.step();
  driver.up(slot_point(1).x, slot_point(1).y);
  driver.step();
  // A piece is picked at touch down, when these were still parked; the move and release that
  // follow find nothing selected.
  for (int i = B::piece_a; i <= B::piece_d; ++i) {
    EXPECT_EQ(s.piece_selected[static_cast<size_t>(i)], 0);
    EXPECT_EQ(s.code_piece[static_cast<size_t>(i)]->position(), home(i));
  }
  EXPECT_EQ(s.answer_placed[1], 0);
  EXPECT_FALSE(s.answer_slot[1]->visible());
  EXPECT_EQ(s.puzzle_state, 2);
}

TEST_P(BarcodeTest, ATapOnTheSlotTestsTheStillSelectedPieceAtItsHome) {
  BarcodeScene& s = scene();
  reach_puzzle();
  // A miss on purpose: it leaves A at home but still selected, which the tap below relies on.
  move_piece(B::piece_a, elsewhere());
  ASSERT_EQ(s.piece_selected[1], 1);
  ASSERT_EQ(s.code_piece[1]->position(), home(B::piece_a));
  // The drop test takes the piece where the last move put it: at home, off slot 1.
  tap(slot_point(1));
  // The finger is on slot 1 but the piece is not. The drop test goes by the piece's box, so this
  // counts as another miss and A stays selected.
  EXPECT_EQ(s.answer_placed[1], 0);
  EXPECT_FALSE(s.answer_slot[1]->visible());
  EXPECT_EQ(s.piece_selected[1], 1);
  EXPECT_EQ(s.code_piece[1]->opacity(), 255);
}

TEST_P(BarcodeTest, ARightPieceDroppedTwiceLeavesItsSlotShownAndItselfDimmed) {
  BarcodeScene& s = scene();
  reach_puzzle();
  move_piece(B::piece_a, slot_point(1));
  // A placed piece can be picked again from its home, and the second drop goes through the same
  // rule.
  move_piece(B::piece_a, slot_point(1));
  EXPECT_TRUE(s.answer_slot[1]->visible());
  EXPECT_EQ(s.code_piece[1]->opacity(), B::dimmed);
  EXPECT_EQ(s.code_piece[1]->position(), home(B::piece_a));
  // The flag is set, not counted up: it stays at 1 after two drops.
  EXPECT_EQ(s.answer_placed[1], 1);
  EXPECT_EQ(s.answer_placed[2], 0);
  // The same answer twice does not stand in for the other one, so the scene is not completed.
  EXPECT_FALSE(s.is_scheduled("finish"));
}

TEST_P(BarcodeTest, ARightPieceWhoseBoxOnlyTouchesItsSlotsIsPlacedAndOnePointFurtherOffIsNot) {
  BarcodeScene& s = scene();
  reach_puzzle();
  // One design point in window points: 1 on a window 1024 wide, 2 on one 2048 wide.
  const float point = window().width / 1024;
  // A comes at slot 1 from the left, D at slot 2 from below.
  struct Approach {
    int piece, slot;
    eng::Vec2 away;
  };
  // The y axis points up, so {0, -1} leads below slot 2. The miss comes first in each round, since
  // a placed answer would hide whether one point off counts.
  for (const Approach& a : {Approach{B::piece_a, 1, {-1, 0}}, Approach{B::piece_d, 2, {0, -1}}}) {
    SCOPED_TRACE(a.piece == B::piece_a ? "A left of slot 1" : "D below slot 2");
    eng::Sprite* piece = s.code_piece[static_cast<size_t>(a.piece)];
    const eng::Rect slot = s.answer_slot[static_cast<size_t>(a.slot)]->bounding_box();
    const eng::Size size = piece->bounding_box().size;
    // The piece's centre where its box's right (top) edge lies on the slot box's left (bottom) edge.
    const eng::Vec2 touching = a.away.x < 0 ? eng::Vec2{slot.min_x() - size.width / 2, slot.center().y}
                                            : eng::Vec2{slot.center().x, slot.min_y() - size.height / 2};
    // Picked at home and moved there; lifted once its box is checked.
    auto drop_at = [&](eng::Vec2 to) {
      driver.down(home(a.piece).x, home(a.piece).y);
      driver.step();
      driver.move(to.x, to.y);
      driver.step();
      // Read while the piece is still held: the release sends it home, and the box would then
      // describe the wrong place.
      const eng::Rect box = piece->bounding_box();
      driver.up(to.x, to.y);
      driver.step();
      return box;
    };
    const eng::Rect off = drop_at(touching + a.away * point);
    // Confirms that the boxes really are apart; otherwise the miss below would prove nothing about
    // the limit.
    ASSERT_FALSE(off.intersects(slot));
    EXPECT_EQ(s.answer_placed[static_cast<size_t>(a.slot)], 0) << "one point off";
    EXPECT_EQ(s.piece_selected[static_cast<size_t>(a.piece)], 1);
    EXPECT_FALSE(s.answer_slot[static_cast<size_t>(a.slot)]->visible());

    const eng::Rect edge = drop_at(touching);
    // Exact equality is meant: the case only tests the limit if the two edges coincide, and a
    // shared edge counts as a hit.
    ASSERT_EQ(a.away.x < 0 ? edge.max_x() : edge.max_y(), a.away.x < 0 ? slot.min_x() : slot.min_y())
        << "the boxes touch edge to edge";
    EXPECT_EQ(s.answer_placed[static_cast<size_t>(a.slot)], 1) << "edge to edge";
    EXPECT_EQ(s.piece_selected[static_cast<size_t>(a.piece)], 0);
    EXPECT_TRUE(s.answer_slot[static_cast<size_t>(a.slot)]->visible());
    EXPECT_EQ(static_cast<int>(piece->opacity()), B::dimmed);
  }
  // By now the loop has placed both A and D, which completes the puzzle.
  EXPECT_TRUE(s.is_scheduled("finish"));
}

TEST_P(BarcodeTest, AMissedPieceStaysSelectedAndJumpsUnderTheNextDragFromAnywhere) {
  BarcodeScene& s = scene();
  reach_puzzle();
  move_piece(B::piece_d, elsewhere());
  // The selection outlives the touch, and a move carries whichever piece is selected, so the next
  // drag need not start on D.
  ASSERT_EQ(s.piece_selected[4], 1);
  ASSERT_EQ(s.code_piece[4]->position(), home(B::piece_d));
  // A drag that begins off every piece brings D under the finger and drops it on its slot.
  drag(elsewhere(), slot_point(2));
  EXPECT_EQ(s.answer_placed[2], 1);
  EXPECT_TRUE(s.answer_slot[2]->visible());
  // Only the hit ends the selection that the miss had left standing.
  EXPECT_EQ(s.piece_selected[4], 0);
}

TEST_P(BarcodeTest, FinishShowsTheSolvedPanelAndTheSceneIsCompleted) {
  BarcodeScene& s = scene();
  reach_puzzle();
  place_answers();
  ASSERT_TRUE(s.is_scheduled("finish"));
  // Just past the 2.0 s after which finish runs.
  advance(2.05);
  EXPECT_EQ(lock_flag(), 2);
  EXPECT_EQ(stored_key(), 1);
  const std::string key = progress::key(content().case_no, content().scene_no);
  EXPECT_EQ(backend.texts("store ").back(), "store flush");
  // More than zero rather than exactly one, because case 1 writes the key at the touch end and may
  // repeat it, while the other cases write it in finish.
  EXPECT_EQ(backend.count("store set " + key + " 1") > 0, true);
  const ResultSpots& r = content().solved_spots;
  EXPECT_EQ(s.dim_backdrop->position(), at(r.backdrop));
  EXPECT_EQ(s.solved_panel->position(), at(r.panel));
  EXPECT_EQ(s.level_button->position(), at(r.level_button));
  EXPECT_EQ(s.share_button->position(), at(r.share_button));
  EXPECT_EQ(s.solved_panel->texture()->name(), "Congo.png");
  // The failed panel must stay at its waiting spot, since only the solved one is brought in.
  EXPECT_EQ(s.failed_panel->position(), at(HiddenObjectScene::result_waiting_spot));
  const std::vector<const eng::Node*> gone{s.scan.scanner, s.scan.back_panel, s.scan.scan_item, s.scan.scan_line,
                                           s.barcode_pic,  s.code_piece[1],   s.code_piece[2],   s.code_piece[3],
                                           s.code_piece[4], s.answer_slot[1], s.answer_slot[2],  s.puzzle_bg};
  for (const eng::Node* n : gone) EXPECT_EQ(n->position(), s.park_point()) << n->describe();
  // The scene's table decides whether finish parks the two count labels. Where it does not, they
  // stay put and the backdrop is drawn over them.
  const bool labels_gone = content().finish_parks_count_labels;
  EXPECT_EQ(s.count_label->position() == s.park_point(), labels_gone);
  EXPECT_EQ(s.total_label->position() == s.park_point(), labels_gone);
  if (!labels_gone) {
    EXPECT_EQ(s.count_label->position(), at({530, 80}));
    EXPECT_LT(draw_index(s.count_label), draw_index(s.dim_backdrop));
  }
  // The level button leads back to the case's level selection.
  const std::string screen = eng::format("Case%d_level_screen", content().case_no);
  tap(at(r.level_button));
  driver.step();
  EXPECT_EQ(running_scene(), screen);
}

TEST_P(BarcodeTest, TimeOutRacingThePendingCheckStillLetsTheStageFinishOverTheFailedPanel) {
  BarcodeScene& s = scene();
  find_page1();
  // Leaves object 10 as the last one to find, so that tapping it starts the closing check.
  for (int i = 6; i <= 9; ++i) find(i);
  // Lets the clock run down to its last second. The 200 s are only an upper limit that keeps a
  // stuck clock from hanging the test.
  ASSERT_TRUE(driver.advance_until([&] { return s.time_left <= 1; }, 200));
  tap_object(10);
  ASSERT_TRUE(driver.advance_until([&] { return backend.has("log game over"); }, 3));
  // The time-out has struck while the check is still pending: the flag is 1 here and becomes 2
  // only when the check runs, which then opens the rest of the stage in spite of the failed panel.
  ASSERT_EQ(s.obj_found[1], 1);
  ASSERT_TRUE(driver.advance_until([&] { return s.obj_found[1] == 2; }, 5));
  press_continue();
  advance(0.1);
  press_solve();
  advance(EvidenceScan::sweep_end);
  place_answers();
  advance(2.05);
  EXPECT_EQ(lock_flag(), 2);
  EXPECT_EQ(stored_key(), 1);
  // The failed panel is not taken away, so the result is readable only because the solved panel is
  // drawn later.
  EXPECT_EQ(s.failed_panel->position(), at({512, 390}));
  EXPECT_EQ(s.solved_panel->position(), at(content().solved_spots.panel));
  EXPECT_GT(draw_index(s.solved_panel), draw_index(s.failed_panel)) << "Congo.png over the failed panel";
}

// The back key in the scan and in the puzzle: the scene leaves, nothing it
// had pending fires, nothing is stored.
enum class Moment { scan, puzzle, one_answer };

class BarcodeBackKeyTest : public BarcodeFixture, public ::testing::WithParamInterface<std::tuple<size_t, Moment>> {};

TEST_P(BarcodeBackKeyTest, LeavesWithNothingStoredAndNoStepFiring) {
  open(barcode_scenes()[std::get<0>(GetParam())]);
  const Moment moment = std::get<1>(GetParam());
  const int case_no = content().case_no;
  if (moment == Moment::scan) {
    reach_opening();
    press_continue();
    press_solve();
    advance(2.0);
    // Makes sure a step really is pending when the back key comes; without one, the silence
    // afterwards would prove nothing.
    ASSERT_TRUE(layer().is_scheduled("code_display"));
  } else {
    reach_puzzle();
  }
  // Comes on top of reach_puzzle, which both puzzle moments share. With one answer placed,
  // progress is begun but finish is not yet scheduled.
  if (moment == Moment::one_answer) move_piece(B::piece_a, slot_point(1));
  // Drops the clicks and other events of the way here, so that the checks below see only what
  // follows the back key.
  backend.clear_events();
  driver.back();
  driver.step();
  EXPECT_EQ(running_scene(), eng::format("Case%d_level_screen", case_no));
  // Gives a step left over from the scene time to fire and show itself as a sound or a store.
  advance(10);
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_TRUE(backend.texts("sound ").empty()) << "the back key plays no sound";
  // Looked up in the scene table because the scene itself has been left. The flag stays at 1:
  // neither completed nor taken back.
  EXPECT_EQ(*progress::completion_flag(case_no, barcode_scenes()[std::get<0>(GetParam())].content().scene_no), 1);
}

std::string back_key_name(const ::testing::TestParamInfo<std::tuple<size_t, Moment>>& info) {
  // Indexed by the value of Moment, so the order must match the enum.
  static const char* const moments[] = {"DuringTheScan", "InThePuzzle", "WithOneAnswerPlaced"};
  return std::string(barcode_scenes()[std::get<0>(info.param)].content().class_name) + "_" +
         moments[static_cast<int>(std::get<1>(info.param))];
}

// Case 2's lounge logs its found counter: at the find of objects 3 to 5, and
// for every found object each time the panel pictures are dimmed.
class LoungeDebugLines : public BarcodeFixture {};

TEST_F(LoungeDebugLines, FoundCounterAtTheFindsOfThreeToFiveAndPerFoundObjectInOpacity) {
  open(barcode_scenes()[1]);
  // Object 3 logs 0 before it is counted, then 1 from the dimming. Object 1 logs nothing itself,
  // but the dimming logs 2 for both found objects. Object 4 logs 2, then the dimming logs 3 three
  // times.
  for (const int i : {3, 1, 4}) find(i);
  std::vector<std::string> counts;
  // Skips the four characters of the "log " prefix and keeps only texts made of digits, so other
  // log lines do not disturb the sequence.
  for (const std::string& t : backend.texts("log "))
    if (t.find_first_not_of("0123456789", 4) == std::string::npos) counts.push_back(t.substr(4));
  EXPECT_EQ(counts, (std::vector<std::string>{"0", "1", "2", "2", "2", "3", "3", "3"}));
}

INSTANTIATE_FOR_BARCODE_SCENES(BarcodeScenes, BarcodeTest, 0, 5);
// Five scenes times three moments, 15 tests.
INSTANTIATE_TEST_SUITE_P(BarcodeScenes, BarcodeBackKeyTest,
                         ::testing::Combine(::testing::Range<size_t>(0, 5),
                                            ::testing::Values(Moment::scan, Moment::puzzle, Moment::one_answer)),
                         back_key_name);

}  // namespace
