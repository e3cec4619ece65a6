#pragma once
// Where every scene places its hidden objects and panel pictures (design
// coordinates), as the scene classes' tables give them, for the layout checks
// of the asset sizes.
#include <array>
#include <vector>

#include "engine/core/geometry.h"

namespace asset_fixture {

struct ObjectSpot {
  const char* picture;
  float x, y;
  const char* panel;  // its picture in the object panel
};

struct SceneSpots {
  const char* scene;
  std::array<ObjectSpot, 10> objects;
  std::array<eng::Vec2, 5> page2;  // panel pictures 6 to 10 once the panel has turned
  float panel10_scale = 1;         // the scale of panel picture 10 (level_1 shows a small body)
};

/// Panel pictures 1 to 5, the same in every scene.
inline constexpr std::array<eng::Vec2, 5> kPanelPage1 = {{{187, 35}, {344, 35}, {510, 35}, {675, 35}, {845, 35}}};
/// The hint button's spot; objects must leave it free.
inline constexpr eng::Vec2 kHintButton = {975, 47};

const std::vector<SceneSpots>& scene_spots();

}  // namespace asset_fixture
