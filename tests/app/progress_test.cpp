// The completion rule: which flag a completed scene sets and what it stores.
#include <array>

#include "app/progress.h"
#include "app/support/game_fixture.h"

namespace {

// The 24 progress flags, four locks for each of the five cases and four case flags. Tests walk the
// whole table to show that a write to one flag leaves the others alone, so a new flag has to be
// added here to be covered.
int* const all_flags[] = {
    &case1_lock1, &case1_lock2, &case1_lock3, &case1_lock4, &case2_lock1, &case2_lock2, &case2_lock3, &case2_lock4,
    &case3_lock1, &case3_lock2, &case3_lock3, &case3_lock4, &case4_lock1, &case4_lock2, &case4_lock3, &case4_lock4,
    &case5_lock1, &case5_lock2, &case5_lock3, &case5_lock4, &case_var1,   &case_var2,   &case_var3,   &case_var4,
};

struct Completion {
  int case_no, scene_no;
  const char* key;
  int* flag;  // null: none
};

// Scenes 1 to 4 of a case set that case's lock of the same number, and scene 5 sets the case flag:
// "level_2_3" goes with `case2_lock3`, "level_2_5" with `case_var2`. The last scene of case 5 has
// a key but no flag.
const Completion completions[] = {
    {1, 1, "level_1_1", &case1_lock1}, {1, 2, "level_1_2", &case1_lock2}, {1, 3, "level_1_3", &case1_lock3},
    {1, 4, "level_1_4", &case1_lock4}, {1, 5, "level_1_5", &case_var1},   {2, 1, "level_2_1", &case2_lock1},
    {2, 2, "level_2_2", &case2_lock2}, {2, 3, "level_2_3", &case2_lock3}, {2, 4, "level_2_4", &case2_lock4},
    {2, 5, "level_2_5", &case_var2},   {3, 1, "level_3_1", &case3_lock1}, {3, 2, "level_3_2", &case3_lock2},
    {3, 3, "level_3_3", &case3_lock3}, {3, 4, "level_3_4", &case3_lock4}, {3, 5, "level_3_5", &case_var3},
    {4, 1, "level_4_1", &case4_lock1}, {4, 2, "level_4_2", &case4_lock2}, {4, 3, "level_4_3", &case4_lock3},
    {4, 4, "level_4_4", &case4_lock4}, {4, 5, "level_4_5", &case_var4},   {5, 1, "level_5_1", &case5_lock1},
    {5, 2, "level_5_2", &case5_lock2}, {5, 3, "level_5_3", &case5_lock3}, {5, 4, "level_5_4", &case5_lock4},
    {5, 5, "level_5_5", nullptr},
};

class CompletionTest : public GameTest, public ::testing::WithParamInterface<Completion> {};

TEST_P(CompletionTest, SetsItsFlagThenStoresItsKeyAndFlushes) {
  const Completion& c = GetParam();
  EXPECT_EQ(progress::key(c.case_no, c.scene_no), c.key);
  EXPECT_EQ(progress::completion_flag(c.case_no, c.scene_no), c.flag);
  EXPECT_EQ(progress::stored(c.case_no, c.scene_no), 0);

  progress::complete(c.case_no, c.scene_no);
  // Exactly one flag may turn 2. For scene 5 of case 5 `c.flag` is null and equals no entry, so
  // all flags must stay 1.
  for (int* f : all_flags) EXPECT_EQ(*f, f == c.flag ? 2 : 1);
  EXPECT_EQ(backend.texts("store "), (std::vector<std::string>{std::string("store set ") + c.key + " 1", "store flush"}));
  EXPECT_EQ(progress::stored(c.case_no, c.scene_no), 1);

  // Completed again: the same values once more, nothing else changes.
  progress::complete(c.case_no, c.scene_no);
  for (int* f : all_flags) EXPECT_EQ(*f, f == c.flag ? 2 : 1);
  EXPECT_EQ(backend.count(std::string("store set ") + c.key + " 1"), 2u);

  // The key outlives the process; the flag does not.
  eng::SettingsStore::shared().close();
  // The flags are globals and survive closing the store, so the restart has to be imitated by
  // resetting them. That they still read 1 after reopening shows that loading a stored key sets no
  // flag.
  progress::reset_flags_for_tests();
  eng::SettingsStore::shared().open(store_path);
  EXPECT_EQ(progress::stored(c.case_no, c.scene_no), 1);
  for (int* f : all_flags) EXPECT_EQ(*f, 1);
}

INSTANTIATE_TEST_SUITE_P(AllScenes, CompletionTest, ::testing::ValuesIn(completions),
                         [](const auto& p) { return std::string(p.param.key); });

using ProgressTest = GameTest;

// `complete` does both halves; here each is called alone. Setting a flag must not touch the store,
// and storing a key must leave its flag at 1.
TEST_F(ProgressTest, TheTwoHalvesWriteApart) {
  progress::set_flag(2, 2);
  EXPECT_EQ(case2_lock2, 2);
  EXPECT_TRUE(backend.texts("store ").empty());

  progress::store_key(3, 2);
  EXPECT_EQ(case3_lock2, 1);
  EXPECT_EQ(backend.texts("store "), (std::vector<std::string>{"store set level_3_2 1", "store flush"}));
}

TEST_F(ProgressTest, OutOfRangeScenesWriteNothing) {
  // Each pair lies one step outside the range 1..5, below and above, for the case and then for the
  // scene. A null flag alone doesn't mean out of range, since (5, 5) has none either but does
  // store its key.
  for (auto [c, l] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 6}}) {
    EXPECT_EQ(progress::completion_flag(c, l), nullptr);
    progress::complete(c, l);
  }
  EXPECT_TRUE(backend.texts("store ").empty());
  for (int* f : all_flags) EXPECT_EQ(*f, 1);
}

TEST_F(ProgressTest, ResetPutsEveryFlagBackAndZoomToTwo) {
  // Every value is first moved off its reset value, or the checks would pass without a reset. Zoom
  // gets 1 because it goes back to 2, the reverse of the lock flags.
  for (int* f : all_flags) *f = 2;
  zoom_enabled_var = 1;
  progress::reset_flags_for_tests();
  for (int* f : all_flags) EXPECT_EQ(*f, 1);
  EXPECT_EQ(zoom_enabled_var, 2);
}

}  // namespace
