#pragma once
#include "scenes/common/barcode_scene.h"
#include "scenes/common/scene_class.h"

/// The third scene of case 4: the barcode of a packet.
class Case4_level_3 : public SceneClass<Case4_level_3, BarcodeScene> {
 public:
  static BarcodeContent table();
};
