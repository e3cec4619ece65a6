/*
 * Runs the last stage of a case: a lineup of three suspects, the choice of one, and the arrest or
 * the failure that follows. All sprites are built early, out of sight or hidden, and later steps
 * move them in and out. Timed calls drive the flow: susspect_varchange() opens the gate for
 * suspect(), a tap leads to choose(), and that leads either to suspact_gameover() or, through the
 * arrest button, to case1_solve(). The pick and arrest variables make each choice count once, and
 * ArrestContent holds the differences between cases.
 */
#include "scenes/common/arrest_scene.h"

#include <vector>

#include "app/progress.h"
#include "engine/core/action.h"
#include "engine/core/backend.h"
#include "engine/core/sound.h"

namespace {

/// Off the screen in design coordinates, where the endings send the puzzle background.
constexpr Spot design_far{2000, 2000};

}  // namespace

// Defaults shared by the arrest scenes. They are set before a table assigns its own values, so a
// table needs to name just what differs.
ArrestContent::ArrestContent() {
  scene_no = 5;
  highlight_picture = "BG_02_Hidden_Object_10_High_Light.png";
  highlight_pop = HighlightPop::C;
  sparkle = {0.5, false};
  failed_z = 11;
  opening.puzzle_background = "Paper_Puzzle-BG.png";
  opening.gate = true;
}

ArrestScene::ArrestScene(const ArrestContent& content) : StageScene(content), arrest_content_(content) {}

// --- build ----------------------------------------------------------------------

void ArrestScene::panel_strip_built() { lineup_strip = add_parked("panel_new1.png"); }

// The two timed calls depend on their order: at 7.0 the gate variable is set, at 8.0 suspect()
// tests it. Swapped, the lineup would not open.
void ArrestScene::build_stage_sprites() {
  if (has_scan()) {
    scan.build(*this, {arrest_content_.scan_item, true},
               {{"susspect_varchange", 7.0, [this] { susspect_varchange(); }},
                {"suspect", 8.0, [this] { suspect(); }}});
  }
  build_lineup();
  build_arrest();
}

void ArrestScene::build_lineup() {
  const LineupContent& l = arrest_content_.lineup;
  lineup_bg = add_parked("Suspect_View_BG.png");
  lineup_panel = add_parked("Suspect_View_Panle.png");
  // The sprite arrays are used from index 1 and the content lists from 0, so suspect 2 takes
  // l.suspects[1].
  for (int i : {2, 1, 3}) suspect_pic[static_cast<size_t>(i)] = add_parked(l.suspects[static_cast<size_t>(i - 1)]);
  suspect_scan_line = add_sprite("Scan_Line.png", 200, 600, 5);
  suspect_scan_line->set_scale(scale_x * 0.5f, scale_y * 0.5f);
  suspect_scan_line->set_visible(false);
  for (int k = 1; k <= 4; ++k) evidence_button[static_cast<size_t>(k)] = add_parked(l.evidence[static_cast<size_t>(k - 1)], 5);
  // Both sets of marks lie hidden on the same four spots; choose() shows marks from one set,
  // depending on the suspect picked.
  for (auto* marks : {&match_mark, &mismatch_mark}) {
    const char* picture = marks == &match_mark ? "Match.png" : "Not_Match.png";
    for (int k = 1; k <= 4; ++k) {
      const Spot s = evidence_spots[static_cast<size_t>(k - 1)];
      eng::Sprite* m = add_sprite(picture, s.x, s.y, 5);
      m->set_visible(false);
      (*marks)[static_cast<size_t>(k)] = m;
    }
  }
}

// The button, bars and police start beyond the edge they later slide in from: the bars at y 2000
// come down, the police at x 1500 come from the right.
void ArrestScene::build_arrest() {
  arrest_button = add_sprite("Arreste.png", 2000, 225, 5);
  jail_wall = add_parked("jail_And_Crminal+Back-Wall.png", 10);
  jail_suspects = add_parked(arrest_content_.jail_suspects, 10);
  jail_bars = add_sprite("jail.png", 512, 2000, 10);
  police = add_sprite("Police.png", 1500, 285, 10);
}

