/*
 * Drawing kit for the asset painters, built on cairo: colours, seeded random numbers, fonts, text
 * and basic shapes. Text takes its font from font_face and its size from fit_text, then passes
 * check_glyphs and painted before any ink goes down; the noted boxes wait in a per-thread list for
 * take_painted_texts. The font file map is shared by all threads without a lock, so set_font_files
 * belongs before the first font use. Path functions such as rounded_rect only append to the
 * current path, while the fill and box functions use it up.
 */
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "tools/assetgen/paint.h"

namespace assetgen {

// Takes exactly '#rrggbb' in either letter case and throws on anything else; "#ff8000" gives 1,
// 128 / 255 = 0.502 and 0.
Rgb hex(std::string_view s) {
  if (s.size() != 7 || s[0] != '#') throw std::runtime_error("bad colour '" + std::string(s) + "'");
  auto digit = [&](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    throw std::runtime_error("bad colour '" + std::string(s) + "'");
  };
  auto byte = [&](size_t i) { return (digit(s[i]) * 16 + digit(s[i + 1])) / 255.0; };
  return {byte(1), byte(3), byte(5)};
}

// t = 0 gives a and t = 1 gives b; t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
void set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rng::Rng(std::string_view seed) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char ch : seed) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
  // Xorshift maps zero to zero for ever, so a zero hash has to be replaced.
  state_ = h ? h : 1u;
}

uint32_t Rng::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }
// n must be positive; n = 6 yields 0..5.
int Rng::below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

namespace {

std::map<std::string, std::string> g_font_files;

// One library and face cache per thread, because FreeType needs outside locking when threads share
// a library. The map owns one cairo reference per face, and a copy would drop the same references
// twice.
struct ThreadFonts {
  FT_Library lib = nullptr;
  std::map<Font, cairo_font_face_t*> faces;
  ThreadFonts() {
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("cannot start FreeType");
  }
  ~ThreadFonts() {
    for (auto& [role, face] : faces) cairo_font_face_destroy(face);
    // The FT_Faces are released by cairo with their font faces; the library
    // stays until process exit since cairo may still hold cached fonts.
  }
  ThreadFonts(const ThreadFonts&) = delete;
  ThreadFonts& operator=(const ThreadFonts&) = delete;
};

const char* role_key(Font f) {
  switch (f) {
    case Font::title:
      return "rounded";
    case Font::bold:
      return "sansbold";
    case Font::regular:
      return "sans";
    case Font::marker:
      return "marker";
  }
  return "sans";
}

void release_ft_face(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

void set_font_files(const std::map<std::string, std::string>& files) { g_font_files = files; }

// Loads a role's font on first use in the thread and returns the cached face afterwards. The cache
// keeps the reference, so callers must not destroy the result.
cairo_font_face_t* font_face(Font f) {
  thread_local ThreadFonts fonts;
  auto it = fonts.faces.find(f);
  if (it != fonts.faces.end()) return it->second;
  auto file = g_font_files.find(role_key(f));
  if (file == g_font_files.end()) throw std::runtime_error(std::string("no font file for ") + role_key(f));
  FT_Face face = nullptr;
  if (FT_New_Face(fonts.lib, file->second.c_str(), 0, &face) != 0)
    throw std::runtime_error("cannot open font " + file->second);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  static cairo_user_data_key_t key;
  // Cairo calls release_ft_face once the last reference to the font face is gone, so the FT_Face
  // lives as long as cairo needs it.
  cairo_font_face_set_user_data(cf, &key, face, release_ft_face);
  fonts.faces[f] = cf;
  return cf;
}

namespace {

// Selects the style's font on `cr` and shrinks the size until the text fits.
cairo_text_extents_t fit_text(cairo_t* cr, const std::string& s, const TextStyle& st) {
  cairo_set_font_face(cr, font_face(st.font));
  cairo_font_options_t* opt = cairo_font_options_create();
  // Without hinting the width grows in proportion to the size, which the shrinking step relies on.
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
  double size = st.size;
  cairo_text_extents_t ext;
  for (int i = 0; i < 40; ++i) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, s.c_str(), &ext);
    // A max_width of zero or less means no limit. Below size 4 the loop gives up, even if the text
    // is still too wide.
    if (st.max_width <= 0 || ext.width <= st.max_width || size < 4) break;
    // Width 200 against a limit of 100 turns size 40 into 40 * 0.5 * 0.98 = 19.6. The floor of 0.5
    // makes much longer texts shrink over several rounds.
    size *= std::max(0.5, st.max_width / ext.width) * 0.98;
  }
  return ext;
}

// Grows with each text() call until take_painted_texts runs on the same thread.
thread_local std::vector<PaintedText> g_painted;

// Every character of `s` must have a glyph of its own in the selected font:
// a missing one would show as the font's empty box.
void check_glyphs(cairo_t* cr, const std::string& s, const TextStyle& st) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, s.c_str(), static_cast<int>(s.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot lay out the text '" + s + "'");
  bool missing = false;
  for (int i = 0; i < count; ++i) missing = missing || glyphs[i].index == 0;
  // Freed before the throw below, so a failure does not leak it.
  cairo_glyph_free(glyphs);
  if (missing)
    throw std::runtime_error(std::string("the font for ") + role_key(st.font) + " has no glyph for a character of '" +
                             s + "'");
}

// The height of a capital letter at the current font size, in device pixels.
double letter_height(cairo_t* cr) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "H", &ext);
  double dx = 0, dy = ext.height;
  cairo_user_to_device_distance(cr, &dx, &dy);
  return std::hypot(dx, dy);
}

