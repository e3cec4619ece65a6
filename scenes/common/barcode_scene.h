#pragma once
// BarcodeScene: the barcode-scanner scene of each case. After the search and
// the puzzle opening, the evidence scan sweeps the scanned item; 6.5 s after
// the solve tap `code_display` shows its barcode with two gaps, four code
// pieces below it and two invisible answer slots in the gaps. Pieces A and D
// are the answers of slots 1 and 2; B and C are wrong.
//
// | event       | what happens                                                         |
// |-------------|----------------------------------------------------------------------|
// | touch began | the scan's test, then the pick (unless both answers are placed at 1): |
// |             | the last piece A..D under the point becomes the only selected one,    |
// |             | with a click; a miss keeps the selection                              |
// | touch moved | every selected piece's centre goes to the point                       |
// | touch ended | drop test of each selected piece against its slot (table below); then |
// |             | with both answers placed: completed(), `finish` 2.0 s later           |
//
// | piece | tested on | box meets the slot                            | it does not         |
// |-------|-----------|-----------------------------------------------|---------------------|
// | A     | slot 1    | released, dimmed to 80, slot 1 shown, placed  | home, still selected |
// | B, C  | slot 1    | released, home                                | home, still selected |
// | D     | slot 2    | released, dimmed to 80, slot 2 shown, placed  | home, still selected |
#include <array>
#include <string>

#include "scenes/common/evidence_scan.h"
#include "scenes/common/stage_scene.h"

/// An answer slot: its picture, where it waits above the screen (x; y is
/// 2500) and where it stands in its gap.
struct AnswerSlot {
  std::string picture;
  float waiting_x = 0;
  Spot spot;
};

struct BarcodeContent : StageContent {
  /// What every barcode scene shares: its search's highlight, sparkle and
  /// tenth panel spot, the gated solve button and the "Congo.png" panel at z 10.
  BarcodeContent() {
    page2_spots[4] = {842, 35};
    highlight_picture = "BG_02_Hidden_Object_10_High_Light.png";
    highlight_pop = HighlightPop::B;
    sparkle = {0.5, false};
    opening.gate = true;
    solved_picture = "Congo.png";
    solved_z = 10;
  }
  ScanContent scan;
  std::string barcode;
  /// Pieces A, B, C, D.
  std::array<std::string, 4> pieces;
  /// Slots 1 and 2.
  std::array<AnswerSlot, 2> slots;
  /// `finish` parks the found-count and "/10 " labels too.
  bool finish_parks_count_labels = true;
};

class BarcodeScene : public StageScene {
 public:
  explicit BarcodeScene(const BarcodeContent& content);

  const BarcodeContent& barcode_content() const { return barcode_content_; }

  /// The scan's ending: barcode, pieces and (invisible) slots to their spots.
  void code_display();
  /// 2.0 s after the completing drop: the next scene unlocked, the solved
  /// panel up, the progress key stored.
  virtual void finish();

  static constexpr int piece_a = 1, piece_b = 2, piece_c = 3, piece_d = 4;
  /// Where pieces A..D stand once shown (index 1..4).
  static constexpr std::array<Spot, 5> piece_homes{{{0, 0}, {372, 377}, {658, 377}, {372, 250}, {658, 250}}};
  static constexpr Spot barcode_spot{522, 540};
  static constexpr float slot_waiting_y = 2500;
  /// A placed right piece's opacity.
  static constexpr int dimmed = 80;

  /// The slot piece i is tested on, and whether it is that slot's answer.
  struct SlotRule {
    int slot;
    bool right;
  };
  static constexpr std::array<SlotRule, 5> slot_rule{{{0, false}, {1, true}, {1, false}, {1, false}, {2, true}}};

  EvidenceScan scan;
  eng::Sprite* barcode_pic = nullptr;
  /// Index 1..4 (A..D); [0] unused.
  std::array<eng::Sprite*, 5> code_piece{};
  std::array<int, 5> piece_selected{};
  /// Index 1..2; [0] unused. 1 once its answer is placed; slot 1's becomes 2
  /// at the completion.
  std::array<eng::Sprite*, 3> answer_slot{};
  std::array<int, 3> answer_placed{};

 protected:
  /// Both answers placed, at the end of a touch end's drop tests: the
  /// selections cleared and `finish` requested.
  virtual void completed();
  /// What `finish` shows: the stage off the screen, the solved result panel up.
  void show_solved();
  void clear_selection() { piece_selected.fill(0); }

  void build_stage_sprites() override;
  void lay_out_stage() override;
  void stage_tests() override;
  void stage_touches_moved() override;
  void stage_touches_ended() override;

 private:
  void pick();
  void drop(int piece);

  const BarcodeContent& barcode_content_;
};
