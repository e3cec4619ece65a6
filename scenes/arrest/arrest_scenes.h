#pragma once
// The arrest scenes, in case order: the one list that tests, the runner and
// the benchmarks read.
#include <vector>

#include "scenes/common/scene_content.h"

const std::vector<SceneEntry>& arrest_scenes();
/// The arrest scene named `class_name` (throws when there is none).
const SceneEntry& arrest_scene(const char* class_name);
