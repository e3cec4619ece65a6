#pragma once
#include "scenes/common/assembly_scene.h"
#include "scenes/common/scene_class.h"

/// The second scene of case 2: a pair of trousers in six pieces. The only
/// scene that moves on by itself: once the picture is solved it replaces
/// itself by the third scene of case 2, still storing its key on the way out.
class Case2_level_2 : public SceneClass<Case2_level_2, AssemblyScene> {
 public:
  static AssemblyContent table();

 protected:
  void solved_started() override;
};
