#pragma once
#include "scenes/common/barcode_scene.h"
#include "scenes/common/scene_class.h"

/// The third scene of case 5: the barcode of a water bottle.
class Case5_level_3 : public SceneClass<Case5_level_3, BarcodeScene> {
 public:
  static BarcodeContent table();
};
