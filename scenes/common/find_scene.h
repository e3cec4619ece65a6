#pragma once
// FindScene: the first scene of each case, the search and nothing after it.
// All ten found: the solved result panel and the scene's completion.
#include "scenes/common/hidden_object_scene.h"

class FindScene : public HiddenObjectScene {
 public:
  using HiddenObjectScene::HiddenObjectScene;

  /// Built parked and never shown.
  eng::Sprite* blur_backdrop = nullptr;

 protected:
  void build_stage_nodes() override;
  void all_found_outcome() override;
};
