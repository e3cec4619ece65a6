#pragma once
#include "scenes/common/pile_clearing_scene.h"
#include "scenes/common/scene_class.h"

/// The fourth scene of case 5: fourteen cloths, most of them at 0.8 of the
/// design scale, over a bag that stays on the table to the end; the solved
/// step also takes the count labels away.
class Case5_level_4 : public SceneClass<Case5_level_4, PileClearingScene> {
 public:
  static PileContent table();
};
