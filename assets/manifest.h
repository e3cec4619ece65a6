#pragma once
// The asset manifest: one line per file that the game loads by name.
//
// Format (assets/manifest.tsv): tab-separated columns
//   name <TAB> kind <TAB> size <TAB> owner <TAB> look
// Blank lines and lines starting with '#' are ignored.
//   name   the file name exactly as the code writes it (spaces and brackets allowed)
//   kind   picture | sound | particles | font
//   size   "WxH" in design points for a picture, seconds for a sound, "-" otherwise
//   owner  the class that loads it first (a screen or scene class, "HiddenObjectScene"
//          for the shared scene skeleton, "game_app"), or "engine" for a file that only
//          another asset refers to (a particle texture)
//   look   what the generator draws: a style word followed by key=value pairs;
//          values with blanks are written in double quotes
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

enum class Kind { picture, sound, particles, font };

std::string_view kind_name(Kind k);

/// A box in design points (1024 x 768, y up): its centre and its size.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

/// The look column: a style word and its parameters.
struct Look {
  std::string style;
  std::map<std::string, std::string> params;

  bool has(const std::string& key) const { return params.count(key) != 0; }
  std::string get(const std::string& key, const std::string& fallback = {}) const;
  double number(const std::string& key, double fallback) const;
  /// The boxes "x,y,w,h;x,y,w,h;..." under `key` (none when it is missing);
  /// throws std::runtime_error when one is not four numbers.
  std::vector<Box> boxes(const std::string& key) const;
};

/// Parses "style key=value key=\"two words\" ..."; throws std::runtime_error.
Look parse_look(std::string_view text);

struct Entry {
  std::string name;
  Kind kind = Kind::picture;
  int width = 0;       // pictures
  int height = 0;      // pictures
  double seconds = 0;  // sounds
  std::string owner;
  Look look;
  int line = 0;  // line in the manifest, for messages
};

class Manifest {
 public:
  /// Reads and checks a manifest; throws std::runtime_error naming the line.
  static Manifest load(const std::string& path);
  static Manifest parse(std::string_view text, const std::string& origin = "manifest");

  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* find(std::string_view name) const;
  /// A name as the game uses it: the exact entry, or for a font name without
  /// extension the entry "<name>.ttf" (the engine's font lookup does the same).
  const Entry* resolve(std::string_view name) const;

 private:
  std::vector<Entry> entries_;
  std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace assets
