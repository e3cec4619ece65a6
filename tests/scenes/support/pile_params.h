#pragma once
// The cover-pile scenes (cases 2 to 5) on the three test windows, as test
// parameters, and the moves that clear their piles.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "scenes/common/pile_clearing_scene.h"
#include "scenes/pile/pile_scenes.h"
#include "scenes/support/stage_fixture.h"

/// A window whose scale factors differ on the two axes and are not whole.
inline constexpr Window wide_window{1280, 720};

/// Where the tests lay what they drag away: right of every band and start spot.
inline constexpr Spot aside{900, 650};

using PileParam = std::tuple<size_t, Window>;

class PileTest : public StageFixture, public ::testing::WithParamInterface<PileParam> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    open(pile_scenes()[std::get<0>(GetParam())], window());
  }
  PileClearingScene& scene() const { return dynamic_cast<PileClearingScene&>(layer()); }
  const PileContent& pile() const { return scene().pile_content(); }
  Window window() const { return std::get<1>(GetParam()); }
  eng::Sprite* piece(int i) const { return scene().cover_piece[static_cast<size_t>(i)]; }
  const CoverPiece& piece_content(int i) const { return pile().pieces[static_cast<size_t>(i - 1)]; }
  Spot start(int i) const { return piece_content(i).start; }

  /// The stage laid out and the solve tap ended by a tap on nothing (its own
  /// end fell in the half second without touch input).
  void reach_pile();
  /// A point of piece i that no higher-numbered piece and no result button
  /// covers, or none.
  std::optional<eng::Vec2> top_point(int i) const;
  /// Pieces `top` down to `bottom` dragged aside, each from its top point
  /// (pieces above `top` already away).
  void clear_pieces(int top, int bottom);
  /// One finger through `points`, lifted at the last.
  void drag_through(const std::vector<eng::Vec2>& points);
};

std::string pile_param_name(const ::testing::TestParamInfo<PileParam>& info);

/// Cases 2 to 5 (the pile scenes' list without case 1) on `windows`.
#define INSTANTIATE_FOR_PILE_SCENES(suite, windows)                                                        \
  INSTANTIATE_TEST_SUITE_P(PileScenes, suite, ::testing::Combine(::testing::Range<size_t>(1, 5), windows), \
                           pile_param_name)
