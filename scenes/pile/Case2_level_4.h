#pragma once
// The fourth scene of case 2: fourteen cloths over four paper pictures, then a
// second stage. Clearing the pile does not end the scene: its `suspect` lays
// out four paper pieces, dragged onto their outlines with the picture
// assemblies' piece drag, and `finish` completes the scene 2.0 s after the
// last one is placed.
//
// Unlike a picture assembly, a placed paper piece is hidden as well as
// parked, the lock flag waits for `finish`, and every touch end once all four
// lie placed asks for `finish` again (the repeat changes nothing).
//
// Touch began ends with the cover pile's pick; only when it meets no cloth
// are the paper pieces tested. Touch ended: the cloths' release and the pile
// check, then the paper drop.
#include <vector>

#include "scenes/common/piece_drag.h"
#include "scenes/common/pile_clearing_scene.h"
#include "scenes/common/scene_class.h"

class Case2_level_4 : public SceneClass<Case2_level_4, PileClearingScene> {
 public:
  static PileContent table();
  /// Paper pieces 1..4: pictures, outline spots and start spots.
  static std::vector<PuzzlePiece> paper_pieces();

  /// Lays out the paper stage, once.
  void suspect() override;
  /// The scene's completion, 2.0 s after the fourth paper piece is placed.
  void finish();

  PieceDrag paper;
  // The paper stage under its own names; index 1..4, [0] unused.
  std::vector<eng::Sprite*>& paper_outline = paper.outline;
  std::vector<eng::Sprite*>& paper_piece = paper.loose;
  std::vector<int>& paper_selected = paper.piece_selected;
  std::vector<int>& paper_placed = paper.piece_placed;
  /// 1 once `suspect` has laid out the paper stage.
  int paper_stage = 0;

 protected:
  void build_under_pieces() override;
  void stage_tests() override;
  void stage_touches_moved() override;
  void stage_touches_ended() override;

 private:
  bool paper_complete() const;
};
