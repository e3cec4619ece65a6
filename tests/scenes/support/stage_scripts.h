#pragma once
// The detective-headless script of each stage kind, from the all-found check to
// its solved panel, built from the scene tables: what each kind's play-through
// test and the whole-game test play.
#include <string>

#include "scenes/common/arrest_scene.h"
#include "scenes/common/assembly_scene.h"
#include "scenes/common/barcode_scene.h"
#include "scenes/common/scene_content.h"

/// Continue, solve, every piece dragged onto its outline: the last piece's drop ends it.
std::string assemble_pieces(const AssemblyContent& c);
/// assemble_pieces, then the solved delay.
std::string assembly_stage(const AssemblyContent& c);
/// Continue, solve, the scan, a wrong piece tried on slot 1, then A and D onto their slots.
std::string barcode_stage(const BarcodeContent& c);
/// Continue, solve, every cover dragged aside; case 2 then assembles its paper
/// pieces, case 1 moves its three loose leaves and taps the lens.
std::string pile_stage(const SceneContent& c);
/// Continue, solve (but in case 4), the scan's time, the culprit, the arrest
/// button once it has slid in, and the case-solved step.
std::string arrest_stage(const ArrestContent& c);
/// Suspect i's spot in the lineup (1 left, 2 middle, 3 right).
Spot suspect_spot(int i);
