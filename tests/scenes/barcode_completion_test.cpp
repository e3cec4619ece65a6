// The slot rule of the barcode puzzle as a table of drops, and its two
// completions: the standard one (cases 2 to 5), where `finish` writes the
// progress, and case 1's, which writes it at the completing touch end and
// again at every later one.
#include <gtest/gtest.h>

#include "app/progress.h"
#include "engine/core/log.h"
#include "scenes/support/barcode_params.h"

namespace {

using B = BarcodeScene;

// A landing place by role, not by coordinates; DropOfOnePiece turns it into a point with
// slot_point or elsewhere() once the scene is open.
enum class Target { slot1, slot2, elsewhere };

// One row of the slot rule: a single pick and drop on a fresh puzzle, and the state it must leave
// behind.
struct Drop {
  const char* name;
  // Index into piece_selected and code_piece, where A is 1 and D is 4.
  int piece;
  Target target;
  // After the drop:
  int selected;      // the piece's piece_selected
  // Also decides the expected opacity: dimmed for a placed piece, 255 when this is 0.
  int placed_slot;   // the slot whose answer it placed (0: none)
};

// A belongs on slot 1 and D on slot 2. A miss leaves the piece selected, with one exception: B and
// C lose their selection on slot 1 although nothing is placed, yet keep it on slot 2. The names
// end up in the test names, so they must stay unique and free of spaces.
const Drop drops[] = {
    {"AOnSlot1IsPlaced", B::piece_a, Target::slot1, 0, 1},
    {"AOnSlot2GoesHomeStillSelected", B::piece_a, Target::slot2, 1, 0},
    {"AElsewhereGoesHomeStillSelected", B::piece_a, Target::elsewhere, 1, 0},
    {"BOnSlot1GoesHomeReleased", B::piece_b, Target::slot1, 0, 0},
    {"BOnSlot2GoesHomeStillSelected", B::piece_b, Target::slot2, 1, 0},
    {"COnSlot1GoesHomeReleased", B::piece_c, Target::slot1, 0, 0},
    {"COnSlot2GoesHomeStillSelected", B::piece_c, Target::slot2, 1, 0},
    {"DOnSlot2IsPlaced", B::piece_d, Target::slot2, 0, 2},
    {"DOnSlot1GoesHomeStillSelected", B::piece_d, Target::slot1, 1, 0},
    {"DElsewhereGoesHomeStillSelected", B::piece_d, Target::elsewhere, 1, 0},
};

class SlotRuleTest : public BarcodeFixture, public ::testing::WithParamInterface<std::tuple<size_t, Drop>> {};

TEST_P(SlotRuleTest, DropOfOnePiece) {
  open(barcode_scenes()[std::get<0>(GetParam())]);
  const Drop& d = std::get<1>(GetParam());
  BarcodeScene& s = scene();
  reach_puzzle();
  const eng::Vec2 to = d.target == Target::slot1 ? slot_point(1) : d.target == Target::slot2 ? slot_point(2) : elsewhere();
  // Leaves only this move's events, so the click count below is not raised by earlier taps.
  backend.clear_events();
  move_piece(d.piece, to);
  EXPECT_EQ(backend.count("sound click.mp3"), 1u) << "the pick clicks";
  const auto i = static_cast<size_t>(d.piece);
  EXPECT_EQ(s.piece_selected[i], d.selected);
  // A placed piece goes home too, so its position never tells a hit from a miss; opacity,
  // answer_placed and the slot's visibility do.
  EXPECT_EQ(s.code_piece[i]->position(), home(d.piece)) << "every drop sends the piece home";
  EXPECT_EQ(s.code_piece[i]->opacity(), d.placed_slot ? B::dimmed : 255);
  // Both slots are checked for each drop. With placed_slot 0 neither k matches, so both must be
  // unplaced and invisible.
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(s.answer_placed[static_cast<size_t>(k)], k == d.placed_slot ? 1 : 0) << "slot " << k;
    EXPECT_EQ(s.answer_slot[static_cast<size_t>(k)]->visible(), k == d.placed_slot) << "slot " << k;
  }
  for (int j = B::piece_a; j <= B::piece_d; ++j) {
    if (j != d.piece) {
      EXPECT_EQ(s.piece_selected[static_cast<size_t>(j)], 0);
    }
  }
  // One drop can place at most one answer, and finish needs both.
  EXPECT_FALSE(s.is_scheduled("finish"));
}

std::string drop_name(const ::testing::TestParamInfo<std::tuple<size_t, Drop>>& info) {
  return std::string(barcode_scenes()[std::get<0>(info.param)].content().class_name) + "_" +
         std::get<1>(info.param).name;
}

