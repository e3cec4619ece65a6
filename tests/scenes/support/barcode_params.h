#pragma once
// Every barcode scene on both test windows, as test parameters, and the moves
// of the barcode puzzle.
#include <gtest/gtest.h>

#include <tuple>

#include "app/progress.h"
#include "scenes/barcode/barcode_scenes.h"
#include "scenes/common/barcode_scene.h"
#include "scenes/support/stage_fixture.h"

class BarcodeFixture : public StageFixture {
 protected:
  BarcodeScene& scene() const { return dynamic_cast<BarcodeScene&>(layer()); }
  const BarcodeContent& content() const { return scene().barcode_content(); }
  /// The search, the opening and the scan: the puzzle is up. Returns the solve tap's time.
  double reach_puzzle() {
    reach_opening();
    press_continue();
    advance(0.1);
    const double t = now();
    press_solve();
    advance(t + EvidenceScan::sweep_end + 0.05 - now());
    return t;
  }
  /// Piece i's home and slot k's spot in window points.
  eng::Vec2 home(int i) const { return at(BarcodeScene::piece_homes[static_cast<size_t>(i)]); }
  eng::Vec2 slot_point(int k) const { return at(content().slots[static_cast<size_t>(k - 1)].spot); }
  /// Off the pieces, the slots and every button.
  eng::Vec2 elsewhere() const { return at({150, 650}); }
  /// Piece i picked at its home and dragged to `to`.
  void move_piece(int i, eng::Vec2 to) { drag(home(i), to); }
  /// The two right pieces onto their slots, D first when asked.
  void place_answers(bool d_first = false) {
    if (d_first) move_piece(BarcodeScene::piece_d, slot_point(2));
    move_piece(BarcodeScene::piece_a, slot_point(1));
    if (!d_first) move_piece(BarcodeScene::piece_d, slot_point(2));
  }
  int lock_flag() const { return *progress::completion_flag(content().case_no, content().scene_no); }
  int stored_key() const;
  /// Index of `n` in the scene layer's draw order.
  long draw_index(const eng::Node* n) const;
};

class BarcodeTest : public BarcodeFixture, public ::testing::WithParamInterface<std::tuple<size_t, Window>> {
 protected:
  void SetUp() override {
    BarcodeFixture::SetUp();
    open(barcode_scenes()[std::get<0>(GetParam())], window());
  }
  Window window() const { return std::get<1>(GetParam()); }
};

inline std::string barcode_param_name(const ::testing::TestParamInfo<std::tuple<size_t, Window>>& info) {
  return scene_case_name(barcode_scenes()[std::get<0>(info.param)], std::get<1>(info.param));
}

/// Scenes first..last-1 of the list on both test windows.
#define INSTANTIATE_FOR_BARCODE_SCENES(prefix, suite, first, last)                                             \
  INSTANTIATE_TEST_SUITE_P(prefix, suite,                                                                       \
                           ::testing::Combine(::testing::Range<size_t>(first, last),                           \
                                              ::testing::Values(small_window, large_window)),                  \
                           barcode_param_name)
