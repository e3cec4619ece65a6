#pragma once
// The third scene of case 1. After the search and the puzzle opening, seven
// leaves lie over a lens, and three of them can be dragged away. While any of
// the three still lies at its start x the lens stays shut; once all three
// have left it, every touch adds a pulse to the lens and a tap on the lens
// solves the scene at once. A pile-clearing scene whose stage shares nothing
// with the cover pile of cases 2 to 5: it stands on the opening alone.
//
// Touch began, after the opening's buttons:
//   leaf pick (A, B, C: the last under the point wins) | lens gate (a leaf at
//   its start x ends the touch here) | one more pulse | lens tap: solved
#include <array>

#include "scenes/common/scene_class.h"
#include "scenes/common/stage_scene.h"

class level_2 : public SceneClass<level_2, StageScene> {
 public:
  static StageContent table();

  static constexpr Spot lens_spot{512, 384};
  static constexpr std::array<Spot, 4> fixed_leaf_spots{{{531, 501}, {695, 343}, {441, 266}, {319, 363}}};
  /// Leaves A, B and C; each one's start x is the x given here.
  static constexpr std::array<Spot, 3> drag_leaf_spots{{{500, 420}, {452, 367}, {421, 346}}};

  /// True once no draggable leaf lies at its start x (compared in design x, exactly).
  bool lens_open() const;

  eng::Sprite* lens = nullptr;
  std::array<eng::Sprite*, 4> fixed_leaf{};
  /// A, B, C.
  std::array<eng::Sprite*, 3> drag_leaf{};
  std::array<int, 3> piece_selected{};

 protected:
  void build_stage_sprites() override;
  void lay_out_stage() override;
  void stage_tests() override;
  void stage_touches_moved() override;
  void stage_touches_ended() override;

 private:
  void solve();
};
