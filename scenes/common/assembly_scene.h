#pragma once
// AssemblyScene: the second scene of each case. After the search and the
// puzzle opening, a picture in four to six pieces is dragged together. The
// last piece placed sets the scene's lock flag at once; the solved step
// `suspect` follows after the scene's solved delay with the solved panel and
// the stored progress key.
#include <string>
#include <vector>

#include "scenes/common/piece_drag.h"
#include "scenes/common/stage_scene.h"

struct AssemblyContent : StageContent {
  std::vector<PuzzlePiece> pieces;
  double solved_delay = 1.0;
  /// The solved step also parks the found-count and "/10 " labels.
  bool solved_parks_count_labels = false;
};

/// A piece's picture and outline spot.
struct PieceOutline {
  std::string picture;
  Spot outline;
};
/// Pieces at the assembly start spots, in order.
std::vector<PuzzlePiece> assembly_pieces(const std::vector<PieceOutline>& outlines);

class AssemblyScene : public StageScene {
 public:
  explicit AssemblyScene(const AssemblyContent& content);

  const AssemblyContent& assembly_content() const { return assembly_content_; }

  /// The solved step: the finished picture leaves, the solved panel comes up
  /// and the progress key is stored.
  void suspect();

  PieceDrag drag;

 protected:
  /// The solved step's first step (the straight-on jump of case 2).
  virtual void solved_started() {}

  void build_stage_sprites() override;
  void lay_out_stage() override;
  void stage_tests() override;
  void stage_touches_moved() override;
  void stage_touches_ended() override;

 private:
  const AssemblyContent& assembly_content_;
};