// --- the way in -------------------------------------------------------------------

void ArrestScene::lay_out_stage() {
  if (has_scan()) scan.start();
}

// The first delay must be the shorter one, since suspect() does nothing until susspect_varchange()
// has run.
void ArrestScene::request_lineup(double varchange_delay, double suspect_delay) {
  schedule_once("susspect_varchange", varchange_delay, [this](float) { susspect_varchange(); });
  schedule_once("suspect", suspect_delay, [this](float) { suspect(); });
}

void ArrestScene::susspect_varchange() { suspect_var = 1; }

void ArrestScene::suspect() {
  if (suspect_var != 1) return;
  const LineupContent& l = arrest_content_.lineup;
  if (l.opening_parks_scan_line) {
    park(scan.fingerprint);
    park(scan.scan_line);
    // A sweep still running would carry the line back from where it was just parked.
    if (scan.scan_line) scan.scan_line->stop_all_actions();
  }
  if (l.opening_parks_scanner) {
    park(scan.scanner);
    park(scan.back_panel);
  }
  place(lineup_bg, {512, 384});
  place(lineup_panel, {512, 123});
  // Raised strip first, then panel: the panel draws over the strip.
  lineup_strip->set_z_order(1);
  lineup_panel->set_z_order(1);
  place(lineup_strip, {512, 50});
  for (int i = 1; i <= 3; ++i) place(suspect_pic[static_cast<size_t>(i)], {suspect_x[static_cast<size_t>(i)], 450});
  for (int k = 1; k <= 4; ++k) place(evidence_button[static_cast<size_t>(k)], evidence_spots[static_cast<size_t>(k - 1)]);
}

// --- touches ------------------------------------------------------------------------

void ArrestScene::stage_tests() {
  if (has_scan()) scan.sweep_test();
  suspect_tests();
  arrest_test();
}

void ArrestScene::suspect_tests() {
  // One pick closes the lineup: as soon as any of the three variables is set, further taps on
  // suspects are ignored.
  if (pick_var1 != 0 || pick_var2 != 0 || pick_var3 != 0) return;
  for (int i = 1; i <= 3; ++i)
    if (touched(*suspect_pic[static_cast<size_t>(i)])) choose(i);
}

// Plays the sweep over the chosen suspect, then branches on the culprit. Touch goes off at once
// and comes back after ten seconds, when the last match mark is due.
void ArrestScene::choose(int i) {
  const LineupContent& l = arrest_content_.lineup;
  const size_t n = static_cast<size_t>(i);
  eng::sound().play_effect("click.mp3");
  set_touch_enabled(false);
  suspect_scan_line->stop_all_actions();
  pick_var(i) = 1;

  const float x = sweep_x[n];
  // For the left suspect the line is moved first only if the content asks for it; otherwise the
  // sweep starts from where the line stands.
  if (i != 1 || l.left_tap_places_line) place(suspect_scan_line, {x, 580});
  std::vector<eng::TimedPtr> sweep;
  sweep.push_back(eng::show());
  // Each step takes one second and alternates between two heights: three sweeps go to 580, 295 and
  // 580. An even count ends at 295.
  for (int step = 0; step < l.sweeps[n - 1]; ++step) sweep.push_back(eng::move_to(1.0, design(x, step % 2 == 0 ? 580 : 295)));
  suspect_scan_line->run_action(eng::sequence(std::move(sweep)));

  if (i == l.culprit) {
    // The marks appear after 2.5, 5, 7.5 and 10 seconds, and the arrest button starts sliding in
    // with the fourth.
    for (int k = 1; k <= 4; ++k)
      match_mark[static_cast<size_t>(k)]->run_action(eng::sequence(eng::delay(2.5 * k), eng::show()));
    arrest_button->run_action(eng::sequence(eng::delay(10.0), eng::move_to(0.3, design(suspect_x[n], 240))));
  } else {
    mismatch_mark[1]->run_action(eng::sequence(eng::delay(2.5), eng::show()));
    // The lower-numbered wrong suspect fails after 3.0 seconds, the other after 3.5. With culprit
    // 3, suspect 1 gives 3.0 and suspect 2 gives 3.5; with culprit 1, those are suspects 2 and 3.
    const int first_wrong = l.culprit == 1 ? 2 : 1;
    schedule_once("suspact_gameover", i == first_wrong ? 3.0 : 3.5, [this](float) { suspact_gameover(); });
  }
  schedule_once("settouch_true", 10.0, [this](float) { settouch_true(); });
}

