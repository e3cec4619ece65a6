#pragma once
#include "scenes/common/pile_clearing_scene.h"
#include "scenes/common/scene_class.h"

/// The fourth scene of case 3: fourteen cloths over two pictures of bullets.
class Case3_level_4 : public SceneClass<Case3_level_4, PileClearingScene> {
 public:
  static PileContent table();
};
