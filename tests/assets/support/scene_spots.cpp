#include "scene_spots.h"

#include "app/scene_table.h"
#include "scenes/common/scene_content.h"

namespace asset_fixture {

namespace {

/// The picture a tap finds object i by: a body pair's tested half for object 10.
const char* tested_picture(const SceneContent& c, int i) {
  if (i == 10 && c.has_body_pair) return (c.body_pair.full_is_tested ? c.body_pair.full : c.body_pair.half).c_str();
  return c.object(i).picture.c_str();
}

SceneSpots spots_of(const SceneContent& c) {
  SceneSpots s{c.class_name, {}, {}};
  for (int i = 1; i <= 10; ++i) {
    const HiddenObject& o = c.object(i);
    s.objects[static_cast<size_t>(i - 1)] = {tested_picture(c, i), o.spot.x, o.spot.y, o.panel.c_str()};
  }
  for (size_t k = 0; k < 5; ++k) s.page2[k] = {c.page2_spots[k].x, c.page2_spots[k].y};
  s.panel10_scale = c.object(10).panel_scale.apply(1.0f);
  return s;
}

}  // namespace

// Read from the scene classes' own tables, in case and scene order.
const std::vector<SceneSpots>& scene_spots() {
  static const std::vector<SceneSpots> table = [] {
    std::vector<SceneSpots> out;
    for (int case_no = 1; case_no <= 5; ++case_no)
      for (int scene_no = 1; scene_no <= 5; ++scene_no)
        if (const auto content = scene_link(case_no, scene_no).content) out.push_back(spots_of(content()));
    return out;
  }();
  return table;
}

}  // namespace asset_fixture
