#include "engine/core/renderer.h"

#include "engine/core/node.h"

namespace eng {
namespace {
void visit(const Node& node, const Affine& parent_world, Renderer& r) {
  if (!node.visible()) return;
  const Affine world = parent_world * node.node_to_parent();
  // Children below z 0 draw under their parent, the rest above it.
  const auto children = node.children_in_draw_order();
  size_t i = 0;
  for (; i < children.size() && children[i]->z_order() < 0; ++i) visit(*children[i], world, r);
  node.draw(r, world);
  for (; i < children.size(); ++i) visit(*children[i], world, r);
}
}  // namespace

void render_tree(const Node& root, Renderer& r) { visit(root, Affine{}, r); }

}  // namespace eng
