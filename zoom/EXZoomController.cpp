#include "zoom/EXZoomController.h"

#include <algorithm>
#include <cmath>

#include "app/progress.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "zoom/EXZoomControllerScale.h"

namespace {

constexpr const char* update_time_key = "updateTime";
/// Older points further apart in time than this end the speed estimate.
constexpr float speed_gap = 0.25f;
/// From this many walked points on, a turn of direction ends the speed estimate.
constexpr int direction_check_from = 5;
constexpr float direction_tolerance = 0.1f;
/// Flings of this squared length or less do not start.
constexpr float min_fling_squared = 25;
constexpr double fling_rate = 3;

/// Above `hi` goes to `hi`, below `lo` to `lo`. Where the node is smaller than
/// the window, lo lies above hi and every value at or below hi goes to lo.
float bound_axis(float v, float lo, float hi) {
  if (v > hi) return hi;
  if (v < lo) return lo;
  return v;
}

eng::Rect rect_between(eng::Point bottom_left, eng::Point top_right) {
  return {bottom_left, {top_right.x - bottom_left.x, top_right.y - bottom_left.y}};
}

}  // namespace

std::unique_ptr<EXZoomController> EXZoomController::controllerWithNode(eng::Node* node) {
  auto controller = std::make_unique<EXZoomController>();
  if (!controller->initWithNode(node)) return nullptr;
  return controller;
}

bool EXZoomController::initWithNode(eng::Node* node) {
  if (!Layer::init() || !node) return false;
  touchTable.clear();
  target = node;
  const eng::Size content = node->content_size();
  boundsBottomLeft = {0, 0};
  boundsTopRight = {content.width, content.height};
  const eng::Size window = eng::Director::shared().win_size();
  windowBottomLeft = {0, 0};
  windowTopRight = {window.width, window.height};
  elapsed = 0;
  historyCount = 0;
  lastFling = nullptr;
  set_touch_enabled(true);
  return true;
}

// --- bounds -------------------------------------------------------------------------

void EXZoomController::setBoundingRect(eng::Rect rect) {
  boundsBottomLeft = rect.origin;
  boundsTopRight = {rect.max_x(), rect.max_y()};
}

eng::Rect EXZoomController::getBoundingRect() const { return rect_between(boundsBottomLeft, boundsTopRight); }

void EXZoomController::setWindowRect(eng::Rect rect) {
  windowBottomLeft = rect.origin;
  windowTopRight = {rect.max_x(), rect.max_y()};
}

eng::Rect EXZoomController::getWindowRect() const { return rect_between(windowBottomLeft, windowTopRight); }

float EXZoomController::getOptimalZoomOutLimit() const {
  const eng::Rect bounds = getBoundingRect();
  const eng::Rect window = getWindowRect();
  const float x = bounds.size.width != 0 ? window.size.width / bounds.size.width : 2;
  const float y = bounds.size.height != 0 ? window.size.height / bounds.size.height : 2;
  return std::max(x, y);
}

eng::Point EXZoomController::boundPos(eng::Point p) const {
  // A point q of the target's space lands at position + (q - pivot) * s in its
  // parent, the pivot being the anchor in content points. The bounds' corners
  // must stay beyond the window's: bottom left at or below windowBottomLeft,
  // top right at or above windowTopRight.
  const float s = target->scale();
  const eng::Size c = target->content_size();
  const eng::Point pivot{c.width * target->anchor().x, c.height * target->anchor().y};
  const eng::Point hi = windowBottomLeft - (boundsBottomLeft - pivot) * s;
  const eng::Point lo = windowTopRight - (boundsTopRight - pivot) * s;
  return {bound_axis(p.x, lo.x, hi.x), bound_axis(p.y, lo.y, hi.y)};
}

void EXZoomController::updatePosition(eng::Point p) { target->set_position(boundPos(p)); }

void EXZoomController::enableWithTouchPriority(int /*priority*/, bool /*swallows*/) { set_touch_enabled(true); }

void EXZoomController::disable() {
  set_touch_enabled(false);
  eng::Director::shared().touch().remove_delegate(this);
}

// --- touches --------------------------------------------------------------------------

eng::Touch* EXZoomController::table_touch(const std::string& key) {
  for (auto& [k, t] : touchTable)
    if (k == key) return &t;
  return nullptr;
}

