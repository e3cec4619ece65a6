// Geometry, bounding boxes, space conversion and draw order.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine_fixture.h"

using eng::Node;
using eng::Rect;
using eng::Vec2;

namespace {

struct ContainsCase {
  Vec2 p;
  bool inside;
};

// The rectangle runs from x 10 to 40 and y 20 to 60, since the last two arguments are width and
// height. Both ends count as inside on both axes; the false cases miss one edge by 0.01.
TEST(Rect, EdgesAreInside) {
  const Rect r{10, 20, 30, 40};
  const ContainsCase cases[] = {
      {{10, 20}, true},  {{40, 60}, true},   {{10, 60}, true},    {{25, 40}, true},
      {{9.99f, 40}, false}, {{40.01f, 40}, false}, {{25, 19.99f}, false}, {{25, 60.01f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, TouchingBoxesIntersect) {
  const Rect a{0, 0, 10, 10};
  EXPECT_TRUE(a.intersects({10, 0, 5, 5}));    // shares an edge
  EXPECT_TRUE(a.intersects({10, 10, 5, 5}));   // shares a corner
  EXPECT_TRUE(a.intersects({2, 2, 1, 1}));     // inside
  EXPECT_FALSE(a.intersects({10.5f, 0, 5, 5}));
  EXPECT_TRUE(Rect(5, 5, 0, 0).intersects(a)); // a zero-size box on a
}

TEST(Vec2, NormalizedKeepsTheDirectionAndLeavesZeroAlone) {
  // The length of (-3, 4) is 5, so the unit vector is (-3/5, 4/5).
  const Vec2 u = Vec2{-3, 4}.normalized();
  EXPECT_FLOAT_EQ(u.x, -0.6f);
  EXPECT_FLOAT_EQ(u.y, 0.8f);
  EXPECT_EQ(Vec2{}.normalized(), Vec2{});  // no direction: no NaN either
}

// Leaves the anchor at the Node's default, which is the centre. Tests that set no anchor rely on
// it: a 50 by 50 box at (100, 100) reaches from 75 to 125 on both axes and so holds (120, 80).
std::unique_ptr<Node> box(float w, float h) {
  auto n = std::make_unique<Node>();
  n->set_content_size({w, h});
  return n;
}

struct BoxCase {
  const char* what;
  Vec2 anchor;
  float sx, sy, rotation;
  Rect expected;
};

// The position (100, 200) is where the anchor sits in the parent. A centred 20 by 40 box therefore
// starts at (100 - 10, 200 - 20). Scaled by 2 and 0.5 it is 40 by 20 and starts at (80, 190); the
// quarter turn swaps the sides and gives the same box. A negative scale must still give a positive
// width, or contains() would find nothing inside.
TEST(Node, BoundingBoxFollowsPositionAnchorScaleAndRotation) {
  const BoxCase cases[] = {
      {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {90, 180, 20, 40}},
      {"corner anchor", {0, 0}, 1, 1, 0, {100, 200, 20, 40}},
      {"scaled per axis", {0.5f, 0.5f}, 2, 0.5f, 0, {80, 190, 40, 20}},
      {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {80, 190, 40, 20}},
      {"scale zero is the position", {0.5f, 0.5f}, 0, 0, 0, {100, 200, 0, 0}},
      {"negative scale flips", {0.5f, 0.5f}, -1, 1, 0, {90, 180, 20, 40}},
  };
  for (const auto& c : cases) {
    auto n = box(20, 40);
    n->set_position(100, 200);
    n->set_anchor(c.anchor);
    n->set_scale(c.sx, c.sy);
    n->set_rotation(c.rotation);
    const Rect b = n->bounding_box();
    EXPECT_NEAR(b.min_x(), c.expected.min_x(), 1e-3) << c.what;
    EXPECT_NEAR(b.min_y(), c.expected.min_y(), 1e-3) << c.what;
    EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3) << c.what;
    EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3) << c.what;
  }
}

// The box shrinks to a point of size 0 by 0. Because edges count as inside, that one point is
// still a hit, and half a point beside it is not.
TEST(Node, AtScaleZeroOnlyTheExactPositionHits) {
  auto n = box(64, 64);
  n->set_position(300, 400);
  n->set_scale(0);
  EXPECT_TRUE(n->bounding_box().contains({300, 400}));
  EXPECT_FALSE(n->bounding_box().contains({300.5f, 400}));
  EXPECT_FALSE(n->bounding_box().contains({300, 399.5f}));
}

TEST(Node, HiddenNodeStillAnswersByItsBox) {
  auto n = box(50, 50);
  n->set_position(100, 100);
  n->set_visible(false);
  EXPECT_TRUE(n->bounding_box().contains({120, 80}));
}

TEST(Node, RotationIsClockwise) {
  auto n = box(10, 10);
  n->set_anchor({0, 0});
  n->set_rotation(90);
  // A point on the node's +x axis turns to the parent's -y axis.
  const Vec2 p = n->node_to_parent().apply(Vec2{10, 0});
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST(Node, ConvertsBetweenWorldAndNodeSpace) {
  auto parent = box(100, 100);
  parent->set_anchor({0, 0});
  parent->set_position(50, 60);
  parent->set_scale(2);
  Node* child = parent->add_child(box(10, 10));
  child->set_anchor({0, 0});
  child->set_position(5, 5);
  // The child's position is added in the parent's units, then the parent's scale and position
  // apply: x is 50 + 2 * (5 + 1) = 62 and y is 60 + 2 * (5 + 2) = 74.
  const Vec2 world = child->convert_to_world_space({1, 2});
  EXPECT_NEAR(world.x, 50 + 2 * (5 + 1), 1e-4);
  EXPECT_NEAR(world.y, 60 + 2 * (5 + 2), 1e-4);
  const Vec2 back = child->convert_to_node_space(world);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 2, 1e-4);
}

std::vector<std::string> draw_names(const Node& n) {
  std::vector<std::string> out;
  for (const Node* c : n.children_in_draw_order()) out.push_back(c->name());
  return out;
}

TEST(Node, DrawOrderByZThenArrivalAndReorderGoesLast) {
  Node root;
  auto add = [&](const char* name, int z) {
    Node* n = root.add_child(std::make_unique<Node>(), z);
    n->set_name(name);
    return n;
  };
  add("a", 0);
  Node* b = add("b", 5);
  add("c", 0);
  Node* d = add("d", 5);
  add("e", -1);
  EXPECT_EQ(draw_names(root), (std::vector<std::string>{"e", "a", "c", "b", "d"}));
  // b moves to z 5 again: it now draws after d, which already had z 5.
  b->set_z_order(5);
  EXPECT_EQ(draw_names(root), (std::vector<std::string>{"e", "a", "c", "d", "b"}));
  // At z 0 d goes behind a and c, which were there first. It already drew between c and b, so the
  // list stays as it was.
  d->set_z_order(0);
  EXPECT_EQ(draw_names(root), (std::vector<std::string>{"e", "a", "c", "d", "b"}));
  d->set_z_order(-2);
  EXPECT_EQ(draw_names(root).front(), "d");
}

class SpriteTest : public EngineTest {};

// The caller gets a usable sprite of size 0 by 0 where a null might be expected, so the log line
// is what tells of the missing picture.
TEST_F(SpriteTest, MissingPictureGivesEmptySpriteAndALogLine) {
  eng::set_asset_root("/nonexistent-assets");
  auto s = eng::Sprite::create("nothing_here.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->content_size(), (eng::Size{0, 0}));
  bool logged = false;
  for (const auto& t : backend.texts("log "))
    if (t.find("nothing_here.png") != std::string::npos) logged = true;
  EXPECT_TRUE(logged);
}

}  // namespace
