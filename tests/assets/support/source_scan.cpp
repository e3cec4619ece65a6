/*
 * Compares the asset names written in source files with the manifest. Files are read into memory
 * and sorted, each one is cut into string literals, and the literals that look like asset names
 * are resolved against the manifest. The names found that way are then held against the manifest's
 * entries, but an entry counts as unused only if its owner is present in the sources.
 */
#include "source_scan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace asset_scan {
namespace fs = std::filesystem;

// One forward pass, where each branch leaves i just past what it consumed. Comments are recognised
// before quotes, so a quote inside a comment opens nothing, and a // inside a literal is consumed
// with the literal.
std::vector<Literal> string_literals(const SourceFile& source) {
  const std::string& s = source.text;
  std::vector<Literal> out;
  int line = 1;
  size_t i = 0;
  // Gives NUL past the end, so the one-character lookaheads need no bounds check of their own.
  auto at = [&](size_t k) { return k < s.size() ? s[k] : '\0'; };
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '/' && at(i + 1) == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '/' && at(i + 1) == '*') {
      i += 2;
      while (i < s.size() && !(s[i] == '*' && at(i + 1) == '/')) {
        if (s[i] == '\n') ++line;
        ++i;
      }
      i += 2;
    } else if (c == 'R' && at(i + 1) == '"') {  // raw string R"delim( ... )delim"
      // The delimiter lies between the quote and the parenthesis and may be empty. For R"x(a"b)x"
      // the closing text becomes )x", so the inner quote does not end the body a"b.
      size_t open = s.find('(', i + 2);
      if (open == std::string::npos) break;
      std::string close(1, ')');
      close.append(s, i + 2, open - i - 2);
      close.push_back('"');
      size_t end = s.find(close, open + 1);
      if (end == std::string::npos) break;
      std::string body = s.substr(open + 1, end - open - 1);
      out.push_back({body, source.path, line});
      // Counted after the push, so the literal carries the line it opens on while later ones stay
      // correct.
      line += static_cast<int>(std::count(body.begin(), body.end(), '\n'));
      i = end + close.size();
    } else if (c == '"' || c == '\'') {
      // A quote that ends an identifier or number is a digit separator or a
      // literal prefix; only a quote in code position opens a literal.
      bool digit_separator = c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1]));
      // In 1'000 the quote follows a digit and only the quote itself is skipped; opening a literal
      // there would swallow code up to the next quote or line end.
      if (digit_separator) {
        ++i;
        continue;
      }
      std::string text;
      int start_line = line;
      ++i;
      while (i < s.size() && s[i] != c && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < s.size()) {
          char e = s[i + 1];
          // Only \n and \t are translated; any other escape yields the character after the
          // backslash, so \" gives a quote without ending the literal.
          text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          i += 2;
        } else {
          text += s[i++];
        }
      }
      ++i;
      if (c == '"') out.push_back({text, source.path, start_line});
    } else {
      ++i;
    }
  }
  return out;
}

std::vector<SourceFile> read_tree(const std::string& root, const std::vector<std::string>& folders) {
  static const std::set<std::string> extensions = {".cpp", ".h", ".hpp", ".cc"};
  std::vector<SourceFile> out;
  for (const std::string& folder : folders) {
    fs::path dir = fs::path(root) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& f : fs::recursive_directory_iterator(dir)) {
      if (!f.is_regular_file() || !extensions.count(f.path().extension().string())) continue;
      std::ifstream in(f.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      out.push_back({fs::relative(f.path(), root).string(), ss.str()});
    }
  }
  // Directory iteration has no specified order; sorting keeps reports the same from run to run.
  std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return out;
}

bool is_asset_name(const std::string& s, const assets::Manifest& m) {
  for (const char* ext : {".png", ".mp3", ".plist", ".ttf"}) {
    std::string e = ext;
    // The strict comparison asks for a stem, so a bare ".png" is not taken as an asset name.
    if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
  }
  const assets::Entry* font = m.find(s + ".ttf");
  return font && font->kind == assets::Kind::font;
}

bool owner_present(const std::string& owner, const std::vector<SourceFile>& sources) {
  if (owner == "engine") return false;
  // The trailing colon or brace limits matches to definitions: "class Foo final : Bar" matches,
  // the forward declaration "class Foo;" does not.
  std::regex definition("\\b(class|struct)\\s+" + owner + "\\b\\s*(final\\s*)?[:{]");
  for (const SourceFile& f : sources) {
    std::string stem = fs::path(f.path).stem().string();
    if (stem == owner) return true;
    // The plain search comes first so that the slower regex runs only on files that contain the
    // name.
    if (f.text.find(owner) != std::string::npos && std::regex_search(f.text, definition)) return true;
  }
  return false;
}

// The report points at the manifest's entries instead of copying them, so the manifest must
// outlive it.
Report check_sources(const assets::Manifest& m, const std::vector<SourceFile>& sources) {
  Report r;
  std::set<std::string> used;
  for (const SourceFile& f : sources) {
    for (Literal& lit : string_literals(f)) {
      if (!is_asset_name(lit.text, m)) continue;
      const assets::Entry* e = m.resolve(lit.text);
      if (!e)
        r.missing.push_back(lit);
      else
        used.insert(e->name);
    }
  }
  // Textures are collected up front, because an "engine" entry is judged by whether a particle
  // definition names it, not by the literals.
  std::set<std::string> textures;
  for (const assets::Entry& e : m.entries())
    if (e.kind == assets::Kind::particles) textures.insert(e.look.get("texture"));
  // Remembers the answer for each owner, since owner_present may search every source.
  std::map<std::string, bool> present;
  for (const assets::Entry& e : m.entries()) {
    if (e.owner == "engine") {
      if (!textures.count(e.name)) r.orphans.push_back(&e);
      continue;
    }
    auto it = present.find(e.owner);
    if (it == present.end()) it = present.emplace(e.owner, owner_present(e.owner, sources)).first;
    if (it->second && !used.count(e.name)) r.unused.push_back(&e);
  }
  return r;
}

std::string describe(const Report& r) {
  std::ostringstream s;
  for (const Literal& l : r.missing) s << l.file << ":" << l.line << ": \"" << l.text << "\" is not in the manifest\n";
  for (const assets::Entry* e : r.unused)
    s << "manifest line " << e->line << ": " << e->name << " (owner " << e->owner << ") is used by no source\n";
  for (const assets::Entry* e : r.orphans)
    s << "manifest line " << e->line << ": " << e->name << " is named by no particle definition\n";
  return s.str();
}

}  // namespace asset_scan
