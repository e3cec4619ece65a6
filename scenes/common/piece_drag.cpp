/*
 * Keeps two sprites and two flags per piece, and lets the flags drive the drag. build must run
 * first, because it stores the scene pointer and sizes the vectors that the other methods index
 * from 1. pick then sets a selected flag, follow moves the flagged piece, and drop turns the flag
 * into a placed one.
 */
#include "scenes/common/piece_drag.h"

#include "scenes/common/hidden_object_scene.h"

void PieceDrag::build(HiddenObjectScene& scene, const std::vector<PuzzlePiece>& pieces) {
  scene_ = &scene;
  pieces_ = pieces;
  const size_t n = pieces.size();
  piece_selected.assign(n + 1, 0);
  piece_placed.assign(n + 1, 0);
  outline.assign(n + 1, nullptr);
  loose.assign(n + 1, nullptr);
  for (size_t i = 1; i <= n; ++i) {
    outline[i] = scene.add_parked(pieces[i - 1].picture);
    outline[i]->set_visible(false);
  }
  for (size_t i = 1; i <= n; ++i) loose[i] = scene.add_parked(pieces[i - 1].picture);
}

void PieceDrag::lay_out() {
  for (size_t i = 1; i <= pieces_.size(); ++i) scene_->place(outline[i], pieces_[i - 1].outline);
  for (size_t i = 1; i <= pieces_.size(); ++i) scene_->place(loose[i], pieces_[i - 1].start);
}

void PieceDrag::pick(eng::Vec2 point) {
  for (size_t i = 1; i <= pieces_.size(); ++i) {
    if (!loose[i]->bounding_box().contains(point)) continue;
    // Clearing on each hit, with no break, leaves one selection: with pieces 2 and 5 under the
    // point, 2 is set, then cleared when 5 is reached.
    for (size_t j = 1; j <= pieces_.size(); ++j) piece_selected[j] = 0;
    piece_selected[i] = 1;
  }
}

void PieceDrag::follow(eng::Vec2 point) {
  for (size_t i = 1; i <= pieces_.size(); ++i)
    if (piece_selected[i] == 1) loose[i]->set_position(point);
}

bool PieceDrag::drop() {
  // Without this an empty set would pass the placed loop and count as complete.
  if (pieces_.empty()) return false;
  for (size_t i = 1; i <= pieces_.size(); ++i) {
    if (piece_selected[i] != 1 || !loose[i]->bounding_box().intersects(outline[i]->bounding_box())) continue;
    piece_selected[i] = 0;
    outline[i]->set_visible(true);
    scene_->park(loose[i]);
    piece_placed[i] = 1;
  }
  for (size_t i = 1; i <= pieces_.size(); ++i)
    if (piece_placed[i] != 1) return false;
  // Placed flags stay at 1, so later touch ends report true again until the owner changes one.
  return true;
}
