#pragma once
#include "scenes/common/arrest_scene.h"
#include "scenes/common/scene_class.h"

/// The fifth scene of case 5 on a ship's deck, the last scene of the game:
/// solving it stores its key and unlocks nothing. The culprit is the
/// right-hand suspect; the object panel's strip stands 5 units higher.
class Case5_level_5 : public SceneClass<Case5_level_5, ArrestScene> {
 public:
  static ArrestContent table();
};
