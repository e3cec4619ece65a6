#pragma once
#include "scenes/common/arrest_scene.h"
#include "scenes/common/scene_class.h"

/// The fifth scene of case 2, in a workshop; the culprit is the middle
/// suspect. The lineup takes the scanner and its back panel away when it opens.
class Case2_level_5 : public SceneClass<Case2_level_5, ArrestScene> {
 public:
  static ArrestContent table();
};
