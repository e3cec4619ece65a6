#pragma once
// Scene-graph node: transform, hierarchy, draw order, actions and timers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class Action;
class Renderer;

/// Receives the frame's delta (or the timer's interval) in seconds.
using TimerCallback = std::function<void(float dt)>;

/// Base of everything in a scene. A node owns its children; game code keeps
/// plain pointers to nodes, valid for as long as the node's scene runs.
///
/// Transform: `position` is where the anchor point lands in the parent's space.
/// The anchor is relative to the content size; (0.5, 0.5) unless set.
/// Rotation is in degrees, clockwise. Scale is per axis.
class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- hierarchy -------------------------------------------------------
  /// Adds `child` with z-order `z`; returns it. Null children are ignored.
  template <class T>
  T* add_child(std::unique_ptr<T> child, int z = 0) {
    T* raw = child.get();
    if (raw) adopt(std::unique_ptr<Node>(std::move(child)), z);
    return raw;
  }
  Node* parent() const { return parent_; }
  /// Children in the order they were added.
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  /// Children in draw order: z-order ascending; equal z-orders by arrival.
  std::vector<Node*> children_in_draw_order() const;
  int z_order() const { return z_order_; }
  /// A child whose z-order changes draws after those already at the new z-order.
  void set_z_order(int z);

  /// Free-form name shown in dumps and traces (for example the class name).
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  /// A short description of what the node shows ("sprite Hint.png", "label "03:00"").
  virtual std::string describe() const { return "node"; }

  // --- transform -------------------------------------------------------
  Vec2 position() const { return position_; }
  void set_position(Vec2 p) { position_ = p; }
  void set_position(float x, float y) { position_ = {x, y}; }
  Vec2 anchor() const { return anchor_; }
  void set_anchor(Vec2 a) { anchor_ = a; }
  Size content_size() const { return content_size_; }
  void set_content_size(Size s) { content_size_ = s; }
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }
  /// The x scale (callers that scale both axes alike read this).
  float scale() const { return scale_x_; }
  void set_scale(float s) { scale_x_ = scale_y_ = s; }
  void set_scale(float sx, float sy) { scale_x_ = sx; scale_y_ = sy; }
  void set_scale_x(float s) { scale_x_ = s; }
  void set_scale_y(float s) { scale_y_ = s; }
  float rotation() const { return rotation_; }
  void set_rotation(float degrees) { rotation_ = degrees; }
  /// 0 (transparent) .. 255 (opaque).
  uint8_t opacity() const { return opacity_; }
  void set_opacity(uint8_t o) { opacity_ = o; }
  bool visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }

  /// Maps this node's own space into its parent's.
  Affine node_to_parent() const;
  Affine node_to_world() const;
  Vec2 convert_to_node_space(Vec2 world) const;
  Vec2 convert_to_world_space(Vec2 local) const;
  /// Content rect carried into the parent's space; visible or not.
  /// At scale 0 it is the position itself, with zero size.
  Rect bounding_box() const;

  // --- actions ---------------------------------------------------------
  /// Starts `action` on this node beside any others it runs.
  Action* run_action(std::unique_ptr<Action> action);
  void stop_all_actions();
  size_t running_actions() const;

  // --- timers ------------------------------------------------------------
  // A timer is named by `key` per node. Requesting a key that is already
  // scheduled on this node adds nothing and keeps the pending timing.
  /// Every frame, with the frame's delta.
  void schedule_update(const std::string& key, TimerCallback cb);
  /// Every `interval` seconds, first `interval` after the request; fires once
  /// per elapsed interval, never drifting.
  void schedule(const std::string& key, double interval, TimerCallback cb);
  /// Once, `delay` seconds after the request; may be requested again after it fired.
  void schedule_once(const std::string& key, double delay, TimerCallback cb);
  void unschedule(const std::string& key);
  bool is_scheduled(const std::string& key) const;
  void unschedule_all();

  // --- life cycle ----------------------------------------------------------
  /// True while the node is part of the running scene.
  bool is_running() const { return running_; }
  /// Called when the node joins the running scene; overrides call the base.
  virtual void on_enter();
  /// Called when the node leaves the running scene; overrides call the base.
  virtual void on_exit();

  /// Draws this node's own content with its world transform (children are
  /// visited by render_tree).
  virtual void draw(Renderer&, const Affine& /*world*/) const {}

 private:
  void adopt(std::unique_ptr<Node> child, int z);

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::string name_;
  int z_order_ = 0;
  uint64_t arrival_ = 0;
  Vec2 position_;
  Vec2 anchor_{0.5f, 0.5f};
  Size content_size_;
  float scale_x_ = 1, scale_y_ = 1;
  float rotation_ = 0;
  uint8_t opacity_ = 255;
  bool visible_ = true;
  bool running_ = false;
};

}  // namespace eng
