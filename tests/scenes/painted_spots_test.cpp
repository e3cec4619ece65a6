// The asset generator paints each hidden object for its spot, in the colours
// of the room there and clear of the object panel strip: so the spot it is
// painted for must be the one where the scene shows it. Checked on every
// scene class that the scene table holds, as the class builds its objects.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "app/scene_table.h"
#include "assets/manifest.h"
#include "scenes/support/scene_fixture.h"

namespace {

class PaintedSpots : public SceneFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(PaintedSpots, EachObjectIsPaintedForTheSpotWhereTheSceneShowsIt) {
  const auto [case_no, scene_no] = GetParam();
  const SceneLink& link = scene_link(case_no, scene_no);
  ASSERT_TRUE(link.factory && link.content) << link.class_name << " is missing from the scene table";
  const assets::Manifest manifest =
      assets::Manifest::load(std::string(DETECTIVE_SOURCE_DIR) + "/assets/manifest.tsv");
  set_window(small_window);
  run(link.factory());
  for (int i = 1; i <= 10; ++i) {
    const eng::Sprite* sprite = layer().obj_sprite[static_cast<size_t>(i)];
    ASSERT_NE(sprite, nullptr) << link.class_name << " object " << i;
    const std::string name = sprite->texture()->name();
    const assets::Entry* e = manifest.find(name);
    ASSERT_NE(e, nullptr) << name;
    if (e->look.style == "body") continue;  // a body pair stands where its scene puts it, whatever its look
    char spot[32];
    std::snprintf(spot, sizeof spot, "%g,%g", sprite->position().x, sprite->position().y);
    EXPECT_EQ(e->look.get("spot"), spot) << link.class_name << " object " << i << ": " << name;
  }
}

std::string scene_name(const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
  return scene_link(std::get<0>(p.param), std::get<1>(p.param)).class_name;
}

INSTANTIATE_TEST_SUITE_P(AllScenes, PaintedSpots, ::testing::Combine(::testing::Range(1, 6), ::testing::Range(1, 6)),
                         scene_name);

}  // namespace
