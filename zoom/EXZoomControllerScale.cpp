/*
 * Applies the base scale step first and then pans through the controller, whose shift and bounds
 * are worked out from the target's current scale, so the focus nears the window centre as the zoom
 * runs.
 */
#include "zoom/EXZoomControllerScale.h"

#include "zoom/EXZoomController.h"

std::unique_ptr<EXZoomControllerScale> EXZoomControllerScale::actionWithDuration(float duration, float scale,
                                                                                 EXZoomController* controller,
                                                                                 eng::Point focus) {
  std::unique_ptr<EXZoomControllerScale> action(new EXZoomControllerScale());
  if (!action->initWithDuration(duration, scale, controller, focus)) return nullptr;
  return action;
}

bool EXZoomControllerScale::initWithDuration(float duration, float scale, EXZoomController* zoom_controller,
                                             eng::Point point) {
  if (!zoom_controller) return false;
  duration_ = duration < 0 ? 0 : duration;
  end_x_ = end_y_ = scale;
  controller = zoom_controller;
  controller_alive_ = zoom_controller->lifetime();
  focus = point;
  return true;
}

EXZoomControllerScale::~EXZoomControllerScale() { controller = nullptr; }

void EXZoomControllerScale::update(double t) {
  eng::ScaleTo::update(t);
  // The raw controller pointer dangles once the controller is destroyed, so this test must come
  // before it is used.
  if (controller_alive_.expired()) return;
  // With panDamping at 0.4, each step leaves 60% of the remaining offset unless the bounds stop it
  // sooner.
  if (t < 1.0) {
    controller->centerOnPoint(focus, controller->panDamping);
  } else {
    controller->centerOnPoint(focus);
  }
}
