#pragma once
// The desktop platform side, in the role an Android activity plays: it makes
// the window and its drawing surface, calls the game's native entry, runs the
// frame loop, sends the application to the background and back, and calls the
// native entry again when the surface is recreated.
#include <string>

#include "desktop/options.h"

namespace desktop {

/// Runs the game until it ends; returns the process exit code.
int run(const Options& options, const std::string& program);

/// Where the game's files are found when --assets is not given: an "assets"
/// folder beside the program, else an installed share/detective/assets, else
/// the build tree's.
std::string default_asset_dir();

}  // namespace desktop
