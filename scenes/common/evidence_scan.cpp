/*
 * Plays the scan as timed actions on nodes of the scene that owns it. build() must come first,
 * since it stores the scene and the ending the other two use; start() moves the nodes in, and
 * sweep_test() sends the line over the item and schedules the owner's steps.
 */
#include "scenes/common/evidence_scan.h"

#include "engine/core/action.h"
#include "scenes/common/stage_scene.h"

void EvidenceScan::build(StageScene& scene, const ScanContent& content, std::vector<ScanStep> ending) {
  scene_ = &scene;
  ending_ = std::move(ending);
  back_panel = scene.add_sprite("Back_Panle.png", back_panel_waiting.x, back_panel_waiting.y);
  scan_item = scene.add_sprite(content.item, item_waiting.x, item_waiting.y);
  scan_line = scene.add_sprite("Scan_Line.png", line_start.x, line_start.y);
  scan_line->set_visible(false);
  scanner = scene.add_sprite("Bardoce_Scaner.png", scanner_waiting.x, scanner_waiting.y);
  if (content.fingerprint) {
    fingerprint = scene.add_parked("Finger_print.png");
    fingerprint->set_visible(false);
  }
}

void EvidenceScan::start() {
  const StageScene& s = *scene_;
  auto at = [&s](Spot p) { return s.design(p.x, p.y); };
  s.place(fingerprint, fingerprint_spot);
  back_panel->run_action(eng::move_to(0.3, at(back_panel_spot)));
  scan_item->run_action(eng::sequence(eng::delay(0.6), eng::move_to(0.1, at(item_spot))));
  scanner->run_action(eng::move_to(0.5, at(scanner_spot)));
}

void EvidenceScan::sweep_test() {
  StageScene& s = *scene_;
  if (s.puzzle_state != 1) return;
  s.puzzle_state = 2;
  auto at = [&s](Spot p) { return s.design(p.x, p.y); };
  // The wait of 1.5 s and five legs of 1.0 s add up to 6.5, the value of sweep_end; a change to
  // one leg has to go into that constant too, or the fingerprint shows before or after the line
  // stops.
  scan_line->run_action(eng::sequence(eng::delay(1.5), eng::show(), eng::move_to(1.0, at(line_low)),
                                      eng::move_to(1.0, at(line_high)), eng::move_to(1.0, at(line_low)),
                                      eng::move_to(1.0, at(line_high)), eng::move_to(1.0, at(line_low))));
  if (fingerprint) fingerprint->run_action(eng::sequence(eng::delay(sweep_end), eng::show()));
  for (const ScanStep& step : ending_) {
    auto run = step.run;
    s.schedule_once(step.name, step.delay, [run](float) { run(); });
  }
}
