#pragma once
#include "scenes/common/arrest_scene.h"
#include "scenes/common/scene_class.h"

/// The fifth scene of case 4, in an attic with a turning fan. No puzzle
/// opening and no evidence scan: the all-found check opens the lineup itself.
/// The culprit is the left-hand suspect.
class Case4_level_5 : public SceneClass<Case4_level_5, ArrestScene> {
 public:
  static ArrestContent table();

 protected:
  void all_found_outcome() override;
};
