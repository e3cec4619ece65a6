#pragma once
#include "scenes/common/arrest_scene.h"
#include "scenes/common/scene_class.h"

/// The fifth scene of case 3, at a station; the culprit is the left-hand suspect.
class Case3_level_5 : public SceneClass<Case3_level_5, ArrestScene> {
 public:
  static ArrestContent table();
};
