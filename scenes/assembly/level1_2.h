#pragma once
#include "scenes/common/assembly_scene.h"
#include "scenes/common/scene_class.h"

/// The second scene of case 1: a T-shirt in five pieces. Its count labels
/// leave with the search controls, and its touch comes back on through the
/// first scene's settouch_true.
class level1_2 : public SceneClass<level1_2, AssemblyScene> {
 public:
  static AssemblyContent table();

  void settouch_true() override;
};