// Notes a text about to be drawn centred on (cx, cy) as `text` lays it out:
// its letter height and the device box of its ink.
void painted(cairo_t* cr, const std::string& s, const TextStyle& st, const cairo_text_extents_t& ext, double cx,
             double cy) {
  PaintedText t{s, st.font, letter_height(cr), st.symbol, 1e30, 1e30, -1e30, -1e30};
  const double pad = st.outline / 2;
  // Rotation can make any corner the extreme one, so all four are transformed; the inverted start
  // box of 1e30 and -1e30 gives way to the first corner.
  for (double px : {-ext.width / 2 - pad, ext.width / 2 + pad})
    for (double py : {-ext.height / 2 - pad, ext.height / 2 + pad}) {
      double dx = cx + px, dy = cy + py;
      cairo_user_to_device(cr, &dx, &dy);
      t.x0 = std::min(t.x0, dx), t.y0 = std::min(t.y0, dy);
      t.x1 = std::max(t.x1, dx), t.y1 = std::max(t.y1, dy);
    }
  g_painted.push_back(t);
}

}  // namespace

std::vector<PaintedText> take_painted_texts() {
  std::vector<PaintedText> out;
  out.swap(g_painted);
  return out;
}

// Height is proportional to size, so one trial at 100 is enough: an H 70 high there and a wanted
// 35 give size 50.
double size_for_letter_height(cairo_t* cr, Font f, double height) {
  cairo_save(cr);
  cairo_set_font_face(cr, font_face(f));
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "H", &ext);
  cairo_restore(cr);
  return ext.height > 0 ? height * 100 / ext.height : height;
}

double measure(cairo_t* cr, const std::string& s, const TextStyle& st) {
  if (s.empty()) return 0;
  cairo_save(cr);
  cairo_text_extents_t ext = fit_text(cr, s, st);
  cairo_restore(cr);
  return ext.width;
}