void EXZoomController::refresh_table(const eng::TouchSet& touches) {
  for (const eng::Touch* t : touches)
    if (eng::Touch* kept = table_touch(eng::format("%d", t->id))) *kept = *t;
}

eng::Point EXZoomController::node_location(const eng::Touch& touch) const {
  return target->convert_to_node_space(touch.location());
}

eng::Point EXZoomController::record_single() {
  const eng::Touch& t = touchTable[0].second;
  recordScrollPoint(t);
  return node_location(t);
}

void EXZoomController::touches_began(const eng::TouchSet& touches) {
  if (zoom_enabled_var != 1) return;
  for (const eng::Touch* t : touches) {
    std::string key = eng::format("%d", t->id);
    eng::log("touc id %s,", key.c_str());
    if (eng::Touch* kept = table_touch(key)) {
      *kept = *t;
    } else {
      touchTable.emplace_back(std::move(key), *t);
    }
  }
  if (touchTable.size() >= 2) {
    historyCount = 0;
    endScroll(node_location(touchTable[0].second));
    beginZoom(touchTable[0].second.location(), touchTable[1].second.location());
  } else if (touchTable.size() == 1) {
    beginScroll(record_single());
  }
}

void EXZoomController::touches_moved(const eng::TouchSet& touches) {
  if (zoom_enabled_var != 1) return;
  refresh_table(touches);
  if (touchTable.size() == 1) {
    moveScroll(record_single());
  } else if (touchTable.size() >= 2) {
    moveZoom(touchTable[0].second.location(), touchTable[1].second.location());
  }
}

void EXZoomController::touches_ended(const eng::TouchSet& touches) {
  if (zoom_enabled_var != 1) return;
  refresh_table(touches);
  const auto ending = [&touches](const eng::Touch& t) {
    return std::any_of(touches.begin(), touches.end(), [&t](const eng::Touch* e) { return e->id == t.id; });
  };
  if (touchTable.size() == 1) {
    endScroll(record_single());
  } else if (touchTable.size() == 2) {
    endZoom(touchTable[0].second.location(), touchTable[1].second.location());
    // The pan goes on with the finger that stays down, whichever of the two
    // lifted, so the node does not jump to the lifted one.
    for (const auto& [key, t] : touchTable) {
      if (ending(t)) continue;
      beginScroll(node_location(t));
      break;
    }
  } else if (touchTable.size() > 2) {
    endZoom(touchTable[0].second.location(), touchTable[1].second.location());
    beginScroll(node_location(touchTable[1].second));
  }
  std::erase_if(touchTable, [&ending](const auto& entry) { return ending(entry.second); });
}

void EXZoomController::touches_cancelled(const eng::TouchSet& touches) { touches_ended(touches); }

// --- pan and fling ----------------------------------------------------------------------

void EXZoomController::updateTime(float dt) { elapsed += dt; }

void EXZoomController::recordScrollPoint(const eng::Touch& touch) {
  history[static_cast<size_t>(historyCount % history_size)] = {elapsed, touch.location()};
  ++historyCount;
}

eng::Point EXZoomController::getHistoricSpeed() {
  // Walks back from the newest point, summing each step's displacement times
  // its time step; a gap of more than speed_gap ends the walk, and so does,
  // from the fifth point on, a turn of the points' direction from the scene
  // origin. A point at the origin has no direction and turns nothing.
  eng::Point sum;
  int terms = 0;
  const int walk = std::min(historyCount, history_size);
  if (walk > 0) {
    int slot = (historyCount - 1) % history_size;
    eng::Point previous = history[static_cast<size_t>(slot)].point;
    float previous_time = history[static_cast<size_t>(slot)].time;
    for (int n = 2; n <= walk; ++n) {
      slot = (slot + history_size - 1) % history_size;
      const ScrollPoint& entry = history[static_cast<size_t>(slot)];
      eng::log("tPt %f,%f", static_cast<double>(entry.point.x), static_cast<double>(entry.point.y));
      const float dt = previous_time - entry.time;
      if (dt > speed_gap) break;
      if (n >= direction_check_from && previous != eng::Point{} && entry.point != eng::Point{} &&
          (previous.normalized() - entry.point.normalized()).length() / 2 > direction_tolerance)
        break;
      sum += (previous - entry.point) * dt;
      ++terms;
      previous = entry.point;
      previous_time = entry.time;
    }
  }
  eng::log("count %d", terms);
  const eng::Point speed = terms > 0 ? sum / static_cast<float>(terms) : eng::Point{};
  eng::log("speed %f,%f", static_cast<double>(speed.x), static_cast<double>(speed.y));
  return speed;
}

