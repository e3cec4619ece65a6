#pragma once
#include "scenes/common/find_scene.h"
#include "scenes/common/scene_class.h"

/// The first scene of case 4; its highlight pops over object 1.
class case4_level_1 : public SceneClass<case4_level_1, FindScene> {
 public:
  static SceneContent table();
};
