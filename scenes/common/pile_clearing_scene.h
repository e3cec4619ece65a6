#pragma once
// PileClearingScene: the fourth scene of cases 2 to 5. After the search and
// the puzzle opening, fourteen cover pieces lie over the evidence and the
// player drags them aside. Pieces never snap and no drop is wrong: after every
// touch end the pile check asks whether each piece has left its clear band, a
// narrow interval of design x around its start x, and once all have, the
// solved step `suspect` runs 1.0 s later.
//
// | event        | what the pile does                                                 |
// |--------------|--------------------------------------------------------------------|
// | touch began  | pick: pieces 14 down to 1, the first whose box holds the point is  |
// |              | selected; the others keep their flags, so a second finger adds one |
// | touch moved  | follow: every selected piece's centre goes to the point            |
// | touch ended  | release: every flag cleared; then the pile check                   |
//
// The check compares design x (window x / scale_x), never window points, so
// one drag in design coordinates clears a band alike on every window. y plays
// no part, and a piece exactly on an edge of its band still covers.
#include <array>
#include <string>
#include <vector>

#include "scenes/common/stage_scene.h"

/// [x0 - below, x0 + above]: the design x a cover piece must leave.
struct ClearBand {
  float below = 0;
  float above = 2;
};

struct CoverPiece {
  std::string picture;
  Spot start;
  ClearBand band;
  /// On (scale_x, scale_y).
  ScaleFactor scale{1, false};

  float low() const { return start.x - band.below; }
  float high() const { return start.x + band.above; }
  /// True while a piece at design x `x` still covers: x inside the band, edges included.
  bool covers(float x) const { return x >= low() && x <= high(); }
};

/// A picture laid out by the solve button at a design spot.
struct PlacedPicture {
  std::string picture;
  Spot spot;
};

struct PileContent : StageContent {
  static constexpr int piece_count = 14;
  /// Pieces 1..14 in draw order (the higher-numbered lies on top).
  std::array<CoverPiece, piece_count> pieces;
  /// Under the pieces, in draw order.
  std::vector<PlacedPicture> evidence;
  /// A picture under the evidence that stays to the end (empty: none).
  PlacedPicture bag;
  /// The solved step parks the found-count and "/10 " labels too.
  bool solved_parks_count_labels = false;
};

/// Fourteen pieces with one band shape: piece i shows pictures[i - 1] at starts[i - 1].
std::array<CoverPiece, PileContent::piece_count> cover_pieces(
    const std::array<std::string, PileContent::piece_count>& pictures,
    const std::array<Spot, PileContent::piece_count>& starts, ClearBand band);
/// Where the cloths of the piles of cases 2 and 3 start.
inline constexpr std::array<Spot, PileContent::piece_count> cloth_pile_starts{{
    {540, 514},
    {490, 465},
    {590, 390},
    {455, 485},
    {418, 320},
    {540, 307},
    {563, 437},
    {548, 258},
    {323, 311},
    {585, 388},
    {480, 465},
    {445, 350},
    {512, 434},
    {388, 522},
}};

class PileClearingScene : public StageScene {
 public:
  explicit PileClearingScene(const PileContent& content);

  const PileContent& pile_content() const { return pile_content_; }

  /// The solved step, 1.0 s after a passing pile check: pile and evidence
  /// away, lock flag, solved panel, progress key.
  virtual void suspect();
  /// Pieces 1 and 2 shown and every piece, in design x, outside its band.
  bool pile_cleared() const;
  /// A node's x in design coordinates.
  float design_x(const eng::Node& node) const { return node.position().x / scale_x; }

  // Index 1..14; [0] unused.
  std::array<eng::Sprite*, PileContent::piece_count + 1> cover_piece{};
  std::array<int, PileContent::piece_count + 1> piece_selected{};
  std::vector<eng::Sprite*> pile_evidence;
  eng::Sprite* evidence_bag = nullptr;

 protected:
  /// Sprites drawn over the evidence and under the pieces (a second stage).
  virtual void build_under_pieces() {}

  void build_stage_sprites() override;
  void lay_out_stage() override;
  void stage_tests() override;
  void stage_touches_moved() override;
  void stage_touches_ended() override;

  /// The pick at the touch point; true when it selected a piece.
  bool pick();
  /// Pieces and evidence to the park position.
  void park_pile() const;

 private:
  const PileContent& pile_content_;
};
