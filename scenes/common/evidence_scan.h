#pragma once
// EvidenceScan: the scan that opens the stage of the barcode scenes and of the
// arrest scenes that examine their evidence. The solve button starts it; it
// takes no input, cannot fail and ends in what its owner hands it (the
// barcode puzzle, or the fingerprint and the suspect lineup).
//
// Seconds after the solve tap, all from timed actions and once-callbacks
// started in that tap's touch handler:
//
// | time      | what happens                                                        |
// |-----------|---------------------------------------------------------------------|
// | 0         | touch off; back panel slides in (there at 0.3), scanner drops (0.5) |
// | 0.5       | touch on again (the opening's settouch_true)                        |
// | 0.6 - 0.7 | the scan item drops to (512,320)                                    |
// | 1.5       | the scan line shows at (515,420)                                    |
// | 1.5 - 6.5 | five sweeps of 1.0 s: down to y 230, up to 400, 230, 400, 230       |
// | 6.5       | the fingerprint shows at (512,300), where the scan has one          |
// | ending    | the owner's steps, each at its own delay after the tap              |
//
// Afterwards every node stays where the sweep left it (the scan line visible
// at (515,230)); the owner's ending decides what becomes of them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "scenes/common/scene_content.h"

class StageScene;

/// What differs between the scans.
struct ScanContent {
  /// The scanned evidence under the scanner.
  std::string item;
  /// The scan finds a fingerprint ("Finger_print.png"), shown at the sweep's end.
  bool fingerprint = false;
};

/// One once-callback of the scan's ending: requested when the sweep starts,
/// which is in the solve tap's own handler, so `delay` counts from the tap.
struct ScanStep {
  std::string name;
  double delay = 0;
  std::function<void()> run;
};

class EvidenceScan {
 public:
  /// When the sweep is over, in seconds after the solve tap.
  static constexpr double sweep_end = 6.5;

  /// Builds the back panel, the scan item, the scan line (invisible), the
  /// scanner and, where asked, the fingerprint (invisible), in that order, at
  /// z 0 on `scene`'s layer, at their waiting spots off screen. `ending` is
  /// requested when the sweep starts.
  void build(StageScene& scene, const ScanContent& content, std::vector<ScanStep> ending);
  /// The solve button's layout: the back panel slides in, the item and the
  /// scanner drop; the fingerprint (if any) waits invisible at its spot.
  void start();
  /// The test after the solve button, in the same touch began: while
  /// puzzle_state is 1, the sweep starts (puzzle_state 2) and the ending is
  /// requested. Does nothing in any other state, so the scan runs once.
  void sweep_test();

  eng::Sprite* back_panel = nullptr;
  eng::Sprite* scan_item = nullptr;
  eng::Sprite* scan_line = nullptr;
  eng::Sprite* scanner = nullptr;
  /// Null where the scan has no fingerprint.
  eng::Sprite* fingerprint = nullptr;

  // Design spots, as the scan uses them.
  static constexpr Spot back_panel_waiting{-2000, 420}, back_panel_spot{512, 420};
  static constexpr Spot item_waiting{512, 2500}, item_spot{512, 320};
  static constexpr Spot scanner_waiting{516, 2500}, scanner_spot{516, 426};
  static constexpr Spot line_start{515, 420}, line_low{515, 230}, line_high{515, 400};
  static constexpr Spot fingerprint_spot{512, 300};

 private:
  StageScene* scene_ = nullptr;
  std::vector<ScanStep> ending_;
};
