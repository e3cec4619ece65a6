#pragma once
// An arrest scene on the headless backend, played up to its lineup and on:
// the search finished from the table, the opening's buttons pressed, the
// suspects and the arrest button tapped where they stand.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "scenes/arrest/arrest_scenes.h"
#include "scenes/common/arrest_scene.h"
#include "scenes/support/stage_fixture.h"

class ArrestFixture : public StageFixture {
 protected:
  ArrestScene& open_arrest(const SceneEntry& entry, Window window);
  ArrestScene& arrest() const;
  const ArrestContent& arrest_table() const { return arrest().arrest_content(); }
  bool has_scan() const { return !arrest_table().scan_item.empty(); }

  /// Presses the continue and the solve button and lets touch come back
  /// (nothing without an opening); returns the time of the solve tap.
  double press_solve();
  /// From the search (or the opening) on, until the lineup is open.
  void open_lineup();

  /// The centre of suspect i's box (1 left, 2 middle, 3 right).
  eng::Vec2 suspect_point(int i) const;
  void choose(int i) { tap(suspect_point(i)); }
  int culprit() const { return arrest_table().lineup.culprit; }
  /// The wrong suspect that comes first (k = 1) or second (k = 2) in the test order.
  int wrong(int k) const;
  void tap_arrest_button();
  void tap_level_button();

  /// The store events so far.
  std::vector<std::string> stores() const { return backend.texts("store "); }
};

using ArrestParam = std::tuple<size_t, Window>;

/// Every arrest scene on both test windows.
class ArrestSceneTest : public ArrestFixture, public ::testing::WithParamInterface<ArrestParam> {
 protected:
  const SceneEntry& entry() const { return arrest_scenes()[std::get<0>(GetParam())]; }
  Window window() const { return std::get<1>(GetParam()); }
  void SetUp() override {
    StageFixture::SetUp();
    open_arrest(entry(), window());
  }
};

inline std::string arrest_param_name(const ::testing::TestParamInfo<ArrestParam>& info) {
  return scene_case_name(arrest_scenes()[std::get<0>(info.param)], std::get<1>(info.param));
}

#define INSTANTIATE_FOR_ARREST_SCENES(suite)                                                                     \
  INSTANTIATE_TEST_SUITE_P(ArrestScenes, suite,                                                                  \
                           ::testing::Combine(::testing::Range<size_t>(0, arrest_scenes().size()),                \
                                              ::testing::Values(small_window, large_window)),                    \
                           arrest_param_name)
