#pragma once
// Where a hidden-object scene leads out: its case's level-selection screen
// (back key, level button), or the case-selection screen from the level
// button of a fifth scene.
#include <memory>

#include "engine/core/layer.h"

std::unique_ptr<eng::Scene> case_level_screen(int case_no);
std::unique_ptr<eng::Scene> level_button_target(int case_no, int scene_no);
