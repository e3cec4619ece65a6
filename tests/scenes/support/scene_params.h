#pragma once
// Every find scene on both test windows, as test parameters.
#include <gtest/gtest.h>

#include <tuple>

#include "scenes/support/scene_fixture.h"

using SceneParam = std::tuple<size_t, Window>;

class FindSceneTest : public SceneFixture, public ::testing::WithParamInterface<SceneParam> {
 protected:
  const SceneEntry& entry() const { return find_scenes()[std::get<0>(GetParam())]; }
  const SceneContent& content() const { return entry().content(); }
  Window window() const { return std::get<1>(GetParam()); }
  HiddenObjectScene& open_scene() { return open(entry(), window()); }
};

/// The scene opened, its countdown running (the intro dismissed where there is
/// one), one second on and the opening's events cleared.
class StartedSceneTest : public FindSceneTest {
 protected:
  void SetUp() override {
    FindSceneTest::SetUp();
    open_scene();
    start_countdown_by_touch();
    advance(1.05);
    backend.clear_events();
  }
};

inline auto all_find_scenes() {
  return ::testing::Combine(::testing::Range<size_t>(0, 5), ::testing::Values(small_window, large_window));
}

inline std::string param_name(const ::testing::TestParamInfo<SceneParam>& info) {
  return scene_case_name(find_scenes()[std::get<0>(info.param)], std::get<1>(info.param));
}

#define INSTANTIATE_FOR_FIND_SCENES(suite) INSTANTIATE_TEST_SUITE_P(FindScenes, suite, all_find_scenes(), param_name)
