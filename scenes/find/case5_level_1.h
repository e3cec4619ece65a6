#pragma once
#include "scenes/common/find_scene.h"
#include "scenes/common/scene_class.h"

/// The first scene of case 5; its highlight pops over object 6, the first of page 2.
class case5_level_1 : public SceneClass<case5_level_1, FindScene> {
 public:
  static SceneContent table();
};
