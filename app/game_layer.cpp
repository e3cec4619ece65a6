/*
 * Fits the 1024 x 768 design screen to the window; read_window() has to run before add_sprite(),
 * which places and scales by its results.
 */
#include "app/game_layer.h"

void GameLayer::read_window() {
  win_size = eng::Director::shared().win_size();
  scale_x = win_size.width / design_width;
  scale_y = win_size.height / design_height;
}

eng::Sprite* GameLayer::add_sprite(eng::Node& parent, const std::string& picture, float x, float y, int z) {
  auto sprite = eng::Sprite::create(picture);
  sprite->set_position(design(x, y));
  sprite->set_scale(scale_x, scale_y);
  return parent.add_child(std::move(sprite), z);
}

void GameLayer::store_touch(const eng::TouchSet& touches) {
  // An empty set leaves the previous touch_point in place.
  if (!touches.empty()) touch_point = touches.front()->location();
}
