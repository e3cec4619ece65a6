#pragma once
// Particle definitions: XML property lists in the emitter-designer layout
// that the engine reads (gravity emitters).
#include <string>

#include "assets/manifest.h"

namespace assetgen {

/// The property list text for an "emitter preset=... texture=..." entry.
std::string particle_plist(const assets::Entry& e);

}  // namespace assetgen
