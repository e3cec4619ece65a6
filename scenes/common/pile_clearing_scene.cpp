/*
 * Runs the pile from parked sprites to the solved panel. The sprites are built parked,
 * lay_out_stage brings them to their spots, and touches then move pieces through the
 * piece_selected flags. Each touch end clears those flags and asks pile_cleared, whose yes
 * schedules suspect to park the pile and record the progress.
 */
#include "scenes/common/pile_clearing_scene.h"

#include "app/progress.h"

std::array<CoverPiece, PileContent::piece_count> cover_pieces(
    const std::array<std::string, PileContent::piece_count>& pictures,
    const std::array<Spot, PileContent::piece_count>& starts, ClearBand band) {
  std::array<CoverPiece, PileContent::piece_count> pieces;
  // The scale is not given here, so each piece keeps the default factor of 1.
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i] = {pictures[i], starts[i], band};
  return pieces;
}

PileClearingScene::PileClearingScene(const PileContent& content) : StageScene(content), pile_content_(content) {}

void PileClearingScene::build_stage_sprites() {
  if (!pile_content_.bag.picture.empty()) evidence_bag = add_parked(pile_content_.bag.picture);
  for (const PlacedPicture& e : pile_content_.evidence) pile_evidence.push_back(add_parked(e.picture));
  build_under_pieces();
  for (int i = 1; i <= PileContent::piece_count; ++i) {
    const CoverPiece& p = pile_content_.pieces[static_cast<size_t>(i - 1)];
    eng::Sprite* s = add_parked(p.picture);
    s->set_scale(p.scale.apply(scale_x), p.scale.apply(scale_y));
    // Pieces 1 and 2 stay hidden until lay_out_stage shows them, and pile_cleared reads that as
    // the sign that the pile is out.
    s->set_visible(i > 2);
    cover_piece[static_cast<size_t>(i)] = s;
  }
}

void PileClearingScene::lay_out_stage() {
  cover_piece[1]->set_visible(true);
  cover_piece[2]->set_visible(true);
  // The bag pointer is null when the table names no bag picture.
  place(evidence_bag, pile_content_.bag.spot);
  for (int i = 1; i <= PileContent::piece_count; ++i)
    place(cover_piece[static_cast<size_t>(i)], pile_content_.pieces[static_cast<size_t>(i - 1)].start);
  for (size_t k = 0; k < pile_evidence.size(); ++k) place(pile_evidence[k], pile_content_.evidence[k].spot);
}

bool PileClearingScene::pick() {
  // Higher numbers lie on top, so counting down picks the piece the player sees where several
  // overlap.
  for (int i = PileContent::piece_count; i >= 1; --i) {
    if (!touched(*cover_piece[static_cast<size_t>(i)])) continue;
    piece_selected[static_cast<size_t>(i)] = 1;
    return true;
  }
  return false;
}

void PileClearingScene::stage_tests() { pick(); }

void PileClearingScene::stage_touches_moved() {
  for (int i = 1; i <= PileContent::piece_count; ++i)
    if (piece_selected[static_cast<size_t>(i)] == 1) cover_piece[static_cast<size_t>(i)]->set_position(touch_point);
}

void PileClearingScene::stage_touches_ended() {
  // One touch end releases all pieces, including those added by other fingers.
  piece_selected.fill(0);
  if (pile_cleared()) schedule_once("suspect", 1.0, [this](float) { suspect(); });
}

bool PileClearingScene::pile_cleared() const {
  // Without this test, a touch end before the layout could take parked pieces for cleared ones.
  if (!cover_piece[1]->visible() || !cover_piece[2]->visible()) return false;
  // With start x 540 and the default band, 540 to 542 still covers: at scale_x 2, window x 1084
  // gives 542 and blocks, while 1085 gives 542.5 and passes.
  for (int i = 1; i <= PileContent::piece_count; ++i)
    if (pile_content_.pieces[static_cast<size_t>(i - 1)].covers(design_x(*cover_piece[static_cast<size_t>(i)])))
      return false;
  return true;
}

void PileClearingScene::park_pile() const {
  for (int i = 1; i <= PileContent::piece_count; ++i) park(cover_piece[static_cast<size_t>(i)]);
  for (eng::Sprite* e : pile_evidence) park(e);
}

void PileClearingScene::suspect() {
  park_pile();
  if (pile_content_.solved_parks_count_labels) {
    park(count_label);
    park(total_label);
  }
  park(puzzle_bg);
  show_result(solved_panel, pile_content_.solved_spots);
  progress::complete(pile_content_.case_no, pile_content_.scene_no);
}
