/*
 * Builds draw orders for the objects layer, where a table's own list replaces the default order
 * whole and is never merged with it.
 */
#include "scenes/common/scene_content.h"

std::vector<LayerItem> hidden_objects(int first, int last) {
  std::vector<LayerItem> items;
  // Both ends are included; first above last gives an empty list.
  for (int i = first; i <= last; ++i) items.push_back(LayerItem::hidden_object(i));
  return items;
}

std::vector<LayerItem> SceneContent::layer_order() const {
  if (!layer.empty()) return layer;
  std::vector<LayerItem> items{LayerItem::background()};
  for (const LayerItem& item : hidden_objects(1, 10)) items.push_back(item);
  items.push_back(LayerItem::highlight());
  return items;
}
