// Every scene class in the scene table builds with every picture it names:
// scenes build all their nodes up front (stages wait parked), so a build that
// logs no unreadable picture shows every file the scene loads is there.
#include <gtest/gtest.h>

#include <tuple>

#include "app/scene_table.h"
#include "scenes/support/scene_fixture.h"

namespace {

class ScenePictures : public SceneFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ScenePictures, BuildLoadsEveryPicture) {
  const auto [case_no, scene_no] = GetParam();
  const SceneLink& link = scene_link(case_no, scene_no);
  ASSERT_TRUE(link.factory && link.content) << link.class_name << " is missing from the scene table";
  set_window(small_window);
  run(link.factory());
  ASSERT_EQ(running_scene(), link.class_name);
  EXPECT_STREQ(link.content().class_name, link.class_name) << "the table is the class's own";
  for (const std::string& line : backend.texts("log picture "))
    ADD_FAILURE() << link.class_name << ": " << line;
  EXPECT_FALSE(layer().children().empty());
}

std::string class_name(const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
  return scene_link(std::get<0>(p.param), std::get<1>(p.param)).class_name;
}

INSTANTIATE_TEST_SUITE_P(AllScenes, ScenePictures, ::testing::Combine(::testing::Range(1, 6), ::testing::Range(1, 6)),
                         class_name);

}  // namespace
