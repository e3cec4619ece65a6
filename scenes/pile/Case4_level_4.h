#pragma once
#include "scenes/common/pile_clearing_scene.h"
#include "scenes/common/scene_class.h"

/// The fourth scene of case 4: fourteen paper balls over the evidence in
/// paper; two of them have a band one unit wider on the right.
class Case4_level_4 : public SceneClass<Case4_level_4, PileClearingScene> {
 public:
  static PileContent table();
};
