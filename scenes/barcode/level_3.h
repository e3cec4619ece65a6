#pragma once
#include "scenes/common/barcode_scene.h"
#include "scenes/common/scene_class.h"

/// The fourth scene of case 1: the barcode of a bottle. Unlike the other
/// barcode scenes it counts as completed at the touch end that places the
/// second answer, and every later touch end writes that completion again;
/// `finish` only shows the result.
class level_3 : public SceneClass<level_3, BarcodeScene> {
 public:
  static BarcodeContent table();

  void finish() override;

 protected:
  void completed() override;
};
