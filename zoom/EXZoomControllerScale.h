#pragma once
// The zoom controller's scale action: a scale-to that keeps a point of the
// target towards the window centre at every step and centres it fully at the end.
#include <memory>

#include "engine/core/action.h"
#include "engine/core/geometry.h"

class EXZoomController;

class EXZoomControllerScale : public eng::ScaleTo {
 public:
  /// Scales to `scale` (both axes) in `duration` seconds, centring `focus`
  /// (the target's node space) through `controller`; null when it cannot be set up.
  static std::unique_ptr<EXZoomControllerScale> actionWithDuration(float duration, float scale,
                                                                   EXZoomController* controller, eng::Point focus);
  /// False when `controller` is null.
  bool initWithDuration(float duration, float scale, EXZoomController* controller, eng::Point focus);
  ~EXZoomControllerScale() override;

  void update(double t) override;

  EXZoomController* controller = nullptr;
  eng::Point focus;

 private:
  EXZoomControllerScale() : eng::ScaleTo(0, 1, 1) {}
  /// Expires with the controller: the scale then goes on without centring.
  std::weak_ptr<const int> controller_alive_;
};
