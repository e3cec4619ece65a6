// The evidence scan on a stage scene of its own, with the two kinds of ending
// its owners give it: its timeline after the solve tap, its indifference to
// touches, and the back key with its steps still pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/log.h"
#include "scenes/common/evidence_scan.h"
#include "scenes/find/find_scenes.h"
#include "scenes/support/stage_fixture.h"

namespace {

struct Ending {
  const char* name;
  bool fingerprint;
  std::vector<std::pair<const char*, double>> steps;
};

const Ending endings[] = {
    {"CodeDisplay", false, {{"code_display", 6.5}}},
    {"Lineup", true, {{"susspect_varchange", 7.0}, {"suspect", 8.0}}},
};

/// The second scene's search with a gated opening and a scan whose ending
/// records when each of its steps runs.
StageContent scan_scene_content() {
  StageContent c;
  static_cast<SceneContent&>(c) = find_scenes()[1].content();
  c.opening.puzzle_background = "1BG_04_Puzzle_BG.png";
  c.opening.continue_panel = "Countinue_Panle3.png";
  c.opening.gate = true;
  return c;
}

class ScanScene : public StageScene {
 public:
  ScanScene(const Ending& ending, std::vector<std::pair<std::string, double>>& ran)
      : StageScene(content()), ending_(ending), ran_(ran) {}
  static const StageContent& content() {
    static const StageContent c = scan_scene_content();
    return c;
  }
  EvidenceScan scan;

 protected:
  void build_stage_sprites() override {
    std::vector<ScanStep> steps;
    for (const auto& [name, delay] : ending_.steps) {
      const std::string n = name;
      steps.push_back({n, delay, [this, n] { ran_.emplace_back(n, eng::Director::shared().time()); }});
    }
    scan.build(*this, {"Bardoce_Scan_Bottle.png", ending_.fingerprint}, std::move(steps));
  }
  void lay_out_stage() override { scan.start(); }
  void stage_tests() override { scan.sweep_test(); }

 private:
  const Ending& ending_;
  std::vector<std::pair<std::string, double>>& ran_;
};

using ScanParam = std::tuple<size_t, Window>;

class EvidenceScanTest : public StageFixture, public ::testing::WithParamInterface<ScanParam> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    set_window(std::get<1>(GetParam()));
    auto scene = eng::Scene::create();
    auto l = std::make_unique<ScanScene>(ending(), ran);
    ASSERT_TRUE(l->init());
    scene->add_child(std::move(l));
    run(std::move(scene));
    reach_opening();
  }
  const Ending& ending() const { return endings[std::get<0>(GetParam())]; }
  ScanScene& scene() const { return dynamic_cast<ScanScene&>(layer()); }
  /// The continue button, then the solve button: the scan starts. Returns the solve tap's time.
  double start_scan() {
    press_continue();
    advance(0.1);
    const double t = now();
    tap(at({512, 320}));
    return t;
  }
  /// Runs until `t` seconds after the solve tap.
  void run_until(double t) { advance(solve_time + t - now()); }
  /// Within a frame's travel of design spot `s` (the scan line moves 190 units a second).
  void expect_near(const eng::Node* n, Spot s) const {
    const eng::Vec2 want = at(s), got = n->position();
    const float tolerance = 4 * layer().scale_y;
    EXPECT_LE(std::abs(got.x - want.x), tolerance) << n->describe();
    EXPECT_LE(std::abs(got.y - want.y), tolerance) << n->describe();
  }

  std::vector<std::pair<std::string, double>> ran;
  double solve_time = 0;
};

