#pragma once
// The real game run through detective-headless on a --store file of its own:
// scripts are built from design spots (the scene tables' own numbers) and the
// trace is read back line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/common/scene_content.h"

struct Trace {
  int exit_code = -1;
  std::vector<std::string> lines;

  /// A line whose text (after the time) is exactly `text`.
  bool has(const std::string& text) const;
  /// The time of the first line whose text is `text`, or -1.
  double time_of(const std::string& text) const;
  std::vector<std::string> texts_with(const std::string& prefix) const;
  /// The dump line of the node showing `what` at window point `at`.
  std::string node(const std::string& what, Spot at) const;
};

// Selection slots: pictures and play buttons, the same on every selection screen.
inline constexpr Spot slot_picture[5] = {{170, 530}, {510, 530}, {850, 530}, {260, 250}, {730, 250}};
inline constexpr Spot play_button[5] = {{170, 500}, {510, 500}, {850, 500}, {260, 220}, {730, 220}};

std::string tap(Spot s);
std::string wait(double seconds);
/// A finger put down at `from`, moved to `to` in `steps` frames, lifted there.
std::string drag(Spot from, Spot to, int steps = 6);
/// Launch to the case-selection screen, its slides done.
std::string to_case_screen();
/// Launch to case C's level-selection screen, its slides done.
std::string to_level_screen(int case_no);
/// Slot `slot` (1..5) selected and its play button touched beside its very
/// spot, where only a grown button answers (a hidden one, at scale 0, still
/// answers at the spot itself): the slot opens only if it is unlocked.
std::string open_slot_beside(int slot);
/// Slot `slot` (1..5) selected and its play button touched: its scene runs.
std::string open_slot(int slot);
/// Every object of `c` found from its table, and the all-found check given its time.
std::string find_all_objects(const SceneContent& c);

/// A temporary folder with the progress file, and runs of the game on it.
class HeadlessGame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs `script`; `size` is the window ("1024x768").
  Trace run(const std::string& script, const std::string& size = "1024x768");
  /// Sets `keys` to 1 in the progress file before a run.
  void store_keys(const std::vector<std::string>& keys);
  int stored(const std::string& key);

  std::filesystem::path dir, store;
};
