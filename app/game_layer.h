#pragma once
// What every screen and scene layer of the game shares: the last touch, the
// window size and the design-coordinate helpers (1024 x 768 design screen).
#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"

class GameLayer : public eng::Layer {
 public:
  static constexpr float design_width = 1024;
  static constexpr float design_height = 768;
  /// Nodes leave the screen by moving here, in design points: (2000, 2000) in
  /// window points at 1024 x 768.
  static constexpr eng::Vec2 park_position{2000, 2000};
  /// The park position for this window: what parking code and actions that
  /// move a node away use. Carried by the window's scale, as the parked nodes
  /// are, so that none reaches into the window or under a touch at any size.
  eng::Vec2 park_point() const { return off_screen(park_position); }
  /// A point beyond the design screen (in design points) carried into this
  /// window by its scale: a node there, scaled by (scale_x, scale_y), is as far
  /// off screen as at 1024 x 768.
  eng::Vec2 off_screen(eng::Vec2 design_point) const { return {design_point.x * scale_x, design_point.y * scale_y}; }

  /// Reads the window size and the design scale factors.
  void read_window();

  /// A design-coordinate spot in window points.
  eng::Vec2 design(float x, float y) const { return {x * win_size.width / design_width, y * win_size.height / design_height}; }
  /// A sprite of `picture` at design spot (x, y), scaled by (scale_x, scale_y), added with z.
  eng::Sprite* add_sprite(eng::Node& parent, const std::string& picture, float x, float y, int z = 0);
  eng::Sprite* add_sprite(const std::string& picture, float x, float y, int z = 0) {
    return add_sprite(*this, picture, x, y, z);
  }
  /// True when the last touch lies in `node`'s bounding box.
  bool touched(const eng::Node& node) const { return node.bounding_box().contains(touch_point); }
  /// Stores the location of the first touch of `touches` in touch_point.
  void store_touch(const eng::TouchSet& touches);

  eng::Vec2 touch_point;
  eng::Size win_size;
  float scale_x = 1;
  float scale_y = 1;
};

/// The factory every screen and scene class exposes as `scene`: an engine
/// scene holding one new instance of `T` as its only child. When the
/// instance's init reports failure it is destroyed and the scene stays empty.
template <class T>
std::unique_ptr<eng::Scene> make_scene(const char* class_name) {
  auto scene = eng::Scene::create();
  scene->set_name(class_name);
  auto layer = std::make_unique<T>();
  layer->set_name(class_name);
  if (layer->init()) scene->add_child(std::move(layer));
  return scene;
}
