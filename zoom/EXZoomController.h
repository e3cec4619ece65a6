#pragma once
// Pan-and-zoom controller: one finger pans a target node (with a fling that
// glides on when the finger leaves), two fingers pinch-zoom it between its
// scale limits, and a caller may zoom or centre on a point. The scaled node
// always covers the window rectangle. The controller is a layer of its own,
// registered as a multi-touch delegate of priority 0; the target is not its
// child and must outlive it.
//
// Its touch handlers act only while zoom_enabled_var is 1; otherwise they
// return at once and change nothing.
//
//   fingers down | touch began                | touch moved        | touch ended
//   -------------+----------------------------+--------------------+------------------------------
//   1            | record, beginScroll        | record, moveScroll | record, endScroll (may fling)
//   2 or more    | end the pan, beginZoom     | moveZoom           | endZoom, beginScroll at the
//                | (first two in the table)   | (first two)        | first finger that stays down

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/layer.h"

class EXZoomController : public eng::Layer {
 public:
  /// A controller steering `node`, or null when it cannot be set up.
  static std::unique_ptr<EXZoomController> controllerWithNode(eng::Node* node);
  /// The layer's initialisation, then the members' starting values; switches
  /// touch handling on. False when the layer cannot be set up or `node` is null.
  bool initWithNode(eng::Node* node);

  // --- bounds -------------------------------------------------------------------
  /// The part of the target's content (in its own space) that must cover the window.
  void setBoundingRect(eng::Rect rect);
  eng::Rect getBoundingRect() const;
  /// The rectangle (window points) that the scaled target must cover.
  void setWindowRect(eng::Rect rect);
  eng::Rect getWindowRect() const;
  /// The smallest scale at which the bounds still cover the window (an axis
  /// whose bounds have no extent counts as 2).
  float getOptimalZoomOutLimit() const;
  /// `position` brought within the bounds at the target's current scale.
  eng::Point boundPos(eng::Point position) const;
  /// Sets the target's position to boundPos(position).
  void updatePosition(eng::Point position);

  /// Switches touch handling on; priority and swallowing are not used.
  void enableWithTouchPriority(int priority, bool swallows);
  /// Switches touch handling off (leaves the touch dispatcher).
  void disable();

  // --- pan and fling (points in the target's node space) --------------------------
  /// Every frame while a pan runs: the pan's clock.
  void updateTime(float dt);
  /// Appends the touch's scene location, stamped with the pan's clock, to the history.
  void recordScrollPoint(const eng::Touch& touch);
  /// The recent finger speed estimate, in scene points (see the .cpp).
  eng::Point getHistoricSpeed();
  void beginScroll(eng::Point p);
  void moveScroll(eng::Point p);
  void endScroll(eng::Point p);

  // --- pinch (points in scene coordinates) ----------------------------------------
  void beginZoom(eng::Point p1, eng::Point p2);
  void moveZoom(eng::Point p1, eng::Point p2);
  void endZoom(eng::Point p1, eng::Point p2);

  // --- centring and zoom on a point (p in the target's node space) -----------------
  /// Closes `damping` of the distance between p and the window centre.
  void centerOnPoint(eng::Point p, float damping);
  void centerOnPoint(eng::Point p);
  /// Glides p to the window centre in `duration`, eased out with `rate`.
  void centerOnPoint(eng::Point p, float duration, float rate);
  /// Scales the target to `scale` in `duration`, keeping p towards the window centre.
  void zoomOnPoint(eng::Point p, float duration, float scale);
  void zoomInOnPoint(eng::Point p, float duration);
  void zoomOutOnPoint(eng::Point p, float duration);
  /// Zooms in below the middle of the scale limits, out from it on.
  void handleDoubleTapAt(eng::Point p);

  void touches_began(const eng::TouchSet& touches) override;
  void touches_moved(const eng::TouchSet& touches) override;
  void touches_ended(const eng::TouchSet& touches) override;
  void touches_cancelled(const eng::TouchSet& touches) override;
  std::string describe() const override { return "zoom controller"; }

  /// Expires with the controller; a zoom action outliving it stops centring.
  std::weak_ptr<const int> lifetime() const { return alive_; }

  // --- tunables -----------------------------------------------------------------
  bool pinchCenters = true;
  float zoomPerPixel = 0.002f;
  float maxScale = 1.0f;
  float minScale = 0.5f;
  float flingFactor = 400;
  float flingDuration = 0.4f;
  float panDamping = 0.4f;
  float pinchSoftening = 0.9f;
  float pinchDeadZone = 3;
  float tapZoomDuration = 0.2f;

  // --- state ----------------------------------------------------------------------
  eng::Node* target = nullptr;
  eng::Point boundsTopRight, boundsBottomLeft;
  eng::Point windowTopRight, windowBottomLeft;
  float elapsed = 0;
  int historyCount = 0;
  struct ScrollPoint {
    float time = 0;
    eng::Point point;
  };
  static constexpr int history_size = 12;
  /// Entry n of the pan goes to slot n % history_size.
  std::array<ScrollPoint, history_size> history{};
  eng::Point touchStart;
  float pinchStartDistance = 0;
  float pinchStartScale = 1;
  /// The touches now down under the key "%d" of their identifier, in the order they came down.
  std::vector<std::pair<std::string, eng::Touch>> touchTable;
  /// The latest fling move; only tells that a fling was made (the action
  /// manager frees the move when it ends, so it is never dereferenced).
  const eng::Action* lastFling = nullptr;

 private:
  /// The table's touch under `key`, or null.
  eng::Touch* table_touch(const std::string& key);
  /// Brings the table's copies of `touches` up to date.
  void refresh_table(const eng::TouchSet& touches);
  eng::Point node_location(const eng::Touch& touch) const;
  /// Moves the target by `share` times the node-space offset from p to the
  /// window centre, within the bounds.
  void shift_towards_centre(eng::Point p, float share);
  /// Records the table's only touch and gives its location in the target's space.
  eng::Point record_single();

  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
