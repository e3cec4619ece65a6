#pragma once
// The pile-clearing scenes, in case order: the one list that tests, the runner
// and the benchmarks read.
#include <array>

#include "scenes/common/scene_content.h"

const std::array<SceneEntry, 5>& pile_scenes();