// Range excludes its end, so scenes 0 to 4 meet the ten drops: 50 tests.
INSTANTIATE_TEST_SUITE_P(BarcodeScenes, SlotRuleTest,
                         ::testing::Combine(::testing::Range<size_t>(0, 5), ::testing::ValuesIn(drops)), drop_name);

// --- cases 2 to 5: finish writes the progress -------------------------------------

class StandardCompletionTest : public BarcodeTest {
 protected:
  /// Both answers placed in the order asked: finish writes flag, key and flush 2.0 s later, not before.
  void expect_completion(bool d_first) {
    BarcodeScene& s = scene();
    reach_puzzle();
    backend.clear_events();
    place_answers(d_first);
    // Taken as soon as the second answer is down, because the two seconds run from there.
    const double done = now();
    // On completion slot 1's flag moves on from 1 to 2 while slot 2's stays at 1, whichever answer
    // came last.
    EXPECT_EQ(s.answer_placed[1], 2);
    EXPECT_EQ(s.answer_placed[2], 1);
    EXPECT_EQ(s.code_piece[1]->opacity(), B::dimmed);
    EXPECT_EQ(s.code_piece[4]->opacity(), B::dimmed);
    // Between completion and finish the flag is still 1 and nothing is stored; leaving in this gap
    // loses the progress.
    EXPECT_EQ(lock_flag(), 1);
    EXPECT_TRUE(backend.texts("store ").empty());
    ASSERT_TRUE(driver.advance_until([&] { return lock_flag() == 2; }, 3));
    // The tolerance is one and a half frames at 60 per second, 0.025 s.
    EXPECT_NEAR(now(), done + 2.0, 1.5 / 60);
    const std::string key = progress::key(content().case_no, content().scene_no);
    // Compares the whole list, so an extra write or a flush before the key fails as well.
    EXPECT_EQ(backend.texts("store "), (std::vector<std::string>{"store set " + key + " 1", "store flush"}));
  }
};

TEST_P(StandardCompletionTest, AThenDCompletesAndFinishWritesFlagKeyAndFlushTwoSecondsLater) { expect_completion(false); }

TEST_P(StandardCompletionTest, DThenACompletesJustTheSame) { expect_completion(true); }

TEST_P(StandardCompletionTest, PickingStaysOpenAndARepeatedCompletionDoesNotPostponeFinish) {
  BarcodeScene& s = scene();
  reach_puzzle();
  place_answers();
  const double done = now();
  // Half a second makes a restarted timer visible: finish would then come about 2.5 s after done,
  // far outside the 0.025 s tolerance.
  advance(0.5);
  // A placed again: its flag back to 1, the completion again, finish still due.
  move_piece(B::piece_a, slot_point(1));
  EXPECT_EQ(s.answer_placed[1], 2);
  EXPECT_EQ(s.piece_selected[1], 0);
  ASSERT_TRUE(driver.advance_until([&] { return lock_flag() == 2; }, 3));
  EXPECT_NEAR(now(), done + 2.0, 1.5 / 60);
}

TEST_P(StandardCompletionTest, APieceHeldWhenFinishRunsComesBackUnderTheFingerAndGoesHomeOnRelease) {
  BarcodeScene& s = scene();
  reach_puzzle();
  place_answers();
  advance(1.0);
  // Pressed about 1.0 s after completion and held past 2.0 s, so finish runs with the finger down.
  // It parks piece B but leaves it selected, which is why the next move brings it back.
  driver.down(home(B::piece_b).x, home(B::piece_b).y);
  advance(1.1);
  ASSERT_EQ(lock_flag(), 2);
  EXPECT_EQ(s.piece_selected[2], 1);
  EXPECT_EQ(s.code_piece[2]->position(), s.park_point());
  const eng::Vec2 p = at({512, 600});
  driver.move(p.x, p.y);
  driver.step();
  EXPECT_EQ(s.code_piece[2]->position(), p);
  driver.up(p.x, p.y);
  driver.step();
  EXPECT_EQ(s.code_piece[2]->position(), home(B::piece_b));
  EXPECT_EQ(s.piece_selected[2], 1) << "a miss keeps it selected";
  // The returned piece keeps its place in the draw order: above the backdrop, below the solved
  // panel.
  EXPECT_GT(draw_index(s.code_piece[2]), draw_index(s.dim_backdrop));
  EXPECT_LT(draw_index(s.code_piece[2]), draw_index(s.solved_panel));
}

