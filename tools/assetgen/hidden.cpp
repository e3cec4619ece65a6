// Hidden objects and the things around them. A hidden object is drawn as one
// more thing lying in its scene: no tag, no glow, the scene's line weight and
// colours taken from what lies under it, sometimes turned or partly covered.
// The decoys that the room painter scatters use the same code. Only the panel
// picture shows the object plainly, with its name.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/assetgen/paint.h"

namespace assetgen {

std::pair<double, double> design_spot(const assets::Entry& e) {
  double x = 0, y = 0;
  if (std::sscanf(e.look.get("spot").c_str(), "%lf,%lf", &x, &y) != 2)
    throw std::runtime_error(e.name + ": needs spot=x,y (its design spot)");
  return {x, y};
}

std::vector<HiddenSpot> hidden_spots(const assets::Manifest& m, const std::string& owner) {
  std::vector<HiddenSpot> out;
  for (const assets::Entry& e : m.entries()) {
    if (e.owner != owner || e.kind != assets::Kind::picture || !e.look.has("spot")) continue;
    if (e.look.style != "object" && e.look.style != "panelpic" && e.look.style != "body") continue;
    auto [x, y] = design_spot(e);
    out.push_back({e.look.get("icon"), e.look.style, x - e.width / 2.0, 768 - y - e.height / 2.0,
                   static_cast<double>(e.width), static_cast<double>(e.height)});
  }
  return out;
}

const assets::Entry* scene_background(const assets::Manifest& m, const std::string& owner) {
  for (const assets::Entry& e : m.entries())
    if (e.owner == owner && e.look.style == "room") return &e;
  return nullptr;
}

std::string icon_word(const std::string& icon) {
  static const std::map<std::string, std::string> words = {
      {"magnifier", "LENS"}, {"envelope", "LETTER"}, {"padlock", "LOCK"}, {"glasses", "SPECS"},
      {"perfume", "SCENT"},  {"microphone", "MIC"},  {"waterbottle", "BOTTLE"}};
  auto it = words.find(icon);
  if (it != words.end()) return it->second;
  std::string w = icon;
  for (char& ch : w) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  return w;
}

namespace {

double luma(Rgb c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

// The cover over part of a thing, in the thing's own frame (centre at 0, 0,
// not turned): it reaches in from `side` over about a quarter of the box.
void cover_path(cairo_t* cr, const Thing& t, Rng& rng) {
  double r = std::min(t.w, t.h) / 2;
  double dx = std::cos(t.cover_side), dy = std::sin(t.cover_side);
  if (t.cover == Cover::leaves) {  // two or three leaves reaching in from the side
    int n = 2 + rng.below(2);
    for (int i = 0; i < n; ++i) {
      double a = t.cover_side + M_PI + rng.uniform(-0.7, 0.7);
      double cx = dx * r * 1.05 + rng.uniform(-r, r) * 0.35 * dy, cy = dy * r * 1.05 - rng.uniform(-r, r) * 0.35 * dx;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, a);
      cairo_move_to(cr, 0, 0);
      double l = r * rng.uniform(0.75, 0.95), b = r * 0.28;
      cairo_curve_to(cr, l * 0.3, -b, l * 0.75, -b, l, 0);
      cairo_curve_to(cr, l * 0.75, b, l * 0.3, b, 0, 0);
      cairo_close_path(cr);
      cairo_restore(cr);
    }
  } else {  // a cushion's rounded edge over one side
    cairo_save(cr);
    cairo_translate(cr, dx * r * 1.25, dy * r * 1.25);
    cairo_rotate(cr, t.cover_side);
    ellipse(cr, 0, 0, r * 0.62, r * 1.1);
    cairo_restore(cr);
  }
}

}  // namespace

Thing make_thing(const std::string& icon, double w, double h, Rgb under, Rng& rng) {
  Thing t;
  t.icon = icon;
  t.under = under;
  // the icon's own shape fitted into the box, then turned as far as it still fits
  double aspect = icon_aspect(icon);
  double fw = std::min(w, h * aspect), fh = fw / aspect;
  double thin = std::min(fw, fh) / std::max(fw, fh);
  double turn = 0.12 + 0.4 * thin;  // long thin things turn less, or they shrink too much to fit
  double k = 0;
  for (int tries = 0; tries < 3; ++tries, turn *= 0.4) {
    t.angle = rng.uniform(-turn, turn);
    double c = std::fabs(std::cos(t.angle)), s = std::fabs(std::sin(t.angle));
    k = std::min({1.0, w / (fw * c + fh * s), h / (fw * s + fh * c)});
    if (std::max(fw, fh) * k >= 54) break;
  }
  k *= rng.uniform(0.9, 1.0);
  t.w = fw * k;
  t.h = fh * k;
  // its own colour: the colour around it, a shade darker or lighter and
  // nudged towards one of a few household hues, so it reads as a thing
  static const char* hues[] = {"#8d6e63", "#b71c1c", "#1565c0", "#2e7d32", "#f9a825", "#6a1b9a", "#455a64"};
  double shade = rng.uniform(0.22, 0.38);
  Rgb base = luma(under) > 0.5 ? darker(under, shade) : lighter(under, shade + 0.06);
  t.colour = mix(base, hex(hues[rng.below(7)]), rng.uniform(0.18, 0.4));
  int pick = rng.below(10);
  t.cover = pick < 5 ? Cover::none : pick < 8 ? Cover::shadow : pick < 9 ? Cover::leaves : Cover::cushion;
  t.cover_side = rng.uniform(0, 2 * M_PI);
  return t;
}

void draw_thing(cairo_t* cr, const Thing& t) {
  Rng rng(static_cast<uint32_t>(t.cx * 7919 + t.cy * 104729 + t.cover_side * 1000));
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_translate(cr, t.cx, t.cy);
  cairo_rotate(cr, t.angle);
  draw_icon(cr, t.icon, -t.w / 2, -t.h / 2, t.w, t.h, t.colour);
  cairo_restore(cr);
  // the light of the room over everything it shows, the white parts too
  double reach = std::max(t.w, t.h);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, t.cx - reach, t.cy - reach, 2 * reach, 2 * reach);
  set(cr, t.under, 0.28);
  cairo_fill(cr);
  if (t.cover == Cover::shadow) {  // a shadow falls over one side of it
    double dx = std::cos(t.cover_side), dy = std::sin(t.cover_side), r = reach / 2;
    cairo_pattern_t* p =
        cairo_pattern_create_linear(t.cx + dx * r, t.cy + dy * r, t.cx - dx * r * 0.2, t.cy - dy * r * 0.2);
    Rgb d = darker(t.under, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0, d.r, d.g, d.b, 0.62);
    cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, 0);
    cairo_rectangle(cr, t.cx - reach, t.cy - reach, 2 * reach, 2 * reach);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (t.cover == Cover::leaves || t.cover == Cover::cushion) {  // leaves or a cushion lie over its edge, inside its own picture
    cairo_save(cr);
    cairo_translate(cr, t.cx, t.cy);
    cairo_rectangle(cr, -t.w / 2 - 1, -t.h / 2 - 1, t.w + 2, t.h + 2);
    cairo_clip(cr);
    cover_path(cr, t, rng);
    Rgb c = t.cover == Cover::leaves ? mix(hex("#558b2f"), t.under, 0.35) : mix(lighter(t.under, 0.12), t.colour, 0.15);
    fill_outlined(cr, c, std::max(1.5, std::min(t.w, t.h) * 0.04));
    cairo_restore(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void panel_card(cairo_t* cr, double w, double h, const std::string& icon, const std::string& word, Rgb col) {
  rounded_rect(cr, 2, 2, w - 4, h - 4, 10);
  set(cr, {1, 0.98, 0.92}, 0.92);
  cairo_fill_preserve(cr);
  set(cr, darker(col, 0.3));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // A long word takes room from the icon before it would shrink under the
  // least letter height.
  TextStyle st = style(Font::bold, std::min(20.0, h * 0.36), darker(col, 0.55));
  TextStyle least = st;
  least.size = std::min(st.size, size_for_letter_height(cr, Font::bold, kMinLetterHeight + 0.5));
  double is = std::clamp(w - 18 - measure(cr, word, least), h * 0.45, h - 10);
  st.max_width = w - is - 18;
  draw_icon(cr, icon, 6, (h - is) / 2, is, is, col);
  text(cr, word, (is + 10 + w - 4) / 2, h / 2, st);
}

namespace {

// A hidden object: one thing of its scene, drawn where the player can see it,
// above the object panel strip, in its box at its spot.
void object(Ctx& c) {
  auto [sx, sy] = design_spot(c.entry);
  const assets::Entry* bg = scene_background(c.manifest, c.entry.owner);
  if (!bg) throw std::runtime_error(c.entry.name + ": its scene " + c.entry.owner + " has no room picture");
  double x0 = sx - c.w / 2, y0 = 768 - sy - c.h / 2;
  double m = 2;
  double visible = std::min(c.h, kPanelTop - 4 - y0);  // the part of the box above the strip
  if (visible < 40) throw std::runtime_error(c.entry.name + ": less than 40 points of it show above the panel strip");
  double bw = c.w - 2 * m, bh = visible - 2 * m;
  Rgb under = room_colour(bg->look.get("place"), hex(bg->look.get("wall", "#90a4ae")),
                          hex(bg->look.get("floor", "#6d4c41")), x0 + c.w / 2, y0 + m + bh / 2);
  Thing t = make_thing(c.look().get("icon"), bw, bh, under, c.rng);
  t.cx = c.w / 2;
  t.cy = m + bh / 2;
  draw_thing(c.cr, t);
}

void panelpic(Ctx& c) {
  std::string icon = c.look().get("icon");
  panel_card(c.cr, c.w, c.h, icon, c.look().get("word", icon_word(icon)), c.colour("colour", "#e53935"));
}

}  // namespace

void add_hidden_painters(std::map<std::string, Painter>& t) {
  t["object"] = object;
  t["panelpic"] = panelpic;
}

}  // namespace assetgen
