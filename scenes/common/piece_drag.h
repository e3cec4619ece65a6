#pragma once
// The piece drag: pictures cut into pieces that the player drags, one at a
// time, onto their outlines. Each piece is two sprites of one picture on the
// scene layer: an invisible outline at its target spot and a loose piece that
// starts at its start spot.
//
// | event        | what happens                                                        |
// |--------------|---------------------------------------------------------------------|
// | touch began  | pick: the last loose piece (in index order) under the point becomes |
// |              | the only selected one; a miss keeps the selection                   |
// | touch moved  | follow: the selected piece's centre goes to the point               |
// | touch ended  | drop: a selected piece whose box meets its own outline's box is     |
// |              | placed (outline shown, piece parked); a miss stays where it lies,   |
// |              | still selected. No sound either way                                 |
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "scenes/common/scene_content.h"

class HiddenObjectScene;

struct PuzzlePiece {
  std::string picture;
  /// Where the outline waits, invisible, once laid out (design coordinates).
  Spot outline;
  /// Where the loose piece lies once laid out.
  Spot start;
};

/// Where the loose pieces of an assembly start, by piece: a scene of N pieces uses the first N.
inline constexpr Spot assembly_start_spots[6] = {{200, 550}, {850, 550}, {800, 250}, {200, 250}, {500, 300}, {700, 450}};

class PieceDrag {
 public:
  /// Builds outlines 1..N (invisible), then loose pieces 1..N, parked, at z 0
  /// on `scene`'s layer.
  void build(HiddenObjectScene& scene, const std::vector<PuzzlePiece>& pieces);
  /// Outlines to their spots (still invisible), loose pieces to their start spots.
  void lay_out();
  void pick(eng::Vec2 point);
  void follow(eng::Vec2 point);
  /// The outline drops of one touch end. True when every placed flag is then 1.
  bool drop();

  int count() const { return static_cast<int>(pieces_.size()); }

  // Index 1..N; [0] unused.
  std::vector<int> piece_selected;
  /// 1 once placed. The owner may mark a completed set (the assemblies turn
  /// piece 1's to 2), after which `drop` no longer reports it.
  std::vector<int> piece_placed;
  std::vector<eng::Sprite*> outline;
  std::vector<eng::Sprite*> loose;

 private:
  HiddenObjectScene* scene_ = nullptr;
  std::vector<PuzzlePiece> pieces_;
};
