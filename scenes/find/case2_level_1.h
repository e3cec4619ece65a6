#pragma once
#include "scenes/common/find_scene.h"
#include "scenes/common/scene_class.h"

/// The first scene of case 2. Object 10 is a body pair whose visible half is the tested node.
class case2_level_1 : public SceneClass<case2_level_1, FindScene> {
 public:
  static SceneContent table();
};
