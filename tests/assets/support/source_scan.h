#pragma once
// Finds the asset names that the game's sources write as string literals and
// compares them with the manifest: names without a manifest line, and
// manifest lines whose owner is in the sources but whose name no source uses.
#include <string>
#include <vector>

#include "assets/manifest.h"

namespace asset_scan {

struct SourceFile {
  std::string path;
  std::string text;
};

struct Literal {
  std::string text;  // the literal's characters, escapes resolved
  std::string file;
  int line = 0;
};

/// The string literals of a C++ source, comments and character literals skipped.
std::vector<Literal> string_literals(const SourceFile& source);

/// Every .cpp/.h/.hpp/.cc file under root/<folder> for each folder (missing folders are skipped).
std::vector<SourceFile> read_tree(const std::string& root, const std::vector<std::string>& folders);

/// A literal that names an asset: it ends in an asset extension, or it is the
/// name of a manifest font given without its extension.
bool is_asset_name(const std::string& s, const assets::Manifest& m);

/// The owner is in the sources: a file <owner>.cpp or <owner>.h, or a class or
/// struct of that name. "engine" is never a class of the game.
bool owner_present(const std::string& owner, const std::vector<SourceFile>& sources);

struct Report {
  std::vector<Literal> missing;               // asset names with no manifest line
  std::vector<const assets::Entry*> unused;   // entries of present owners that no source names
  std::vector<const assets::Entry*> orphans;  // "engine" entries that no particle definition names
};

Report check_sources(const assets::Manifest& m, const std::vector<SourceFile>& sources);

/// One line per problem, for test messages.
std::string describe(const Report& r);

}  // namespace asset_scan
