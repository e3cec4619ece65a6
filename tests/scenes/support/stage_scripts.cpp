#include "scenes/support/stage_scripts.h"

#include "scenes/common/evidence_scan.h"
#include "scenes/common/pile_clearing_scene.h"
#include "scenes/pile/Case2_level_4.h"
#include "scenes/pile/level_2.h"
#include "scenes/support/headless_game.h"

std::string assemble_pieces(const AssemblyContent& c) {
  std::string s = tap({512, 150}) + wait(0.3) + tap({512, 320}) + wait(0.6);
  for (size_t i = 0; i < c.pieces.size(); ++i) {
    if (i > 0) s += wait(0.2);
    s += drag(c.pieces[i].start, c.pieces[i].outline);
  }
  return s;
}

std::string assembly_stage(const AssemblyContent& c) { return assemble_pieces(c) + wait(0.2 + c.solved_delay + 0.3); }

std::string barcode_stage(const BarcodeContent& c) {
  const auto& homes = BarcodeScene::piece_homes;
  return tap({512, 150}) + wait(0.3) + tap({512, 320}) + wait(EvidenceScan::sweep_end + 0.2) + "dump\n" +
         drag(homes[BarcodeScene::piece_b], c.slots[0].spot) + wait(0.2) +
         drag(homes[BarcodeScene::piece_a], c.slots[0].spot) + wait(0.2) +
         drag(homes[BarcodeScene::piece_d], c.slots[1].spot) + wait(2.3) + "dump\n";
}

namespace {

/// Where pile pieces are laid when dragged away: right of every band and start spot.
constexpr Spot aside{900, 650};

std::string clear_pile(const PileContent& c) {
  std::string s;
  for (size_t i = c.pieces.size(); i-- > 0;) s += drag(c.pieces[i].start, aside) + wait(0.1);
  return s + wait(1.2);
}

}  // namespace

std::string pile_stage(const SceneContent& content) {
  // Continue, solve, and a tap on nothing that ends whatever the solve tap picked
  // (its own end fell in the half second without touch input).
  std::string s = tap({512, 150}) + wait(0.3) + tap({512, 320}) + wait(0.6) + tap({900, 700});
  if (content.case_no == 1) {
    // C lies over A's and B's spots, B over A's: C first.
    for (size_t k = level_2::drag_leaf_spots.size(); k-- > 0;) s += drag(level_2::drag_leaf_spots[k], aside);
    return s + tap(level_2::lens_spot) + wait(0.2);
  }
  s += clear_pile(static_cast<const PileContent&>(content));
  if (content.case_no == 2) {
    for (const PuzzlePiece& p : Case2_level_4::paper_pieces()) s += drag(p.start, p.outline) + wait(0.2);
    s += wait(2.3);
  }
  return s;
}

Spot suspect_spot(int i) { return {ArrestScene::suspect_x[static_cast<size_t>(i)], 450}; }

std::string arrest_stage(const ArrestContent& c) {
  std::string s;
  if (c.opening.enabled) {
    // The solve button's right half: after a time-out the level button lies under its left.
    s += tap({512, 150}) + wait(0.2) + tap({580, 320}) + wait(8.5);
  } else {
    s += wait(0.5);
  }
  const int x = c.lineup.culprit;
  return s + tap(suspect_spot(x)) + wait(10.5) + tap({ArrestScene::suspect_x[static_cast<size_t>(x)], 240}) +
         wait(3.0);
}
