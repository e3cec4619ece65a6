#pragma once
#include "scenes/common/assembly_scene.h"
#include "scenes/common/scene_class.h"

/// The second scene of case 5: a cap in four pieces.
class Case5_level_2 : public SceneClass<Case5_level_2, AssemblyScene> {
 public:
  static AssemblyContent table();
};