void EXZoomController::beginScroll(eng::Point p) {
  historyCount = 0;
  elapsed = 0;
  touchStart = p;
  schedule_update(update_time_key, [this](float dt) { updateTime(dt); });
}

void EXZoomController::moveScroll(eng::Point p) {
  const eng::Point delta = (p - touchStart) * (panDamping * target->scale());
  updatePosition(target->position() + delta);
}

void EXZoomController::endScroll(eng::Point /*p*/) {
  unschedule(update_time_key);
  if (historyCount < 4) return;
  const eng::Point v = getHistoricSpeed() * (flingFactor * target->scale());
  if (v.dot(v) <= min_fling_squared) return;
  const eng::Point to = boundPos(target->position() + v);
  if (lastFling) target->stop_all_actions();
  lastFling = target->run_action(eng::ease_out(eng::move_to(flingDuration, to), fling_rate));
}

// --- pinch ------------------------------------------------------------------------------

void EXZoomController::beginZoom(eng::Point p1, eng::Point p2) {
  pinchStartDistance = p1.distance(p2);
  pinchStartScale = target->scale();
  touchStart = target->convert_to_node_space((p1 + p2) / 2);
}

void EXZoomController::moveZoom(eng::Point p1, eng::Point p2) {
  const float d = p1.distance(p2) - pinchStartDistance;
  if (std::fabs(d) < pinchDeadZone) return;
  float s = d * zoomPerPixel * pinchSoftening + pinchStartScale;
  if (s > maxScale) {
    s = maxScale;
  } else if (s < minScale) {
    s = minScale;
  }
  target->set_scale(s);
  if (pinchCenters) {
    // A node-space share, not scaled: within the pinch's scale limits each move
    // still closes part of the way to the centre.
    shift_towards_centre(touchStart, panDamping);
  } else {
    updatePosition(target->position());
  }
}

void EXZoomController::endZoom(eng::Point /*p1*/, eng::Point /*p2*/) {}

// --- centring and zoom on a point ----------------------------------------------------------

void EXZoomController::centerOnPoint(eng::Point p, float damping) {
  // A node-space offset moves the target by that offset times its scale, so
  // `damping` is the share closed at any scale.
  shift_towards_centre(p, damping * target->scale());
}

void EXZoomController::shift_towards_centre(eng::Point p, float share) {
  const eng::Point mid = target->convert_to_node_space((windowTopRight + windowBottomLeft) / 2);
  const eng::Point diff = (mid - p) * share;
  eng::log("windowTopRight %f,%f", static_cast<double>(windowTopRight.x), static_cast<double>(windowTopRight.y));
  eng::log("windowBottomLeft %f,%f", static_cast<double>(windowBottomLeft.x),
           static_cast<double>(windowBottomLeft.y));
  eng::log("mid %f,%f", static_cast<double>(mid.x), static_cast<double>(mid.y));
  eng::log("diff %f,%f", static_cast<double>(diff.x), static_cast<double>(diff.y));
  updatePosition(target->position() + diff);
  eng::log("pos %f,%f", static_cast<double>(target->position().x), static_cast<double>(target->position().y));
}

void EXZoomController::centerOnPoint(eng::Point p) { centerOnPoint(p, 1.0f); }

void EXZoomController::centerOnPoint(eng::Point p, float duration, float rate) {
  const eng::Point mid = target->convert_to_node_space((windowTopRight + windowBottomLeft) / 2);
  const eng::Point diff = (mid - p) * target->scale();
  target->run_action(eng::ease_out(eng::move_to(duration, boundPos(target->position() + diff)), rate));
}

void EXZoomController::zoomOnPoint(eng::Point p, float duration, float scale) {
  target->run_action(EXZoomControllerScale::actionWithDuration(duration, scale, this, p));
}

void EXZoomController::zoomInOnPoint(eng::Point p, float duration) { zoomOnPoint(p, duration, maxScale); }

void EXZoomController::zoomOutOnPoint(eng::Point p, float duration) { zoomOnPoint(p, duration, minScale); }

void EXZoomController::handleDoubleTapAt(eng::Point p) {
  if (target->scale() < (maxScale + minScale) / 2) {
    zoomInOnPoint(p, tapZoomDuration);
  } else {
    zoomOutOnPoint(p, tapZoomDuration);
  }
}