TEST_P(EvidenceScanTest, RunsItsTimelineFromTheSolveTapToItsEnding) {
  ScanScene& s = scene();
  EvidenceScan& scan = s.scan;
  // Built off screen, in draw order panel, item, line, scanner (then the fingerprint).
  EXPECT_EQ(scan.back_panel->position(), at(EvidenceScan::back_panel_waiting));
  EXPECT_EQ(scan.scan_item->position(), at(EvidenceScan::item_waiting));
  EXPECT_EQ(scan.scanner->position(), at(EvidenceScan::scanner_waiting));
  EXPECT_FALSE(scan.scan_line->visible());
  const auto order = s.children_in_draw_order();
  auto index = [&](const eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_LT(index(s.solve_button), index(scan.back_panel));
  EXPECT_LT(index(scan.back_panel), index(scan.scan_item));
  EXPECT_LT(index(scan.scan_item), index(scan.scan_line));
  EXPECT_LT(index(scan.scan_line), index(scan.scanner));
  if (ending().fingerprint) {
    EXPECT_EQ(index(scan.scanner) + 1, index(scan.fingerprint));
    EXPECT_FALSE(scan.fingerprint->visible());
  } else {
    EXPECT_EQ(scan.fingerprint, nullptr);
  }

  solve_time = start_scan();
  EXPECT_EQ(s.puzzle_state, 2);
  EXPECT_FALSE(s.touch_enabled());
  if (scan.fingerprint) {
    EXPECT_EQ(scan.fingerprint->position(), at(EvidenceScan::fingerprint_spot));
  }

  run_until(0.32);
  EXPECT_EQ(scan.back_panel->position(), at(EvidenceScan::back_panel_spot));
  EXPECT_NE(scan.scanner->position(), at(EvidenceScan::scanner_spot));
  run_until(0.52);
  EXPECT_EQ(scan.scanner->position(), at(EvidenceScan::scanner_spot));
  EXPECT_TRUE(s.touch_enabled());
  // The item drops after the scanner is in place.
  run_until(0.58);
  EXPECT_EQ(scan.scan_item->position(), at(EvidenceScan::item_waiting));
  run_until(0.72);
  EXPECT_EQ(scan.scan_item->position(), at(EvidenceScan::item_spot));
  run_until(1.48);
  EXPECT_FALSE(scan.scan_line->visible());
  EXPECT_EQ(scan.scan_line->position(), at(EvidenceScan::line_start));
  run_until(1.52);
  EXPECT_TRUE(scan.scan_line->visible());
  // Five sweeps of one second each, seen at their midpoints and their turns.
  const Spot turns[] = {{515, 230}, {515, 400}, {515, 230}, {515, 400}, {515, 230}};
  Spot from = EvidenceScan::line_start;
  for (int k = 0; k < 5; ++k) {
    run_until(2.0 + k);
    expect_near(scan.scan_line, {515, (from.y + turns[k].y) / 2});
    if (k == 4) {
      run_until(6.45);
      EXPECT_TRUE(ran.empty()) << "nothing of the ending before the sweep is over";
      if (scan.fingerprint) {
        EXPECT_FALSE(scan.fingerprint->visible());
      }
    }
    run_until(2.5 + k);
    expect_near(scan.scan_line, turns[k]);
    from = turns[k];
  }

  run_until(9.0);
  EXPECT_EQ(scan.scan_line->position(), at(EvidenceScan::line_low));
  EXPECT_TRUE(scan.scan_line->visible());
  EXPECT_EQ(scan.back_panel->position(), at(EvidenceScan::back_panel_spot));
  EXPECT_EQ(scan.scan_item->position(), at(EvidenceScan::item_spot));
  EXPECT_EQ(scan.scanner->position(), at(EvidenceScan::scanner_spot));
  if (scan.fingerprint) {
    EXPECT_TRUE(scan.fingerprint->visible());
  }
  ASSERT_EQ(ran.size(), ending().steps.size());
  for (size_t i = 0; i < ran.size(); ++i) {
    EXPECT_EQ(ran[i].first, ending().steps[i].first);
    EXPECT_NEAR(ran[i].second, solve_time + ending().steps[i].second, 1.5 / 60) << ran[i].first;
  }
}

TEST_P(EvidenceScanTest, TouchesDuringTheScanNeitherShortenNorRepeatIt) {
  ScanScene& s = scene();
  solve_time = start_scan();
  // The first half second: touch input is off; nothing of these taps arrives.
  run_until(0.2);
  ASSERT_FALSE(s.touch_enabled());
  backend.clear_events();
  const eng::Vec2 last = s.touch_point;
  tap(at({512, 330}));
  EXPECT_EQ(s.touch_point, last);
  EXPECT_TRUE(backend.texts("sound ").empty());
  // Later ones reach the scene and find nothing to act on: a drag over the
  // scan, taps where the buttons were and on the item.
  run_until(1.0);
  driver.down(at({512, 320}).x, at({512, 320}).y);
  for (int k = 1; k <= 20; ++k) {
    advance(0.1);
    driver.move(at({512, 320.0f + 5.0f * static_cast<float>(k)}).x, at({512, 320.0f + 5.0f * static_cast<float>(k)}).y);
  }
  driver.up(at({512, 420}).x, at({512, 420}).y);
  for (const Spot p : {Spot{512, 150}, Spot{512, 320}, Spot{512, 420}}) {
    advance(0.5);
    tap(at(p));
  }
  EXPECT_EQ(s.puzzle_state, 2);
  EXPECT_TRUE(s.is_scheduled("transparant")) << "each touch end still asks for the all-found check";
  run_until(9.0);
  ASSERT_EQ(ran.size(), ending().steps.size());
  for (size_t i = 0; i < ran.size(); ++i)
    EXPECT_NEAR(ran[i].second, solve_time + ending().steps[i].second, 1.5 / 60) << ran[i].first;
  // The scan runs once: nothing is requested again.
  advance(10);
  EXPECT_EQ(ran.size(), ending().steps.size());
}

TEST_P(EvidenceScanTest, BackKeyDuringTheScanLeavesWithNothingStoredAndNoStepRun) {
  solve_time = start_scan();
  run_until(3.0);
  backend.clear_events();
  driver.back();
  advance(0.1);
  EXPECT_EQ(running_scene(), eng::format("Case%d_level_screen", ScanScene::content().case_no));
  advance(10);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(backend.texts("store ").empty());
  EXPECT_TRUE(backend.texts("sound ").empty()) << "the back key plays no sound";
}

std::string scan_name(const ::testing::TestParamInfo<ScanParam>& info) {
  const Window w = std::get<1>(info.param);
  return std::string(endings[std::get<0>(info.param)].name) + "_" + std::to_string(static_cast<int>(w.width)) + "x" +
         std::to_string(static_cast<int>(w.height));
}

INSTANTIATE_TEST_SUITE_P(Endings, EvidenceScanTest,
                         ::testing::Combine(::testing::Range<size_t>(0, 2), ::testing::Values(small_window, large_window)),
                         scan_name);

}  // namespace
