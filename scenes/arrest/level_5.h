#pragma once
#include "scenes/common/arrest_scene.h"
#include "scenes/common/scene_class.h"

/// The fifth scene of case 1, in the office; the culprit is the right-hand
/// suspect. The wrong choices sweep shorter, the lineup leaves the scan's
/// fingerprint and line in place, and the solved panel dims the jail.
class level_5 : public SceneClass<level_5, ArrestScene> {
 public:
  static ArrestContent table();
};
