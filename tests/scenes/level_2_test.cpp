// The leaves over the lens of case 1's third scene: the lens gate (every
// loose leaf off its start x, compared in design x), its pulses and the tap
// that solves the scene, on windows of three shapes.
#include "scenes/pile/level_2.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "app/progress.h"
#include "scenes/support/pile_params.h"

namespace {

/// Where each loose leaf is dragged: off by dx in design x from its start
/// (or not dragged at all), to a height where it covers no other leaf's spot.
struct GateCase {
  const char* name;
  std::array<std::optional<float>, 3> dx;  // A, B, C
  bool open;
};

class LensGate : public StageFixture, public ::testing::WithParamInterface<std::tuple<GateCase, Window>> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    open(level_2::entry(), std::get<1>(GetParam()));
  }
  level_2& scene() const { return dynamic_cast<level_2&>(layer()); }
  /// Leaves C, B, A in this order (C lies over the others' spots, B over A's).
  void move_leaves(const std::array<std::optional<float>, 3>& dx) {
    for (size_t k = 3; k-- > 0;) {
      if (!dx[k]) continue;
      const Spot from = level_2::drag_leaf_spots[k];
      drag(at(from), at({from.x + *dx[k], 700}));
    }
  }
};

TEST_P(LensGate, TheLensOpensOnlyOnceEveryLooseLeafLeftItsStartX) {
  const GateCase& c = std::get<0>(GetParam());
  level_2& s = scene();
  reach_opening();
  press_continue();
  const size_t pulses_before_solve = s.lens->running_actions();
  EXPECT_GT(pulses_before_solve, 0u) << "every touch of the search pulses the waiting lens";
  press_solve();
  EXPECT_EQ(s.lens->running_actions(), pulses_before_solve) << "the solve touch finds the leaves at their start x";
  EXPECT_EQ(s.lens->position(), at(level_2::lens_spot));

  move_leaves(c.dx);
  for (size_t k = 0; k < 3; ++k) {
    if (!c.dx[k]) continue;
    EXPECT_EQ(s.drag_leaf[k]->position(), at({level_2::drag_leaf_spots[k].x + *c.dx[k], 700}));
  }
  EXPECT_EQ(s.lens_open(), c.open);
  const size_t pulses = s.lens->running_actions();
  backend.clear_events();
  tap(at(level_2::lens_spot));
  EXPECT_EQ(s.lens->running_actions(), pulses + (c.open ? 1 : 0));
  if (!c.open) {
    EXPECT_TRUE(backend.texts("store ").empty());
    EXPECT_EQ(case1_lock3, 1);
    return;
  }
  EXPECT_EQ(backend.texts("store "), (std::vector<std::string>{"store set level_1_3 1", "store flush"}));
  EXPECT_EQ(case1_lock3, 2);
  EXPECT_EQ(s.solved_panel->position(), at({512, 390}));
  for (const eng::Node* n : {static_cast<const eng::Node*>(s.lens), static_cast<const eng::Node*>(s.count_label),
                             static_cast<const eng::Node*>(s.total_label), static_cast<const eng::Node*>(s.puzzle_bg)})
    EXPECT_EQ(n->position(), s.park_point());
  for (const eng::Sprite* leaf : s.fixed_leaf) EXPECT_EQ(leaf->position(), s.park_point());
}

const GateCase gate_cases[] = {
    {"NoLeafMoved", {std::nullopt, std::nullopt, std::nullopt}, false},
    {"TwoOfThreeMoved", {std::nullopt, -150.0f, 150.0f}, false},
    {"OneDraggedStraightDown", {0.0f, -150.0f, 150.0f}, false},
    {"AllThreeOffByHalfAUnit", {0.5f, -0.5f, 0.5f}, true},
    {"AllThreeFarOff", {200.0f, -150.0f, 150.0f}, true},
};

std::string gate_name(const ::testing::TestParamInfo<std::tuple<GateCase, Window>>& info) {
  const Window w = std::get<1>(info.param);
  return std::string(std::get<0>(info.param).name) + "_" + std::to_string(static_cast<int>(w.width)) + "x" +
         std::to_string(static_cast<int>(w.height));
}

INSTANTIATE_TEST_SUITE_P(Level2, LensGate,
                         ::testing::Combine(::testing::ValuesIn(gate_cases),
                                            ::testing::Values(small_window, wide_window, large_window)),
                         gate_name);

}  // namespace