TEST_P(StandardCompletionTest, TheBackKeyBeforeFinishStoresNothingAndUnlocksNothing) {
  reach_puzzle();
  place_answers();
  advance(1.0);
  // Copied while the scene is open, because the flag is checked after the back key has left it.
  const int case_no = content().case_no, scene_no = content().scene_no;
  backend.clear_events();
  driver.back();
  // Runs well past the moment finish was due, about one second after the back key.
  advance(3);
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_EQ(*progress::completion_flag(case_no, scene_no), 1);
}

// Starts at 1 to leave out scene 0, which completes by its own rule and is tested below.
INSTANTIATE_FOR_BARCODE_SCENES(BarcodeScenes, StandardCompletionTest, 1, 5);

// --- case 1: the completing touch end writes the progress -------------------------

class Level3CompletionTest : public BarcodeFixture, public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    BarcodeFixture::SetUp();
    open(barcode_scenes()[0], GetParam());
    reach_puzzle();
  }
  // Counts since the last clear_events, so the tests compare running totals.
  size_t writes() const { return backend.count("store set level_1_4 1"); }
};

TEST_P(Level3CompletionTest, TheSecondAnswerCompletesTheSceneAtOnceAndClosesPicking) {
  BarcodeScene& s = scene();
  move_piece(B::piece_d, slot_point(2));
  EXPECT_EQ(writes(), 0u);
  move_piece(B::piece_a, slot_point(1));
  // Already 2 with no time advanced, where the standard completion waits for finish.
  EXPECT_EQ(case1_lock4, 2);
  EXPECT_EQ(stored_key(), 1);
  EXPECT_EQ(backend.texts("store "), (std::vector<std::string>{"store set level_1_4 1", "store flush"}));
  // Slot 1's flag stays at 1 here; the standard completion raises it to 2.
  EXPECT_EQ(s.answer_placed[1], 1);
  EXPECT_EQ(s.answer_placed[2], 1);
  EXPECT_EQ(s.code_piece[1]->opacity(), 250);
  EXPECT_EQ(s.code_piece[4]->opacity(), B::dimmed);
  // No piece can be picked any more, before the result panel too.
  backend.clear_events();
  // In an open puzzle this drop would click once, as the drop table shows; no click means the pick
  // itself was refused.
  move_piece(B::piece_b, slot_point(1));
  EXPECT_EQ(backend.count("sound click.mp3"), 0u);
  EXPECT_EQ(s.piece_selected[2], 0);
  EXPECT_EQ(s.code_piece[2]->position(), home(B::piece_b));
}

TEST_P(Level3CompletionTest, EveryLaterTouchEndWritesTheSameProgressAgainAndFinishWritesNothing) {
  BarcodeScene& s = scene();
  place_answers();
  const double done = now();
  ASSERT_EQ(writes(), 1u);
  // A tap off the slots is enough: with both answers placed, the touch end itself writes, not a
  // new placement.
  tap(elsewhere());
  EXPECT_EQ(writes(), 2u);
  EXPECT_EQ(backend.count("store flush"), 2u);
  ASSERT_TRUE(driver.advance_until([&] { return s.solved_panel->position() == at({512, 390}); }, 3));
  EXPECT_NEAR(now(), done + 2.0, 1.5 / 60) << "the second request did not postpone finish";
  EXPECT_EQ(writes(), 2u) << "finish writes nothing";
  EXPECT_EQ(s.share_button->position(), at({630, 305}));
  EXPECT_EQ(s.count_label->position(), s.park_point());
  // After finish a touch end writes again and finish runs again, changing nothing.
  tap(elsewhere());
  EXPECT_EQ(writes(), 3u);
  // The first finish has already run, so this touch end can schedule another; while one was
  // pending, the earlier tap did not move it.
  EXPECT_TRUE(s.is_scheduled("finish"));
  advance(2.1);
  EXPECT_EQ(s.solved_panel->position(), at({512, 390}));
  EXPECT_EQ(s.code_piece[1]->position(), s.park_point());
}

TEST_P(Level3CompletionTest, TheBackKeyBeforeTheResultKeepsTheProgress) {
  // Leaves about a second before finish is due. The key and flag survive because the touch end had
  // already written them, unlike in cases 2 to 5.
  place_answers();
  advance(1.0);
  driver.back();
  advance(3);
  EXPECT_EQ(running_scene(), "Case1_level_screen");
  EXPECT_EQ(progress::stored(1, 4), 1);
  EXPECT_EQ(case1_lock4, 2);
}

INSTANTIATE_TEST_SUITE_P(Level3, Level3CompletionTest, ::testing::Values(small_window, large_window), window_name);

}  // namespace
