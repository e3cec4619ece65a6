/*
 * Keeps the scene tree, works out where each node lands in its parent and in the world, and ties
 * actions and timers to nodes. Transforms are built from the fields on request and not cached, so
 * a changed position shows in the next query. Action and timer calls pass through to the shared
 * Director under the node's address, which is why the destructor must withdraw that address.
 * Entering and leaving the running scene spread from a node down through its children.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <numbers>

#include "engine/core/action.h"
#include "engine/core/director.h"

namespace eng {
namespace {
// Arrival stamps order children of equal z-order; a z-order change takes a new one.
uint64_t next_arrival = 0;
}  // namespace

Node::Node() = default;

Node::~Node() {
  // Children go first so that their timers and actions are dropped with them.
  children_.clear();
  auto& director = Director::shared();
  director.scheduler().remove_all(this);
  director.actions().remove_all(this);
}

// Entering comes last, so that an `on_enter` override already finds its parent, z-order and place
// in the list. Under a parent that is not running, the child waits for the parent's own
// `on_enter`.
void Node::adopt(std::unique_ptr<Node> child, int z) {
  child->parent_ = this;
  child->z_order_ = z;
  child->arrival_ = ++next_arrival;
  Node* raw = child.get();
  children_.push_back(std::move(child));
  if (running_) raw->on_enter();
}

std::vector<Node*> Node::children_in_draw_order() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  // Each stamp is handed out once, so no two children compare equal and the unstable `std::sort`
  // still gives one fixed order.
  std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
    return a->z_order_ != b->z_order_ ? a->z_order_ < b->z_order_ : a->arrival_ < b->arrival_;
  });
  return out;
}

void Node::set_z_order(int z) {
  z_order_ = z;
  arrival_ = ++next_arrival;
}

Affine Node::node_to_parent() const {
  const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(rad));
  const float s = static_cast<float>(std::sin(rad));
  const float ax = anchor_.x * content_size_.width;
  const float ay = anchor_.y * content_size_.height;
  // translate(position) * rotate(clockwise) * scale * translate(-anchor)
  Affine t;
  t.a = c * scale_x_;
  t.b = -s * scale_x_;
  t.c = s * scale_y_;
  t.d = c * scale_y_;
  // Puts the anchor on `position_`: with size 100 x 50, anchor (0.5, 0.5), scale 2 and position
  // (200, 100), tx is 200 - 100 = 100, and local x 50 lands on 100 + 100 = 200.
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

Affine Node::node_to_world() const {
  Affine t = node_to_parent();
  // The parent's matrix goes on the left, so the node's own transform applies first.
  for (const Node* p = parent_; p; p = p->parent_) t = p->node_to_parent() * t;
  return t;
}

Vec2 Node::convert_to_node_space(Vec2 world) const { return node_to_world().inverse().apply(world); }
Vec2 Node::convert_to_world_space(Vec2 local) const { return node_to_world().apply(local); }

Rect Node::bounding_box() const {
  return node_to_parent().apply(Rect{0, 0, content_size_.width, content_size_.height});
}

Action* Node::run_action(std::unique_ptr<Action> action) {
  return Director::shared().actions().add(this, std::move(action));
}
void Node::stop_all_actions() { Director::shared().actions().remove_all(this); }
size_t Node::running_actions() const { return Director::shared().actions().count(this); }

void Node::schedule_update(const std::string& key, TimerCallback cb) {
  Director::shared().scheduler().add(this, key, Scheduler::Kind::every_frame, 0, std::move(cb));
}
void Node::schedule(const std::string& key, double interval, TimerCallback cb) {
  Director::shared().scheduler().add(this, key, Scheduler::Kind::interval, interval, std::move(cb));
}
void Node::schedule_once(const std::string& key, double delay, TimerCallback cb) {
  Director::shared().scheduler().add(this, key, Scheduler::Kind::once, delay, std::move(cb));
}
void Node::unschedule(const std::string& key) { Director::shared().scheduler().remove(this, key); }
bool Node::is_scheduled(const std::string& key) const { return Director::shared().scheduler().contains(this, key); }
void Node::unschedule_all() { Director::shared().scheduler().remove_all(this); }

void Node::on_enter() {
  running_ = true;
  // Children may be added while entering; index access stays valid.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->on_enter();
}

// Children leave while this node still counts as running, the reverse of entering.
void Node::on_exit() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->on_exit();
  running_ = false;
}

}  // namespace eng
