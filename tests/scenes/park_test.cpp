// Parked and waiting nodes stay off screen and out of reach of touches at every
// window size: the park position is carried by the window's scale, as the
// nodes parked there are, so a full-screen picture parked at 4096 x 3072 is as
// far away as at 1024 x 768. Every scene the scene table registers, at the
// build, after the intro and under the failed panel.
#include <string>
#include <tuple>
#include <vector>

#include "app/scene_table.h"
#include "scenes/common/stage_scene.h"
#include "scenes/support/scene_fixture.h"

namespace {

struct Registered {
  int case_no, scene_no;
  const char* name;
};

void PrintTo(const Registered& r, std::ostream* os) { *os << r.name; }

std::vector<Registered> registered_scenes() {
  std::vector<Registered> out;
  for (int c = 1; c <= 5; ++c)
    for (int s = 1; s <= 5; ++s)
      if (const SceneLink& link = scene_link(c, s); link.factory) out.push_back({c, s, link.class_name});
  return out;
}

constexpr Window windows[] = {{1024, 768}, {1280, 720}, {2048, 1536}, {4096, 3072}};

class ParkTest : public SceneFixture, public ::testing::WithParamInterface<std::tuple<Registered, Window>> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    const auto& [scene, w] = GetParam();
    set_window(w);
    run(scene_link(scene.case_no, scene.scene_no).factory());
  }

  /// No node that stands at the park position (or a stage's far-away point),
  /// nor any whose anchor lies beyond the window, reaches into the window.
  void expect_nothing_parked_in_reach(const char* when) const {
    const auto& [scene, w] = GetParam();
    const HiddenObjectScene& l = layer();
    const auto* stage = dynamic_cast<const StageScene*>(&l);
    const eng::Rect window{0, 0, w.width, w.height};
    size_t parked = 0;
    const auto visit = [&](const auto& self, const eng::Node& node) -> void {
      for (const auto& child : node.children()) {
        const eng::Vec2 at = child->position();
        const bool is_parked = at == l.park_point() || (stage && at == stage->far_away_point());
        const eng::Rect box = node.node_to_world().apply(child->bounding_box());
        if (is_parked || !window.contains(node.convert_to_world_space(at))) {
          parked += is_parked ? 1 : 0;
          EXPECT_FALSE(box.intersects(window))
              << when << ": " << child->describe() << " at (" << at.x << "," << at.y << ") reaches into the window, box ("
              << box.origin.x << "," << box.origin.y << "," << box.size.width << "," << box.size.height << ")";
        }
        self(self, *child);
      }
    };
    visit(visit, l);
    EXPECT_GT(parked, 0u) << when << ": the scene parks its stage and result nodes at build";
  }
};

TEST_P(ParkTest, ParkedAndWaitingNodesStayOutOfTheWindow) {
  const auto& [scene, w] = GetParam();
  HiddenObjectScene& l = layer();
  if (w.width == 1024 && w.height == 768) {
    EXPECT_EQ(l.park_point(), eng::Vec2(2000, 2000)) << "the design window keeps its park position";
  }
  expect_nothing_parked_in_reach("at the build");
  start_countdown_by_touch();
  advance(1);
  expect_nothing_parked_in_reach("after the intro");

  ASSERT_TRUE(driver.advance_until([&] { return backend.has("log game over"); }, 200));
  advance(1);
  expect_nothing_parked_in_reach("under the failed panel");
  // Where the park position stood in window points before, a touch under the
  // failed panel found the parked hint button there and spent a hint.
  if (eng::Rect{0, 0, w.width, w.height}.contains({2000, 2000})) {
    const int hints = l.hint_count;
    tap({2000, 2000});
    advance(0.5);
    EXPECT_EQ(l.hint_count, hints);
  }
}

INSTANTIATE_TEST_SUITE_P(AllScenes, ParkTest,
                         ::testing::Combine(::testing::ValuesIn(registered_scenes()), ::testing::ValuesIn(windows)),
                         [](const auto& test) {
                           const Window w = std::get<1>(test.param);
                           return std::string(std::get<0>(test.param).name) + "_" +
                                  std::to_string(static_cast<int>(w.width)) + "x" +
                                  std::to_string(static_cast<int>(w.height));
                         });

}  // namespace
