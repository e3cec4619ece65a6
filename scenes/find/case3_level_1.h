#pragma once
#include "scenes/common/find_scene.h"
#include "scenes/common/scene_class.h"

/// The first scene of case 3.
class case3_level_1 : public SceneClass<case3_level_1, FindScene> {
 public:
  static SceneContent table();
};
