#pragma once
#include "scenes/common/assembly_scene.h"
#include "scenes/common/scene_class.h"

/// The second scene of case 4: a pair of shoes in four pieces; its solved panel
/// stands at spots of its own.
class Case4_level_2 : public SceneClass<Case4_level_2, AssemblyScene> {
 public:
  static AssemblyContent table();
};
