/*
 * Carries a picture puzzle from touch to solved panel: the touch hooks hand the point to drag, and
 * the drop that completes the picture starts the ending. That ending has two stages: the flag is
 * set at once, while suspect() runs after the content's delay, swaps the picture for the solved
 * panel and then stores the key.
 */
#include "scenes/common/assembly_scene.h"

#include "app/progress.h"

std::vector<PuzzlePiece> assembly_pieces(const std::vector<PieceOutline>& outlines) {
  std::vector<PuzzlePiece> pieces;
  // The shorter list sets the length: outlines beyond the last start spot give no piece.
  for (size_t i = 0; i < outlines.size() && i < std::size(assembly_start_spots); ++i)
    pieces.push_back({outlines[i].picture, outlines[i].outline, assembly_start_spots[i]});
  return pieces;
}

AssemblyScene::AssemblyScene(const AssemblyContent& content) : StageScene(content), assembly_content_(content) {}

void AssemblyScene::build_stage_sprites() { drag.build(*this, assembly_content_.pieces); }

void AssemblyScene::lay_out_stage() { drag.lay_out(); }

void AssemblyScene::stage_tests() { drag.pick(touch_point); }

void AssemblyScene::stage_touches_moved() { drag.follow(touch_point); }

void AssemblyScene::stage_touches_ended() {
  if (!drag.drop()) return;
  drag.piece_placed[1] = 2;  // the set is complete: this acts once
  progress::set_flag(assembly_content_.case_no, assembly_content_.scene_no);
  schedule_once("suspect", assembly_content_.solved_delay, [this](float) { suspect(); });
}

void AssemblyScene::suspect() {
  solved_started();
  for (int i = 1; i <= drag.count(); ++i) drag.outline[static_cast<size_t>(i)]->set_position(far_away_point());
  if (assembly_content_.solved_parks_count_labels) {
    park(count_label);
    park(total_label);
  }
  puzzle_bg->set_position(far_away_point());
  show_result(solved_panel, assembly_content_.solved_spots);
  progress::store_key(assembly_content_.case_no, assembly_content_.scene_no);
}