double text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st) {
  if (s.empty()) return 0;
  cairo_save(cr);
  cairo_text_extents_t ext = fit_text(cr, s, st);
  check_glyphs(cr, s, st);
  painted(cr, s, st, ext, cx, cy);
  // Centres the ink, not the advance: with cx 100, width 80 and x_bearing 2 the origin is 58 and
  // the ink covers 60..140.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, s.c_str());
  if (st.outline > 0) {
    set(cr, st.outline_colour);
    cairo_set_line_width(cr, st.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the fill, which covers the inner half of the stroke, so outline / 2
    // shows outside the letters.
    cairo_stroke_preserve(cr);
  }
  set(cr, st.fill);
  cairo_fill(cr);
  cairo_restore(cr);
  return ext.width;
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 100 x 20 box with r = 30 gets r = 10.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path survives the restore, while a later stroke gets an even line width instead of one
  // stretched by rx and ry.
  cairo_restore(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The first tip points up; with 5 points the 10 corners lie 36 degrees apart, outer and inner
    // in turn.
    double a = -M_PI / 2 + turn + i * M_PI / points;
    double r = (i % 2 == 0) ? r_out : r_in;
    double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

void fill_vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Keeps the result of the shrink loop: the size is read from the font matrix before the restore
// drops it, and max_width is cleared so later texts are not shrunk again.
TextStyle fitted(cairo_t* cr, const std::string& s, TextStyle st) {
  cairo_save(cr);
  fit_text(cr, s, st);
  cairo_matrix_t m;
  cairo_get_font_matrix(cr, &m);
  cairo_restore(cr);
  st.size = m.xx;
  st.max_width = 0;
  return st;
}

TextStyle style(Font font, double size, Rgb fill, double outline, Rgb outline_colour, double max_width) {
  TextStyle st;
  st.font = font;
  st.size = size;
  st.fill = fill;
  st.outline = outline;
  st.outline_colour = outline_colour;
  st.max_width = max_width;
  return st;
}

void fill_outlined(cairo_t* cr, Rgb fill, double width, double shade) {
  set(cr, fill);
  cairo_fill_preserve(cr);
  set(cr, darker(fill, shade));
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void gradient_box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, Rgb border,
                  double border_width) {
  rounded_rect(cr, x, y, w, h, r);
  // fill_vertical clears the path, so a copy is kept for the border.
  cairo_path_t* path = cairo_copy_path(cr);
  fill_vertical(cr, y, y + h, top, bottom);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  set(cr, border);
  cairo_set_line_width(cr, border_width);
  cairo_stroke(cr);
}

// The lines share one path and one fill, so a translucent colour is not doubled at the crossings.
// step must be positive or the loops never end.
void grid(cairo_t* cr, double w, double h, double step, Rgb c, double alpha) {
  for (double x = 0; x < w; x += step) cairo_rectangle(cr, x, 0, 1, h);
  for (double y = 0; y < h; y += step) cairo_rectangle(cr, 0, y, w, 1);
  set(cr, c, alpha);
  cairo_fill(cr);
}

void shadow_box(cairo_t* cr, double x, double y, double w, double h, double r, double spread) {
  // Four boxes of alpha 0.08 go over each other, largest first; where all overlap the darkness is
  // 1 - 0.92^4 = 0.28. A spread of 12 enlarges them by 12, 9, 6 and 3 and shifts them 4 right and
  // 6 down.
  for (int i = 4; i >= 1; --i) {
    double d = spread * i / 4;
    rounded_rect(cr, x - d / 2 + spread / 3, y - d / 2 + spread / 2, w + d, h + d, r + d);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
    cairo_fill(cr);
  }
}

PersonLook person_from(const assets::Look& look) {
  PersonLook p;
  p.coat = hex(look.get("coat", "#455a64"));
  p.hair = hex(look.get("hair", "#3e2723"));
  p.skin = hex(look.get("skin", "#f5cba7"));
  p.hat = look.get("hat", "none");
  p.extra = look.get("extra", "none");
  return p;
}

const std::map<std::string, Painter>& painters() {
  static const std::map<std::string, Painter> table = [] {
    std::map<std::string, Painter> t;
    add_widget_painters(t);
    add_scene_painters(t);
    add_stage_painters(t);
    add_people_painters(t);
    add_hidden_painters(t);
    return t;
  }();
  return table;
}

}  // namespace assetgen
