#pragma once
#include "scenes/common/barcode_scene.h"
#include "scenes/common/scene_class.h"

/// The third scene of case 3: the barcode of a box. Its count labels stay under the result panel.
class Case3_level_3 : public SceneClass<Case3_level_3, BarcodeScene> {
 public:
  static BarcodeContent table();
};
