#pragma once
#include "scenes/common/assembly_scene.h"
#include "scenes/common/scene_class.h"

/// The second scene of case 3: a torn paper in four pieces.
class Case3_level_2 : public SceneClass<Case3_level_2, AssemblyScene> {
 public:
  static AssemblyContent table();
};