void ArrestScene::arrest_test() {
  // arrest_var lets the arrest run once, so a second tap cannot restart the slides or the sounds.
  if (arrest_var != 0 || !touched(*arrest_button)) return;
  eng::sound().play_effect("click.mp3");
  arrest_var = 1;
  // Tapped while sliding in, it would slide back on after parking.
  arrest_button->stop_all_actions();
  park(arrest_button);
  park(suspect_pic[1]);
  park(suspect_pic[2]);
  park(lineup_panel);
  park(suspect_scan_line);
  for (int k = 1; k <= 4; ++k) park(match_mark[static_cast<size_t>(k)]);
  eng::sound().play_effect("policeavechhe.mp3");
  eng::sound().play_effect("jailsound.mp3");
  // Bars and wall close first, in 0.2 seconds; suspects and police follow at 0.5 and stand by 0.7.
  // The result at 2.5 leaves the picture up for a while.
  jail_bars->run_action(eng::move_to(0.2, design(512, 384)));
  jail_wall->run_action(eng::move_to(0.2, design(512, 384)));
  jail_suspects->run_action(eng::sequence(eng::delay(0.5), eng::move_to(0.2, design(512, 370))));
  police->run_action(eng::sequence(eng::delay(0.5), eng::move_to(0.2, design(850, 285))));
  schedule_once("case1_solve", 2.5, [this](float) { case1_solve(); });
}

// --- the endings ----------------------------------------------------------------------

void ArrestScene::park_lineup() {
  for (int i = 1; i <= 3; ++i) park(suspect_pic[static_cast<size_t>(i)]);
  park(lineup_bg);
  park(lineup_panel);
  park(lineup_strip);
  for (int k = 1; k <= 4; ++k) park(evidence_button[static_cast<size_t>(k)]);
  park(suspect_scan_line);
  suspect_scan_line->set_visible(false);
  for (int k = 1; k <= 4; ++k) park(match_mark[static_cast<size_t>(k)]);
}

void ArrestScene::suspact_gameover() {
  park_lineup();
  for (int k = 1; k <= 4; ++k) park(mismatch_mark[static_cast<size_t>(k)]);
  park(scan.back_panel);
  park(scan.scanner);
  park(count_label);
  park(total_label);
  // Lifts the backdrop above the lineup's layers but below the failed panel, whose z order
  // defaults to 11.
  dim_backdrop->set_z_order(10);
  place(puzzle_bg, design_far);
  show_result(failed_panel, ResultSpots{});
}

// Ends the case as solved. The content's flags decide how the scanner, puzzle background and
// backdrop are treated, so the cases can share this method.
void ArrestScene::case1_solve() {
  const ArrestContent& c = arrest_content_;
  park_lineup();
  if (c.solved_parks_scanner) {
    park(scan.back_panel);
    park(scan.scanner);
  }
  park(count_label);
  park(total_label);
  if (c.solved_puzzle_bg_by_design) {
    place(puzzle_bg, design_far);
  } else {
    park(puzzle_bg);
  }
  if (c.solved_raises_backdrop) dim_backdrop->set_z_order(10);
  show_result(solved_panel, c.solved_spots);
  // Progress is stored under the content's own case and scene numbers, whatever the method's name
  // says; the failed ending stores nothing.
  progress::complete(c.case_no, c.scene_no);
}
