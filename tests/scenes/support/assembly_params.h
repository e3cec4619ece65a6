#pragma once
// Every assembly scene on both test windows, as test parameters.
#include <gtest/gtest.h>

#include <tuple>

#include "scenes/assembly/assembly_scenes.h"
#include "scenes/common/assembly_scene.h"
#include "scenes/support/stage_fixture.h"

class AssemblyTest : public StageFixture, public ::testing::WithParamInterface<std::tuple<size_t, Window>> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    open(assembly_scenes()[std::get<0>(GetParam())], std::get<1>(GetParam()));
  }
  AssemblyScene& scene() const { return dynamic_cast<AssemblyScene&>(layer()); }
  const AssemblyContent& content() const { return scene().assembly_content(); }
  Window window() const { return std::get<1>(GetParam()); }
  /// Loose piece i's centre, where a touch picks it.
  eng::Vec2 piece_point(int i) const { return scene().drag.loose[static_cast<size_t>(i)]->position(); }
  /// A point of loose piece i that no other loose piece and no button on
  /// screen covers (under the failed panel the level button reaches piece 5).
  eng::Vec2 clear_point(int i) const {
    const AssemblyScene& s = scene();
    const eng::Rect box = s.drag.loose[static_cast<size_t>(i)]->bounding_box();
    for (int v = 1; v < 8; ++v)
      for (int u = 1; u < 8; ++u) {
        const eng::Vec2 q{box.min_x() + box.size.width * static_cast<float>(u) / 8,
                          box.min_y() + box.size.height * static_cast<float>(v) / 8};
        bool clear = !s.level_button->bounding_box().contains(q) && !s.share_button->bounding_box().contains(q);
        for (int j = 1; j <= s.drag.count(); ++j)
          if (j != i && s.drag.loose[static_cast<size_t>(j)]->bounding_box().contains(q)) clear = false;
        if (clear) return q;
      }
    throw std::runtime_error("loose piece " + std::to_string(i) + " has no clear point");
  }
  eng::Vec2 outline_point(int i) const { return at(content().pieces[static_cast<size_t>(i - 1)].outline); }
  /// Every piece dragged from its start onto its outline.
  void place_all() {
    for (int i = 1; i <= scene().drag.count(); ++i) drag(clear_point(i), outline_point(i));
  }
};

inline std::string assembly_param_name(const ::testing::TestParamInfo<std::tuple<size_t, Window>>& info) {
  return scene_case_name(assembly_scenes()[std::get<0>(info.param)], std::get<1>(info.param));
}

#define INSTANTIATE_FOR_ASSEMBLY_SCENES(suite)                                                                 \
  INSTANTIATE_TEST_SUITE_P(AssemblyScenes, suite,                                                             \
                           ::testing::Combine(::testing::Range<size_t>(0, 5),                                  \
                                              ::testing::Values(small_window, large_window)),                  \
                           assembly_param_name)
