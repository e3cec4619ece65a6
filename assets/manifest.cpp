/*
 * Turns the tab-separated asset list into entries that can be found by file name. load() reads the
 * file and hands its text to parse(), which checks each line's columns according to its kind and
 * gives the last one to parse_look(). The first bad line throws with origin and line number, so a
 * caller never gets a partial manifest. Entries keep their input order in entries_, while index_
 * maps names to positions there, so both must grow together. Look parameters stay text until
 * number() or boxes() converts them.
 */
#include "assets/manifest.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assets {
namespace {

// Empty columns are kept, so a blank owner counts as a column and gets its own message rather than
// a wrong column count.
std::vector<std::string> split_tabs(std::string_view line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      out.emplace_back(line.substr(start));
      return out;
    }
    out.emplace_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

struct KindInfo {
  Kind kind;
  std::string_view name, extension;
};

// Parsing, kind names and the extension check all read this table. A new Kind needs a row here, or
// info() falls back to the picture row.
constexpr KindInfo kKinds[] = {{Kind::picture, "picture", ".png"},
                               {Kind::sound, "sound", ".mp3"},
                               {Kind::particles, "particles", ".plist"},
                               {Kind::font, "font", ".ttf"}};

const KindInfo& info(Kind k) {
  for (const KindInfo& i : kKinds)
    if (i.kind == k) return i;
  return kKinds[0];
}

std::string_view extension_of(Kind k) { return info(k).extension; }

// [[noreturn]] lets parse_kind() end in this call without a return value.
[[noreturn]] void fail(const std::string& origin, int line, const std::string& what) {
  throw std::runtime_error(origin + ":" + std::to_string(line) + ": " + what);
}

Kind parse_kind(const std::string& s, const std::string& origin, int line) {
  for (const KindInfo& i : kKinds)
    if (s == i.name) return i.kind;
  fail(origin, line, "unknown kind '" + s + "'");
}

}  // namespace

std::string_view kind_name(Kind k) { return info(k).name; }

std::string Look::get(const std::string& key, const std::string& fallback) const {
  auto it = params.find(key);
  return it == params.end() ? fallback : it->second;
}

double Look::number(const std::string& key, double fallback) const {
  auto it = params.find(key);
  if (it == params.end()) return fallback;
  char* end = nullptr;
  double v = std::strtod(it->second.c_str(), &end);
  // The first test catches text with no number at all, the second leftovers such as the px in 3px.
  if (end == it->second.c_str() || *end != '\0')
    throw std::runtime_error("parameter " + key + "=" + it->second + " is not a number");
  return v;
}

std::vector<Box> Look::boxes(const std::string& key) const {
  std::vector<Box> out;
  std::stringstream list(get(key));
  std::string item;
  // A semicolon at the end adds no item, but an empty item between two semicolons is rejected.
  while (std::getline(list, item, ';')) {
    Box b;
    char tail = 0;
    // The extra %c detects trailing text: 1,2,3,4 converts four fields, 1,2,3,4x converts five and
    // fails.
    if (std::sscanf(item.c_str(), "%lf,%lf,%lf,%lf%c", &b.x, &b.y, &b.w, &b.h, &tail) != 4 || b.w <= 0 || b.h <= 0)
      throw std::runtime_error("parameter " + key + ": '" + item + "' is not a box x,y,w,h");
    out.push_back(b);
  }
  return out;
}

// Reads a style, then key=value pairs separated by spaces: card w=3 text="a b" gives style card, w
// as 3 and text as a b. Quotes are what lets a value contain spaces.
Look parse_look(std::string_view text) {
  Look look;
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skip_blanks();
  while (i < text.size() && text[i] != ' ') look.style += text[i++];
  if (look.style.empty()) throw std::runtime_error("look has no style");
  while (true) {
    skip_blanks();
    if (i >= text.size()) break;
    std::string key;
    while (i < text.size() && text[i] != '=' && text[i] != ' ') key += text[i++];
    // Rejects a bare word and a pair that starts with the equals sign; w= is accepted with an
    // empty value.
    if (i >= text.size() || text[i] != '=' || key.empty())
      throw std::runtime_error("look parameter '" + key + "' has no value");
    ++i;
    std::string value;
    if (i < text.size() && text[i] == '"') {
      // There is no escape character, so a quoted value ends at the next quote.
      size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) throw std::runtime_error("unclosed quote after " + key);
      value = std::string(text.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < text.size() && text[i] != ' ') value += text[i++];
    }
    // emplace leaves an existing key alone and reports false, which exposes the repeat.
    if (!look.params.emplace(key, value).second) throw std::runtime_error("look parameter '" + key + "' given twice");
  }
  return look;
}

Manifest Manifest::load(const std::string& path) {
  // Binary mode passes line ends through unchanged; parse() strips the carriage return itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path);
}

Manifest Manifest::parse(std::string_view text, const std::string& origin) {
  Manifest m;
  int line_no = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Moving past size() ends the loop after a last line without a newline. Text that ends in a
    // newline yields one more empty line, which is skipped.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Counted before blank lines and # lines are skipped, so messages match the file.
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    auto cols = split_tabs(line);
    if (cols.size() != 5)
      fail(origin, line_no, "expected 5 tab-separated columns, found " + std::to_string(cols.size()));
    Entry e;
    e.line = line_no;
    e.name = cols[0];
    // Comes before the other checks because the kind decides the extension and the form of the
    // size column.
    e.kind = parse_kind(cols[1], origin, line_no);
    e.owner = cols[3];
    if (e.name.empty() || e.name.find('/') != std::string::npos)
      fail(origin, line_no, "bad file name '" + e.name + "'");
    if (!ends_with(e.name, extension_of(e.kind)))
      fail(origin, line_no, e.name + " does not end in " + std::string(extension_of(e.kind)));
    if (e.owner.empty()) fail(origin, line_no, "no owner");

    const std::string& size = cols[2];
    if (e.kind == Kind::picture) {
      int w = 0, h = 0;
      char x = 0, extra = 0;
      // 64x32 converts exactly three fields; 64x32px fills extra too and is refused.
      if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w <= 0 || h <= 0)
        fail(origin, line_no, "picture size must be WxH, not '" + size + "'");
      e.width = w;
      e.height = h;
    } else if (e.kind == Kind::sound) {
      char* end = nullptr;
      e.seconds = std::strtod(size.c_str(), &end);
      if (end == size.c_str() || *end != '\0' || e.seconds <= 0)
        fail(origin, line_no, "sound length must be seconds, not '" + size + "'");
    } else if (size != "-") {
      fail(origin, line_no, "size of a " + std::string(kind_name(e.kind)) + " must be '-'");
    }

    try {
      e.look = parse_look(cols[4]);
    } catch (const std::runtime_error& err) {
      // parse_look() knows no position, so its message is thrown again with origin and line in
      // front.
      fail(origin, line_no, err.what());
    }
    if (m.index_.count(e.name)) fail(origin, line_no, "duplicate entry " + e.name);
    // The size before push_back is the position the entry is about to take, and the name is copied
    // before e is moved from.
    m.index_.emplace(e.name, m.entries_.size());
    m.entries_.push_back(std::move(e));
  }
  return m;
}

// The pointer leads into entries_, so it must not be used after the manifest is gone.
const Entry* Manifest::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const Entry* Manifest::resolve(std::string_view name) const {
  // An exact name wins; otherwise a font may be asked for without its extension, so title finds
  // title.ttf.
  if (const Entry* e = find(name)) return e;
  const Entry* font = find(std::string(name) + ".ttf");
  return font && font->kind == Kind::font ? font : nullptr;
}

}  // namespace assets
