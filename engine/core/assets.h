#pragma once
// Where the game's files live. Every picture, sound, particle definition and
// font is loaded by its file name relative to the asset root.
#include <string>

namespace eng {

/// Sets the folder that file names are resolved against.
void set_asset_root(std::string dir);
const std::string& asset_root();
/// The full path of `name` under the asset root.
std::string asset_path(const std::string& name);
/// Resolves a font name: "<root>/<name>", then "<root>/<name>.ttf", then a
/// system default (logged once per name). Empty when nothing is found.
std::string resolve_font(const std::string& name);

}  // namespace eng
