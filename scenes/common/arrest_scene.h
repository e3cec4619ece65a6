#pragma once
// ArrestScene: the fifth scene of every case. After the search (and, but in
// case 4, the puzzle opening and the evidence scan with its fingerprint) the
// suspect lineup opens; the player taps one of three suspects. A second scan
// line sweeps over the chosen one while marks show over the evidence: four
// matches and the arrest button for the culprit, one mismatch and the failed
// panel for anyone else. The arrest ends the case: the solved panel, the next
// case's lock flag and the scene's stored key.
//
// Times after the event named (t = 0):
// | event              | what follows                                                      |
// |--------------------|-------------------------------------------------------------------|
// | solve button       | 6.5 fingerprint shown, 7.0 susspect_varchange, 8.0 suspect        |
// | all found (case 4) | 0.1 susspect_varchange, 0.3 suspect                               |
// | culprit tapped     | touch off; marks at 2.5, 5.0, 7.5, 10.0; 10.0 touch on and the     |
// |                    | arrest button slides in (0.3 s), tappable while it slides         |
// | wrong one tapped   | touch off; mismatch at 2.5; suspact_gameover at 3.0 (the first    |
// |                    | wrong one in left-middle-right order) or 3.5; 10.0 touch on       |
// | arrest button      | jail pictures and police in, two sounds; 2.5 case1_solve          |
//
// Touch began, after the opening's buttons (see StageScene):
//   the scan's steps | choice gate, then left, middle, right suspect (no early
//   return: a point in two boxes takes both) | arrest button (while arrest_var is 0)
#include <array>
#include <string>

#include "scenes/common/evidence_scan.h"
#include "scenes/common/stage_scene.h"

/// The lineup of one scene. Suspects are indexed 1 left, 2 middle, 3 right.
struct LineupContent {
  std::array<std::string, 3> suspects;
  int culprit = 3;
  std::array<std::string, 4> evidence;
  /// Move-to steps of the second scan line for each suspect.
  std::array<int, 3> sweeps{10, 10, 10};
  /// A left tap puts the line at (200,580) first; else it starts where it
  /// stands (its build spot (200,600) before any choice).
  bool left_tap_places_line = false;
  /// What the lineup takes off the screen when it opens, besides nothing.
  bool opening_parks_scan_line = true;  ///< the fingerprint and the scan's line (stopped)
  bool opening_parks_scanner = false;   ///< the scan's back panel and scanner
};

/// What every arrest scene adds to its stage content. The defaults are those
/// the five arrest scenes share.
struct ArrestContent : StageContent {
  ArrestContent();

  /// The evidence under the scanner; empty: no evidence scan and no fingerprint.
  std::string scan_item;
  LineupContent lineup;
  std::string jail_suspects;
  /// case1_solve parks the scan's back panel and scanner (not yet parked).
  bool solved_parks_scanner = true;
  /// case1_solve raises the dim backdrop over the jail pictures.
  bool solved_raises_backdrop = false;
  /// case1_solve sends the puzzle background to design (2000,2000) rather
  /// than the park position.
  bool solved_puzzle_bg_by_design = false;
};

class ArrestScene : public StageScene {
 public:
  explicit ArrestScene(const ArrestContent& content);

  const ArrestContent& arrest_content() const { return arrest_content_; }

  // Scheduled operations.
  /// suspect_var := 1.
  void susspect_varchange();
  /// Opens the lineup once suspect_var is 1.
  void suspect();
  /// The failed panel after a wrong choice.
  void suspact_gameover();
  /// The case solved: lineup closed, solved panel, lock flag and stored key.
  void case1_solve();

  /// The x of suspect i's lineup spot and of its scan line's sweep.
  static constexpr std::array<float, 4> suspect_x{0, 200, 522, 850};
  static constexpr std::array<float, 4> sweep_x{0, 200, 515, 850};
  static constexpr std::array<Spot, 4> evidence_spots{{{230, 120}, {400, 120}, {630, 120}, {812, 120}}};

  int suspect_var = 0;
  /// Choice flags of the left, middle and right suspect.
  int pick_var1 = 0;
  int pick_var2 = 0;
  int pick_var3 = 0;
  int arrest_var = 0;
  /// Suspect i's choice flag (1..3).
  int& pick_var(int i) { return i == 1 ? pick_var1 : i == 2 ? pick_var2 : pick_var3; }

  /// The evidence scan with its fingerprint (nothing built without a scan item).
  EvidenceScan scan;

  // Index 1..3 or 1..4; [0] unused.
  eng::Sprite* lineup_bg = nullptr;
  eng::Sprite* lineup_panel = nullptr;
  eng::Sprite* lineup_strip = nullptr;
  std::array<eng::Sprite*, 4> suspect_pic{};
  eng::Sprite* suspect_scan_line = nullptr;
  std::array<eng::Sprite*, 5> evidence_button{};
  std::array<eng::Sprite*, 5> match_mark{};
  std::array<eng::Sprite*, 5> mismatch_mark{};
  eng::Sprite* arrest_button = nullptr;
  eng::Sprite* jail_wall = nullptr;
  eng::Sprite* jail_suspects = nullptr;
  eng::Sprite* jail_bars = nullptr;
  eng::Sprite* police = nullptr;

 protected:
  void panel_strip_built() override;
  void build_stage_sprites() override;
  void lay_out_stage() override;
  void stage_tests() override;

  /// Requests the lineup: susspect_varchange and suspect after these delays.
  void request_lineup(double varchange_delay, double suspect_delay);

 private:
  void build_lineup();
  void build_arrest();
  void suspect_tests();
  void choose(int i);
  void arrest_test();
  /// The lineup's own nodes off the screen (both endings).
  void park_lineup();

  bool has_scan() const { return !arrest_content_.scan_item.empty(); }

  const ArrestContent& arrest_content_;
};
