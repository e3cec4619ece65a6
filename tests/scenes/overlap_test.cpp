// The assets' overlap check on each first scene: with the real built pictures
// at the scene's spots, no two objects tested on the same panel page share any
// point, so a tap on an object finds that object and no other; nor do the
// panel pictures of one page.
#include <gtest/gtest.h>

#include "assets/layout_check.h"
#include "scenes/support/scene_fixture.h"

namespace {

class OverlapCheck : public SceneFixture, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    manifest = assets::Manifest::load(std::string(DETECTIVE_SOURCE_DIR) + "/assets/manifest.tsv");
    open(find_scenes()[GetParam()], small_window);
  }
  const SceneContent& content() const { return find_scenes()[GetParam()].content(); }

  /// `node`'s picture at design spot `spot`, with the size of the built file.
  assets::Placed placed(const eng::Sprite* node, Spot spot, float scale = 1) const {
    const std::string name = node->texture()->name();
    EXPECT_TRUE(node->texture()->loaded()) << name << " was not built";
    const assets::Placed listed = assets::place(manifest, name, spot.x, spot.y, scale);
    const eng::Size built = node->content_size();
    EXPECT_EQ(built.width * scale, listed.w) << name << ": the built file differs from the manifest";
    EXPECT_EQ(built.height * scale, listed.h) << name << ": the built file differs from the manifest";
    return {name, spot.x, spot.y, built.width * scale, built.height * scale};
  }
  std::vector<assets::Placed> objects(int first, int last) const {
    std::vector<assets::Placed> out;
    for (int i = first; i <= last; ++i) out.push_back(placed(layer().obj_sprite[static_cast<size_t>(i)], content().object(i).spot));
    return out;
  }
  std::vector<assets::Placed> panel(int first, int last, const Spot* spots) const {
    std::vector<assets::Placed> out;
    for (int i = first; i <= last; ++i) {
      const auto scale = static_cast<float>(content().object(i).panel_scale.value);
      out.push_back(placed(layer().panel_pic[static_cast<size_t>(i)], spots[i - first], scale));
    }
    return out;
  }

  assets::Manifest manifest;
};

TEST_P(OverlapCheck, ObjectsOfOnePageDoNotOverlap) {
  const auto page1 = assets::overlaps(objects(1, 5));
  EXPECT_TRUE(page1.empty()) << "page 1:\n" << assets::describe(page1);
  const auto page2 = assets::overlaps(objects(6, 10));
  EXPECT_TRUE(page2.empty()) << "page 2:\n" << assets::describe(page2);
}

TEST_P(OverlapCheck, PanelPicturesOfOnePageDoNotOverlap) {
  const auto page1 = assets::overlaps(panel(1, 5, HiddenObjectScene::page1_spots.data()));
  EXPECT_TRUE(page1.empty()) << "page 1:\n" << assets::describe(page1);
  const auto page2 = assets::overlaps(panel(6, 10, content().page2_spots.data()));
  EXPECT_TRUE(page2.empty()) << "page 2:\n" << assets::describe(page2);
}

std::string class_name(const ::testing::TestParamInfo<size_t>& p) { return find_scenes()[p.param].content().class_name; }

INSTANTIATE_TEST_SUITE_P(FindScenes, OverlapCheck, ::testing::Range<size_t>(0, 5), class_name);

}  // namespace
