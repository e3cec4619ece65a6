#pragma once
// The detective-headless script of an arrest scene's stage, from its all-found
// check to its solved panel: the opening's buttons, the scan's time, the
// culprit, the arrest button and the case-solved step.
#include <string>

#include "scenes/common/arrest_scene.h"

/// Everything after the search of `c`, ending with the solved panel up.
std::string arrest_stage(const ArrestContent& c);
/// Suspect i's spot in the lineup (design coordinates).
Spot suspect_spot(int i);
