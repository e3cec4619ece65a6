/*
 * Turns the end of the evidence scan into a drag puzzle with two answers. The scan gets
 * code_display() as its ending, which brings in nodes built out of play; from then on a touch
 * selects a piece, moves it and drops it, and the drop fills answer_placed. Once both entries are
 * 1, completed() requests finish(), which unlocks, shows and stores in that order. The pieces and
 * slots are indexed from 1, the content's arrays from 0.
 */
#include "scenes/common/barcode_scene.h"

#include "app/progress.h"
#include "engine/core/backend.h"
#include "engine/core/sound.h"

BarcodeScene::BarcodeScene(const BarcodeContent& content) : StageScene(content), barcode_content_(content) {}

void BarcodeScene::build_stage_sprites() {
  const BarcodeContent& c = barcode_content_;
  scan.build(*this, c.scan, {{"code_display", EvidenceScan::sweep_end, [this] { code_display(); }}});
  barcode_pic = add_parked(c.barcode);
  for (int i = piece_a; i <= piece_d; ++i) code_piece[static_cast<size_t>(i)] = add_parked(c.pieces[static_cast<size_t>(i - 1)]);
  for (int k = 1; k <= 2; ++k) {
    const AnswerSlot& slot = c.slots[static_cast<size_t>(k - 1)];
    eng::Sprite* s = add_sprite(slot.picture, slot.waiting_x, slot_waiting_y);
    s->set_visible(false);
    answer_slot[static_cast<size_t>(k)] = s;
  }
}

void BarcodeScene::lay_out_stage() { scan.start(); }

void BarcodeScene::code_display() {
  place(barcode_pic, barcode_spot);
  for (int i = piece_a; i <= piece_d; ++i) place(code_piece[static_cast<size_t>(i)], piece_homes[static_cast<size_t>(i)]);
  for (int k = 1; k <= 2; ++k) place(answer_slot[static_cast<size_t>(k)], barcode_content_.slots[static_cast<size_t>(k - 1)].spot);
}

// --- touches ----------------------------------------------------------------------

void BarcodeScene::stage_tests() {
  scan.sweep_test();
  pick();
}

// No hit ends the loop: each clears the selection before it sets its own, so where pieces overlap
// the highest index stays selected.
void BarcodeScene::pick() {
  if (answer_placed[1] == 1 && answer_placed[2] == 1) return;
  for (int i = piece_a; i <= piece_d; ++i) {
    if (!touched(*code_piece[static_cast<size_t>(i)])) continue;
    eng::sound().play_effect("click.mp3");
    clear_selection();
    piece_selected[static_cast<size_t>(i)] = 1;
  }
}

void BarcodeScene::stage_touches_moved() {
  for (int i = piece_a; i <= piece_d; ++i)
    if (piece_selected[static_cast<size_t>(i)] == 1) code_piece[static_cast<size_t>(i)]->set_position(touch_point);
}

void BarcodeScene::stage_touches_ended() {
  for (int i = piece_a; i <= piece_d; ++i) drop(i);
  if (answer_placed[1] == 1 && answer_placed[2] == 1) completed();
}

// The slot's box counts even while its picture is invisible. Piece C, index 3, reads rule {1,
// false}: touching slot 1 only deselects it, and slot 1 stays open.
void BarcodeScene::drop(int i) {
  const auto n = static_cast<size_t>(i);
  if (piece_selected[n] != 1) return;
  const SlotRule rule = slot_rule[n];
  eng::Sprite* piece = code_piece[n];
  eng::Sprite* slot = answer_slot[static_cast<size_t>(rule.slot)];
  if (piece->bounding_box().intersects(slot->bounding_box())) {
    piece_selected[n] = 0;
    if (rule.right) {
      piece->set_opacity(dimmed);
      slot->set_visible(true);
      answer_placed[static_cast<size_t>(rule.slot)] = 1;
    }
  }
  // Runs on hit and miss alike. After a miss the piece is still selected, so the next touch move
  // takes it up again unless another piece was picked first.
  place(piece, piece_homes[n]);
}

void BarcodeScene::completed() {
  // With the entry off 1, a touch end that places nothing new fails the test in
  // stage_touches_ended() and leaves the pending finish() alone.
  answer_placed[1] = 2;
  clear_selection();
  schedule_once("finish", 2.0, [this](float) { finish(); });
}

// --- the end ----------------------------------------------------------------------

void BarcodeScene::finish() {
  progress::set_flag(barcode_content_.case_no, barcode_content_.scene_no);
  show_solved();
  progress::store_key(barcode_content_.case_no, barcode_content_.scene_no);
}

void BarcodeScene::show_solved() {
  park(scan.scanner);
  park(scan.back_panel);
  park(scan.scan_item);
  park(barcode_pic);
  for (int i = piece_a; i <= piece_d; ++i) park(code_piece[static_cast<size_t>(i)]);
  for (int k = 1; k <= 2; ++k) park(answer_slot[static_cast<size_t>(k)]);
  park(scan.scan_line);
  park(puzzle_bg);
  if (barcode_content_.finish_parks_count_labels) {
    park(count_label);
    park(total_label);
  }
  show_result(solved_panel, barcode_content_.solved_spots);
}
