#pragma once
#include "scenes/common/barcode_scene.h"
#include "scenes/common/scene_class.h"

/// The third scene of case 2: the barcode of a passport, in a lounge with a flickering lamp and TV. It is also reached straight from the second scene of case 2.
class Case2_level_3 : public SceneClass<Case2_level_3, BarcodeScene> {
 public:
  static BarcodeContent table();

 protected:
  // Debug lines of the found counter.
  void find_done(int i) override;
  void found_dimmed(int i) override;
};
