// Scene content: evidence, puzzle pieces, covers, the barcode puzzle, the
// scanner, animations and particles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

void word_plate(cairo_t* cr, const std::string& word, double cx, double cy, double max_w, double h, Rgb col) {
  TextStyle st = style(Font::bold, h * 0.78, {1, 1, 1}, 0, {0, 0, 0}, max_w - 6);
  double tw = measure(cr, word, st);
  double pw = std::min(max_w, tw + h * 0.8);
  rounded_rect(cr, cx - pw / 2, cy - h / 2, pw, h, h / 2);
  set(cr, darker(col, 0.45), 0.92);
  cairo_fill_preserve(cr);
  set(cr, {1, 1, 1}, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  text(cr, word, cx, cy, st);
}

void halo(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.65);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx / std::max(rx, ry), ry / std::max(rx, ry));
  cairo_translate(cr, -cx, -cy);
  cairo_arc(cr, cx, cy, std::max(rx, ry), 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

void evidence(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#546e7a");
  std::string word = c.look().get("word");
  bool card = c.look().get("card") == "yes";
  if (card) {
    rounded_rect(cr, 3, 3, c.w - 6, c.h - 6, 12);
    set(cr, {1, 0.98, 0.92});
    cairo_fill_preserve(cr);
    set(cr, darker(col, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // the plate's word stands at 0.78 of its height and no lower than a word may show
  double least = size_for_letter_height(cr, Font::bold, kMinLetterHeight + 0.5) / 0.78;
  double wh = word.empty() ? 0 : std::max(std::clamp(c.h * 0.18, 14.0, 30.0), least);
  double pad = card ? 10 : 2;
  draw_icon(cr, c.look().get("icon"), pad, pad, c.w - 2 * pad, c.h - 2 * pad - wh, col);
  if (!word.empty()) word_plate(cr, word, c.w / 2, c.h - wh / 2 - pad / 2, c.w - 2 * pad, wh, col);
}

void decor(Ctx& c) { draw_icon(c.cr, c.look().get("icon"), 0, 0, c.w, c.h, c.colour("colour", "#90a4ae")); }

// ---------------------------------------------------------------- puzzle pieces

struct DRect {  // design space, y up
  double x0, y0, x1, y1;
};

DRect piece_rect(const assets::Entry& e) {
  double sx = 0, sy = 0;
  if (std::sscanf(e.look.get("spot").c_str(), "%lf,%lf", &sx, &sy) != 2)
    throw std::runtime_error(e.name + ": piece needs spot=x,y");
  return {sx - e.width / 2.0, sy - e.height / 2.0, sx + e.width / 2.0, sy + e.height / 2.0};
}

void handwriting(cairo_t* cr, const std::vector<std::string>& lines, double x0, double y0, double x1, double y1) {
  double lh = (y1 - y0) / static_cast<double>(lines.size() + 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    double y = y0 + lh * static_cast<double>(i + 1);
    cairo_rectangle(cr, x0, y + lh * 0.32, x1 - x0, 1.5);
    set(cr, {0.55, 0.7, 0.9}, 0.7);
    cairo_fill(cr);
    TextStyle st = style(Font::marker, lh * 0.62, {0.1, 0.15, 0.45}, 0, {0, 0, 0}, x1 - x0 - 10);
    text(cr, lines[i], (x0 + x1) / 2, y, st);
  }
}

// The pictures that the pieces are cut from, drawn in design coordinates
// (y up) through the current transform; `label` writes upright text at a
// design point.
void draw_art(cairo_t* cr, const std::string& art,
              const std::function<void(const std::string&, double, double, double)>& label) {
  auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
    bool first = true;
    for (auto [x, y] : pts) {
      if (first)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
      first = false;
    }
    cairo_close_path(cr);
  };
  auto fill = [&](Rgb c) { fill_outlined(cr, c, 4); };
  if (art == "tshirt") {
    poly({{395, 110},
          {625, 110},
          {625, 430},
          {690, 400},
          {720, 455},
          {625, 512},
          {560, 514},
          {512, 490},
          {464, 514},
          {395, 512},
          {300, 455},
          {330, 400},
          {395, 430}});
    fill(hex("#42a5f5"));
    cairo_rectangle(cr, 395, 300, 230, 26);
    set(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    ellipse(cr, 560, 200, 34, 22);  // the stain
    set(cr, hex("#8e24aa"), 0.85);
    cairo_fill(cr);
    label("V.C.", 510, 420, 40);
  } else if (art == "pants") {
    poly({{380, 600},
          {575, 600},
          {575, 492},
          {620, 380},
          {620, 165},
          {500, 165},
          {478, 380},
          {440, 115},
          {335, 115},
          {340, 380},
          {380, 482}});
    fill(hex("#5c6bc0"));
    cairo_rectangle(cr, 380, 572, 195, 28);
    set(cr, hex("#3e2723"));
    cairo_fill(cr);
    ellipse(cr, 390, 250, 26, 16);  // a paint splash
    set(cr, hex("#ffee58"), 0.9);
    cairo_fill(cr);
  } else if (art == "shoes") {
    struct Boot {
      double foot_x, foot_y, shaft_x;
    };
    for (Boot b : {Boot{385, 310, 440}, Boot{690, 322, 655}}) {
      rounded_rect(cr, b.shaft_x, b.foot_y + 85, 100, 125, 14);
      fill(hex("#8d6e63"));
      cairo_move_to(cr, b.foot_x, b.foot_y);
      cairo_line_to(cr, b.foot_x + 158, b.foot_y);
      cairo_curve_to(cr, b.foot_x + 172, b.foot_y + 20, b.foot_x + 165, b.foot_y + 70, b.foot_x + 130, b.foot_y + 95);
      cairo_line_to(cr, b.foot_x, b.foot_y + 95);
      cairo_close_path(cr);
      fill(hex("#8d6e63"));
      cairo_rectangle(cr, b.foot_x, b.foot_y - 8, 165, 14);
      set(cr, hex("#3e2723"));
      cairo_fill(cr);
    }
  } else if (art == "cap") {
    cairo_move_to(cr, 315, 300);
    cairo_curve_to(cr, 315, 500, 565, 500, 565, 300);
    cairo_close_path(cr);
    fill(hex("#e53935"));
    poly({{520, 310}, {650, 258}, {640, 236}, {500, 290}});
    fill(hex("#b71c1c"));
    ellipse(cr, 440, 452, 10, 10);
    set(cr, hex("#b71c1c"));
    cairo_fill(cr);
    label("H.M.", 440, 380, 44);
  } else {
    throw std::runtime_error("unknown puzzle picture '" + art + "'");
  }
}

void piece(Ctx& c) {
  cairo_t* cr = c.cr;
  const std::string art = c.look().get("art");
  DRect me = piece_rect(c.entry);
  std::vector<DRect> all;
  DRect box{1e9, 1e9, -1e9, -1e9};
  for (const auto& e : c.manifest.entries()) {
    if (e.look.style != "piece" || e.look.get("art") != art) continue;
    DRect r = piece_rect(e);
    all.push_back(r);
    box = {std::min(box.x0, r.x0), std::min(box.y0, r.y0), std::max(box.x1, r.x1), std::max(box.y1, r.y1)};
  }
  // design -> this picture
  auto px = [&](double X) { return X - me.x0; };
  auto py = [&](double Y) { return me.y1 - Y; };
  // a card behind the piece, so a loose piece reads as a piece
  rounded_rect(cr, 2, 2, c.w - 4, c.h - 4, 8);
  set(cr, {1, 1, 1}, 0.28);
  cairo_fill(cr);
  cairo_save(cr);
  for (const DRect& r : all) cairo_rectangle(cr, px(r.x0), py(r.y1), r.x1 - r.x0, r.y1 - r.y0);
  cairo_clip(cr);
  double bx = px(box.x0), by = py(box.y1), bw = box.x1 - box.x0, bh = box.y1 - box.y0;
  if (art == "note" || art == "letter") {
    // the paper is the union of the pieces, with the writing across it
    for (const DRect& r : all) cairo_rectangle(cr, px(r.x0) + 4, py(r.y1) + 4, r.x1 - r.x0 - 8, r.y1 - r.y0 - 8);
    set(cr, art == "note" ? Rgb{1, 0.98, 0.85} : Rgb{0.95, 0.97, 1});
    cairo_fill(cr);
    std::vector<std::string> lines =
        art == "note"
            ? std::vector<std::string>{"Meet me at", "the old pier", "at nine. Bring", "the bullets. - O.K."}
            : std::vector<std::string>{"Dear Bert,", "the scissors are", "in the laundry.", "Burn this note!"};
    handwriting(cr, lines, bx + bw * 0.12, by + 10, bx + bw * 0.88, by + bh - 10);
  } else {
    cairo_save(cr);
    cairo_translate(cr, -me.x0, me.y1);  // design space, y up
    cairo_scale(cr, 1, -1);
    auto label = [&](const std::string& s, double x, double y, double size) {
      double ux = x, uy = y;
      cairo_user_to_device(cr, &ux, &uy);
      cairo_save(cr);
      cairo_identity_matrix(cr);
      TextStyle st = style(Font::title, size, {1, 1, 0.85}, 3);
      text(cr, s, ux, uy, st);
      cairo_restore(cr);
    };
    draw_art(cr, art, label);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  rounded_rect(cr, 2, 2, c.w - 4, c.h - 4, 8);
  static const double dash[] = {8, 6};
  cairo_set_dash(cr, dash, 2, 0);
  set(cr, {0.2, 0.15, 0.1}, 0.55);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// ---------------------------------------------------------------- covers

void cover(Ctx& c) {
  cairo_t* cr = c.cr;
  std::string kind = c.look().get("kind");
  Rgb col = c.colour("colour", "#ef5350");
  if (kind == "cloth") {
    // A cloth fills a rounded box inset by 3 % of each side, with frayed
    // scallops in the margin outside it: everything but the outer 6 % is opaque.
    double mx = c.w * 0.03, my = c.h * 0.03, r = std::min(c.w, c.h) * 0.05;
    for (double x = mx + 2 * r; x < c.w - mx - 2 * r; x += 3 * r) {  // the fringe
      ellipse(cr, x + c.rng.uniform(0, r), my, r * 0.8, my * 0.9);
      ellipse(cr, x + c.rng.uniform(0, r), c.h - my, r * 0.8, my * 0.9);
    }
    for (double y = my + 2 * r; y < c.h - my - 2 * r; y += 3 * r) {
      ellipse(cr, mx, y + c.rng.uniform(0, r), mx * 0.9, r * 0.8);
      ellipse(cr, c.w - mx, y + c.rng.uniform(0, r), mx * 0.9, r * 0.8);
    }
    set(cr, darker(col, 0.3));
    cairo_fill(cr);
    rounded_rect(cr, mx, my, c.w - 2 * mx, c.h - 2 * my, r);
    cairo_path_t* outline = cairo_copy_path(cr);
    fill_vertical(cr, 0, c.h, lighter(col, 0.15), darker(col, 0.2));
    cairo_save(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    bool checks = c.rng.below(2) == 0;
    for (double x = 0; x < c.w; x += 24) {
      cairo_rectangle(cr, x, 0, 10, c.h);
      set(cr, lighter(col, 0.45), 0.35);
      cairo_fill(cr);
    }
    if (checks)
      for (double y = 0; y < c.h; y += 24) {
        cairo_rectangle(cr, 0, y, c.w, 10);
        set(cr, lighter(col, 0.45), 0.3);
        cairo_fill(cr);
      }
    for (int i = 0; i < 4; ++i) {  // folds
      double x = c.rng.uniform(c.w * 0.2, c.w * 0.8);
      cairo_move_to(cr, x, c.h * 0.1);
      cairo_curve_to(cr, x + 20, c.h * 0.4, x - 20, c.h * 0.6, x + 10, c.h * 0.9);
      set(cr, darker(col, 0.4), 0.5);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_append_path(cr, outline);
    set(cr, darker(col, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_path_destroy(outline);
  } else if (kind == "paperball") {
    double r = std::min(c.w, c.h) / 2 - 2;
    ellipse(cr, c.w / 2, c.h / 2, r, r);
    fill_vertical(cr, 0, c.h, lighter(col, 0.3), darker(col, 0.2));
    for (int i = 0; i < 9; ++i) {  // creases
      double a = c.rng.uniform(0, 2 * M_PI), l = c.rng.uniform(0.3, 0.9) * r;
      double x0 = c.w / 2 + std::cos(a) * r * 0.2, y0 = c.h / 2 + std::sin(a) * r * 0.2;
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x0 + std::cos(a + 0.4) * l * 0.5, y0 + std::sin(a + 0.4) * l * 0.5);
      cairo_line_to(cr, x0 + std::cos(a) * l, y0 + std::sin(a) * l);
      set(cr, darker(col, 0.35), 0.6);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    ellipse(cr, c.w / 2, c.h / 2, r, r);
    set(cr, darker(col, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  } else if (kind == "leaf") {
    ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2);
    fill_vertical(cr, 0, c.h, lighter(col, 0.2), darker(col, 0.25));
    ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2);
    set(cr, darker(col, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 8, c.h / 2);
    cairo_line_to(cr, c.w - 8, c.h / 2);
    for (int i = 1; i < 6; ++i) {
      double x = c.w * i / 6.0;
      cairo_move_to(cr, x, c.h / 2);
      cairo_line_to(cr, x + c.w * 0.08, c.h * 0.2);
      cairo_move_to(cr, x, c.h / 2);
      cairo_line_to(cr, x + c.w * 0.08, c.h * 0.8);
    }
    set(cr, darker(col, 0.45), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  } else {
    throw std::runtime_error("unknown cover '" + kind + "'");
  }
}

// ---------------------------------------------------------------- barcode puzzle

void bars(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double y1) {
  double x = x0;
  while (x < x1) {
    double bw = 1.5 + rng.below(4) * 1.5;
    if (x + bw > x1) break;
    if (rng.below(3) != 0) {
      cairo_rectangle(cr, x, y0, bw, y1 - y0);
      set(cr, {0.05, 0.05, 0.05});
      cairo_fill(cr);
    }
    x += bw + 1.5;
  }
}

void barcode(Ctx& c) {
  cairo_t* cr = c.cr;
  rounded_rect(cr, 2, 2, c.w - 4, c.h - 4, 8);
  set(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  set(cr, {0.3, 0.3, 0.3});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  double g1 = 0, g2 = 0;
  if (std::sscanf(c.look().get("gaps").c_str(), "%lf,%lf", &g1, &g2) != 2)
    throw std::runtime_error(c.entry.name + ": barcode needs gaps=x1,x2");
  // the picture stands at design x 522; the gaps sit under the answer slots
  double left = 522 - c.w / 2;
  bars(cr, c.rng, 14, c.w - 14, 10, c.h - 28);
  for (double g : {g1, g2}) {
    double gx = g - left;
    rounded_rect(cr, gx - 52, c.h / 2 - 47, 104, 94, 6);
    set(cr, {1, 0.97, 0.85});
    cairo_fill_preserve(cr);
    static const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    set(cr, {0.85, 0.2, 0.2});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    TextStyle st = style(Font::title, 44, {0.85, 0.2, 0.2});
    text(cr, "?", gx, c.h / 2, st);
  }
  TextStyle st = style(Font::regular, 16, {0.1, 0.1, 0.1});
  text(cr, "EVIDENCE  " + c.look().get("name", c.look().get("seed")), c.w / 2, c.h - 14, st);
}

void code_card(Ctx& c, Rgb border, bool tick) {
  cairo_t* cr = c.cr;
  rounded_rect(cr, 3, 3, c.w - 6, c.h - 6, 8);
  set(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  set(cr, border);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  Rng rng(c.look().get("code"));
  bars(cr, rng, 12, c.w - 12, 10, c.h * 0.55);
  TextStyle st = style(Font::bold, c.h * 0.3, {0.1, 0.1, 0.1}, 0, {0, 0, 0}, c.w - 16);
  text(cr, c.look().get("code"), c.w / 2, c.h * 0.77, st);
  if (tick) {
    ellipse(cr, c.w - 16, 16, 11, 11);
    set(cr, {0.18, 0.7, 0.25});
    cairo_fill(cr);
    cairo_move_to(cr, c.w - 22, 16);
    cairo_line_to(cr, c.w - 17, 21);
    cairo_line_to(cr, c.w - 10, 11);
    set(cr, {1, 1, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void codepiece(Ctx& c) { code_card(c, darker(c.colour("colour", "#1e88e5"), 0.1), false); }
void answer(Ctx& c) { code_card(c, {0.18, 0.7, 0.25}, true); }

void scanner(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#37474f");
  // a frame of four corners with the scanner head along the top
  double m = 10, l = 70;
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, {0.3, 0.9, 1});
  double xs[2] = {m, c.w - m}, ys[2] = {m + 50, c.h - m};
  for (double x : xs)
    for (double y : ys) {
      double dx = x < c.w / 2 ? l : -l, dy = y < c.h / 2 ? l : -l;
      cairo_move_to(cr, x + dx, y);
      cairo_line_to(cr, x, y);
      cairo_line_to(cr, x, y + dy);
      cairo_stroke(cr);
    }
  rounded_rect(cr, c.w * 0.2, 2, c.w * 0.6, 48, 14);
  fill_vertical(cr, 2, 50, lighter(col, 0.3), darker(col, 0.3));
  ellipse(cr, c.w * 0.28, 26, 8, 8);
  set(cr, {1, 0.2, 0.2});
  cairo_fill(cr);
  TextStyle st = style(Font::bold, 20, {0.6, 0.95, 1});
  text(cr, "SCANNER", c.w / 2 + 14, 26, st);
}

void scanline(Ctx& c) {
  Rgb col = c.colour("colour", "#ff1744");
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
  cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, col.r, col.g, col.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  rounded_rect(c.cr, 0, 0, c.w, c.h, c.h / 2);
  cairo_set_source(c.cr, p);
  cairo_fill(c.cr);
  cairo_pattern_destroy(p);
  cairo_rectangle(c.cr, 8, c.h / 2 - 1, c.w - 16, 2);
  set(c.cr, {1, 1, 1}, 0.9);
  cairo_fill(c.cr);
}

void backpanel(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#263238");
  rounded_rect(cr, 4, 4, c.w - 8, c.h - 8, 22);
  set(cr, col, 0.95);
  cairo_fill(cr);
  cairo_save(cr);
  rounded_rect(cr, 4, 4, c.w - 8, c.h - 8, 22);
  cairo_clip(cr);
  grid(cr, c.w, c.h, 28, {0.3, 0.9, 1}, 0.15);
  cairo_restore(cr);
  rounded_rect(cr, 4, 4, c.w - 8, c.h - 8, 22);
  set(cr, {0.3, 0.9, 1}, 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  TextStyle st = style(Font::title, 28, {0.6, 0.95, 1});
  text(cr, "EVIDENCE SCAN", 130, c.h - 26, st);
}

void lens(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#4fc3f7");
  double r = std::min(c.w, c.h) / 2 - 4;
  cairo_pattern_t* p = cairo_pattern_create_radial(c.w * 0.4, c.h * 0.4, r * 0.1, c.w / 2, c.h / 2, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 1, col.r, col.g, col.b);
  ellipse(cr, c.w / 2, c.h / 2, r, r);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  ellipse(cr, c.w / 2, c.h / 2, r, r);
  set(cr, {0.75, 0.6, 0.2});
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  ellipse(cr, c.w * 0.36, c.h * 0.34, r * 0.22, r * 0.12);
  set(cr, {1, 1, 1}, 0.8);
  cairo_fill(cr);
  draw_icon(cr, "fingerprint", c.w * 0.36, c.h * 0.36, c.w * 0.32, c.h * 0.36, {0.1, 0.2, 0.5});
}

void fingerprint_pic(Ctx& c) {
  halo(c.cr, c.w / 2, c.h / 2, c.w / 2, c.h / 2);
  draw_icon(c.cr, "fingerprint", 6, 6, c.w - 12, c.h - 12, c.colour("colour", "#1a237e"));
}

// ---------------------------------------------------------------- frame animations

void frames(Ctx& c) {
  cairo_t* cr = c.cr;
  std::string anim = c.look().get("anim");
  int frame = static_cast<int>(c.look().number("frame", 1));
  int count = static_cast<int>(c.look().number("count", 1));
  double t = (frame - 1) / static_cast<double>(count);  // 0 .. 1, one loop
  if (anim == "tap") {
    rounded_rect(cr, 2, 0, c.w - 4, 16, 5);
    set(cr, {0.8, 0.8, 0.85});
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {  // drops falling from the tap
      double y = 20 + std::fmod(t * 70 + i * 18, 68);
      ellipse(cr, c.w / 2 + (frame % 2 ? 2 : -2), y, 5, 8);
      set(cr, {0.4, 0.75, 1}, 0.9);
      cairo_fill(cr);
    }
  } else if (anim == "bath") {
    rounded_rect(cr, 0, 20, c.w, c.h - 20, 40);
    fill_vertical(cr, 20, c.h, hex("#81d4fa"), hex("#0288d1"), 0.85);
    for (int row = 0; row < 3; ++row) {
      cairo_move_to(cr, 10, 40 + row * 28);
      for (double x = 10; x < c.w - 10; x += 6)
        cairo_line_to(cr, x, 40 + row * 28 + 6 * std::sin(x / 22 + t * 2 * M_PI + row));
      set(cr, {1, 1, 1}, 0.7);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {  // bubbles drifting
      double x = std::fmod(40 + i * 70 + t * 60, c.w - 20) + 10;
      ellipse(cr, x, 30 + (i % 2) * 10, 7, 7);
      set(cr, {1, 1, 1}, 0.8);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  } else if (anim == "steam") {
    for (int i = 0; i < 3; ++i) {
      double y = c.h - std::fmod(t * c.h + i * c.h / 3, c.h);
      double x = c.w / 2 + 12 * std::sin(t * 2 * M_PI + i * 2);
      double r = 8 + (c.h - y) / c.h * 14;
      ellipse(cr, x, y, r, r * 0.8);
      set(cr, {0.95, 0.95, 0.95}, 0.25 + 0.5 * y / c.h);
      cairo_fill(cr);
    }
  } else if (anim == "lamp") {
    double glow = 0.3 + 0.6 * t * count / std::max(1, count - 1);  // brightens, then flickers back
    cairo_pattern_t* p = cairo_pattern_create_radial(c.w / 2, 36, 4, c.w / 2, 36, c.w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, glow);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, c.w * 0.15, 50);
    cairo_line_to(cr, c.w * 0.3, 14);
    cairo_line_to(cr, c.w * 0.7, 14);
    cairo_line_to(cr, c.w * 0.85, 50);
    cairo_close_path(cr);
    set(cr, mix(hex("#ffb74d"), hex("#fff59d"), glow));
    cairo_fill(cr);
    cairo_rectangle(cr, c.w / 2 - 4, 50, 8, c.h - 62);
    set(cr, {0.3, 0.25, 0.2});
    cairo_fill(cr);
    rounded_rect(cr, c.w * 0.2, c.h - 14, c.w * 0.6, 12, 4);
    cairo_fill(cr);
  } else if (anim == "tv") {
    rounded_rect(cr, 2, 2, c.w - 4, c.h - 18, 8);
    set(cr, {0.15, 0.15, 0.17});
    cairo_fill(cr);
    cairo_rectangle(cr, 12, 12, c.w - 24, c.h - 38);
    if (frame == 1) {  // colour bars
      const char* bars_col[] = {"#ffffff", "#ffeb3b", "#00bcd4", "#4caf50", "#e91e63", "#f44336", "#3f51b5"};
      cairo_save(cr);
      cairo_clip(cr);
      for (int i = 0; i < 7; ++i) {
        cairo_rectangle(cr, 12 + i * (c.w - 24) / 7, 12, (c.w - 24) / 7 + 1, c.h - 38);
        set(cr, hex(bars_col[i]));
        cairo_fill(cr);
      }
      cairo_restore(cr);
    } else if (frame == 2) {  // snow
      set(cr, {0.5, 0.5, 0.5});
      cairo_fill(cr);
      Rng rng(uint32_t{77});
      for (int i = 0; i < 160; ++i) {
        cairo_rectangle(cr, 12 + rng.uniform(0, c.w - 28), 12 + rng.uniform(0, c.h - 42), 3, 2);
        set(cr, rng.below(2) ? Rgb{1, 1, 1} : Rgb{0.1, 0.1, 0.1});
        cairo_fill(cr);
      }
    } else {  // the news
      set(cr, {0.2, 0.4, 0.8});
      cairo_fill(cr);
      TextStyle st = style(Font::bold, 16, {1, 1, 1});
      text(cr, "NEWS", c.w / 2, c.h / 2 - 10, st);
    }
    cairo_rectangle(cr, c.w * 0.3, c.h - 16, c.w * 0.4, 14);
    set(cr, {0.25, 0.25, 0.28});
    cairo_fill(cr);
  } else if (anim == "fan") {
    double a = t * M_PI / 2 * 3;  // blades advance by 67.5 degrees per frame
    ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - 3, c.h / 2 - 3);
    set(cr, {0.25, 0.25, 0.3}, 0.9);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, c.w / 2, c.h / 2);
      cairo_rotate(cr, a + i * 2 * M_PI / 3);
      ellipse(cr, 0, -c.h * 0.24, c.w * 0.1, c.h * 0.22);
      set(cr, {0.85, 0.85, 0.9});
      cairo_fill(cr);
      cairo_restore(cr);
    }
    ellipse(cr, c.w / 2, c.h / 2, 10, 10);
    set(cr, {0.9, 0.3, 0.2});
    cairo_fill(cr);
  } else {
    throw std::runtime_error("unknown animation '" + anim + "'");
  }
}

void particle(Ctx& c) {
  cairo_t* cr = c.cr;
  double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  if (c.look().get("shape") == "star") {
    star_path(cr, cx, cy, r * 0.95, r * 0.4, 5);
  } else {
    star_path(cr, cx, cy, r, r * 0.12, 4);
  }
  set(cr, {1, 1, 1});
  cairo_fill(cr);
}

}  // namespace

void add_stage_painters(std::map<std::string, Painter>& t) {
  t["evidence"] = evidence;
  t["decor"] = decor;
  t["piece"] = piece;
  t["cover"] = cover;
  t["barcode"] = barcode;
  t["codepiece"] = codepiece;
  t["answer"] = answer;
  t["scanner"] = scanner;
  t["scanline"] = scanline;
  t["backpanel"] = backpanel;
  t["lens"] = lens;
  t["fingerprint"] = fingerprint_pic;
  t["frames"] = frames;
  t["particle"] = particle;
}

}  // namespace assetgen
