// Buttons, panels, labels and the other pieces of the game's interface.
#include <cmath>
#include <sstream>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Cuts the text at each '|'. Empty input gives an empty vector, not one blank line, which panel()
// relies on to leave early. A blank between two bars is kept, so "a||b" gives "a", "", "b", while
// a trailing bar adds nothing.
std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string line;
  while (std::getline(ss, line, '|')) out.push_back(line);
  return out;
}

// Small glyphs drawn on buttons, in a square of side `s` centred on (cx, cy).
void glyph(cairo_t* cr, const std::string& name, double cx, double cy, double s, Rgb c) {
  cairo_save(cr);
  set(cr, c);
  cairo_set_line_width(cr, s * 0.14);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  double h = s / 2;
  if (name == "play") {
    cairo_move_to(cr, cx - h * 0.6, cy - h * 0.8);
    cairo_line_to(cr, cx + h * 0.8, cy);
    cairo_line_to(cr, cx - h * 0.6, cy + h * 0.8);
    cairo_close_path(cr);
    cairo_fill(cr);
  } else if (name == "back") {
    cairo_move_to(cr, cx + h * 0.7, cy);
    cairo_line_to(cr, cx - h * 0.6, cy);
    cairo_move_to(cr, cx - h * 0.1, cy - h * 0.6);
    cairo_line_to(cr, cx - h * 0.7, cy);
    cairo_line_to(cr, cx - h * 0.1, cy + h * 0.6);
    cairo_stroke(cr);
  } else if (name == "arrow") {
    cairo_move_to(cr, cx - h * 0.7, cy);
    cairo_line_to(cr, cx + h * 0.6, cy);
    cairo_move_to(cr, cx + h * 0.1, cy - h * 0.6);
    cairo_line_to(cr, cx + h * 0.7, cy);
    cairo_line_to(cr, cx + h * 0.1, cy + h * 0.6);
    cairo_stroke(cr);
  } else if (name == "more") {
    cairo_move_to(cr, cx - h * 0.7, cy);
    cairo_line_to(cr, cx + h * 0.7, cy);
    cairo_move_to(cr, cx, cy - h * 0.7);
    cairo_line_to(cr, cx, cy + h * 0.7);
    cairo_stroke(cr);
  } else if (name == "star") {
    star_path(cr, cx, cy, h * 0.9, h * 0.4, 5);
    cairo_fill(cr);
  } else if (name == "share") {
    // The joining lines are stroked first and the three discs filled over their ends. Point 0 is
    // the left one and sits in the middle of the polyline, so one path makes both arms.
    double pts[3][2] = {{cx - h * 0.6, cy}, {cx + h * 0.6, cy - h * 0.6}, {cx + h * 0.6, cy + h * 0.6}};
    cairo_move_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    cairo_stroke(cr);
    for (auto& p : pts) {
      ellipse(cr, p[0], p[1], h * 0.25, h * 0.25);
      cairo_fill(cr);
    }
  } else if (name == "levels") {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        // Tiles are 0.7h wide on a 0.9h step, which leaves a 0.2h gap and spans -0.8h to 0.8h,
        // keeping the grid centred.
        rounded_rect(cr, cx - h * 0.8 + i * h * 0.9, cy - h * 0.8 + j * h * 0.9, h * 0.7, h * 0.7, h * 0.15);
        cairo_fill(cr);
      }
  } else if (name == "magnifier") {
    ellipse(cr, cx - h * 0.15, cy - h * 0.15, h * 0.5, h * 0.5);
    cairo_stroke(cr);
    // The lens reaches about 0.2h from the centre on the diagonal (-0.15h + 0.5h * 0.707), so a
    // handle starting at 0.22h joins the rim.
    cairo_move_to(cr, cx + h * 0.22, cy + h * 0.22);
    cairo_line_to(cr, cx + h * 0.75, cy + h * 0.75);
    cairo_stroke(cr);
  } else if (name == "cuffs") {
    // The ring outlines are only 0.1h apart, less than the 0.28h line width, so the two strokes
    // merge and look linked.
    ellipse(cr, cx - h * 0.4, cy, h * 0.35, h * 0.35);
    cairo_stroke(cr);
    ellipse(cr, cx + h * 0.4, cy, h * 0.35, h * 0.35);
    cairo_stroke(cr);
  } else if (name == "cross") {
    cairo_move_to(cr, cx - h * 0.6, cy - h * 0.6);
    cairo_line_to(cr, cx + h * 0.6, cy + h * 0.6);
    cairo_move_to(cr, cx + h * 0.6, cy - h * 0.6);
    cairo_line_to(cr, cx - h * 0.6, cy + h * 0.6);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Paints from back to front: shadow, gradient face, rim, gloss, then icon and label. A shape other
// than "circle" gives the rounded box.
void button(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#43a047");
  std::string label = c.look().get("text");
  std::string icon = c.look().get("icon", "none");
  bool circle = c.look().get("shape") == "circle";
  double m = 3;
  if (circle) {
    double r = std::min(c.w, c.h) / 2 - m;
    ellipse(cr, c.w / 2, c.h / 2 + 2, r, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    ellipse(cr, c.w / 2, c.h / 2, r, r);
  } else {
    // The shadow sits lower than the face so that it shows beneath it. With h = 60 the face runs
    // from 3 to 54 and the shadow from 6 to 58.
    rounded_rect(cr, m, m + 3, c.w - 2 * m, c.h - 2 * m - 2, (c.h - 2 * m) / 2.4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    rounded_rect(cr, m, m, c.w - 2 * m, c.h - 2 * m - 3, (c.h - 2 * m) / 2.4);
  }
  // Keeps the face outline so the rim can be stroked on exactly the same shape after the gradient
  // fill. The copy belongs to this function and has to be destroyed once it has been appended.
  cairo_path_t* shape = cairo_copy_path(cr);
  fill_vertical(cr, 0, c.h, lighter(col, 0.35), darker(col, 0.25));
  cairo_append_path(cr, shape);
  set(cr, darker(col, 0.55));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_path_destroy(shape);
  // gloss
  if (circle) {
    ellipse(cr, c.w / 2, c.h * 0.3, c.w * 0.3, c.h * 0.14);
  } else {
    rounded_rect(cr, m + 8, m + 4, c.w - 2 * m - 16, (c.h - 2 * m) * 0.36, (c.h - 2 * m) * 0.18);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);

  // The size of 20 is a placeholder; both the round and the box layout set their own size before
  // any text is measured or drawn.
  TextStyle st = style(Font::title, 20, {1, 1, 1}, 3.5, darker(col, 0.6));
  if (circle) {
    bool has_glyph = icon != "none";
    // An icon without a label sits in the middle. With a label it moves up to 0.4 of the height,
    // and the smaller text goes at 0.72.
    if (has_glyph) glyph(cr, icon, c.w / 2, c.h * (label.empty() ? 0.5 : 0.4), c.w * 0.38, {1, 1, 1});
    st.size = c.h * (has_glyph ? 0.2 : 0.42);
    st.max_width = c.w * 0.75;
    text(cr, label, c.w / 2, c.h * (has_glyph ? 0.72 : 0.5), st);
    return;
  }
  double gs = c.h * 0.46;
  // Width taken by the icon and its 6-unit gap, or 0 without an icon, so the sums below serve both
  // cases.
  double left = icon == "none" ? 0 : gs + 6;
  st.size = c.h * 0.44;
  st.max_width = c.w - 26 - left;
  // Measure only after size and max_width are set, since the same style draws the label.
  double width = measure(cr, label, st);
  // Centres icon and label as one group. With w = 200, h = 50 and a label 91 wide, gs is 23 and
  // left is 29, so x0 is 40: the icon is centred at 51.5, the label at 114.5, and the group spans
  // 40 to 160.
  double x0 = (c.w - width - left) / 2;
  if (icon != "none") glyph(cr, icon, x0 + gs / 2, c.h / 2 - 1, gs, {1, 1, 1});
  text(cr, label, x0 + left + width / 2, c.h / 2 - 1, st);
}

void panel(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#1565c0");
  bool tray = c.look().get("tray") == "yes";
  double m = 10;
  shadow_box(cr, m, m, c.w - 2 * m, c.h - 2 * m, 24, 10);
  gradient_box(cr, m, m, c.w - 2 * m, c.h - 2 * m, 24, lighter(col, 0.2), darker(col, 0.35), {1, 0.82, 0.3}, 6);
  rounded_rect(cr, m + 9, m + 9, c.w - 2 * m - 18, c.h - 2 * m - 18, 18);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // title ribbon
  double ty = c.h * 0.15;
  rounded_rect(cr, c.w * 0.1, ty - 24, c.w * 0.8, 48, 20);
  set(cr, darker(col, 0.45), 0.85);
  cairo_fill(cr);
  TextStyle title = style(Font::title, 34, {1, 0.9, 0.45}, 4, {0.2, 0.1, 0.05}, c.w * 0.74);
  text(cr, c.look().get("title"), c.w / 2, ty, title);

  // The body starts 10 below the ribbon, whose half height is 24. With h = 400 it runs from 94 to
  // 370, or to 240 with a tray, which begins at 256.
  double body_top = ty + 34, body_bottom = tray ? c.h * 0.6 : c.h - 30;
  if (tray) {
    rounded_rect(cr, m + 14, c.h * 0.64, c.w - 2 * m - 28, c.h * 0.32 - m, 16);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
  }
  std::string icon = c.look().get("icon", "none");
  double text_left = 30;
  // The icon is a square of at most 96. If the body leaves 30 or less for it, the icon is dropped
  // and the text keeps the full width.
  double ih = std::min(body_bottom - body_top - 6, 96.0);
  if (icon != "none" && ih > 30) {
    // "cross" is drawn by glyph(), so it is tested before the has_icon() lookup.
    if (icon == "cross")
      glyph(cr, "cross", 30 + ih / 2, (body_top + body_bottom) / 2, ih * 0.8, {1, 0.8, 0.8});
    else if (has_icon(icon))
      draw_icon(cr, icon, 30, (body_top + body_bottom) / 2 - ih / 2, ih, ih, {1, 0.8, 0.3});
    text_left = 40 + ih;
  }
  auto lines = split_lines(c.look().get("text"));
  // Leaves before the division by the line count below. The frame, ribbon, tray and icon are
  // already painted by then.
  if (lines.empty()) return;
  double avail = body_bottom - body_top;
  // Lines are 34 apart at most and close up when there are many. In a body 146 high, three lines
  // keep 34 while six get about 24.3, and the font size follows.
  double lh = std::min(34.0, avail / static_cast<double>(lines.size()));
  TextStyle body = style(Font::bold, lh * 0.62, {1, 1, 1}, 2, darker(col, 0.6), c.w - text_left - 30);
  // Places the first line so that the block is centred on the body. Three lines at 34 around 167
  // fall at 133, 167 and 201.
  double y = (body_top + body_bottom) / 2 - lh * static_cast<double>(lines.size() - 1) / 2;
  for (auto& l : lines) {
    // Centred between text_left and the 30-unit right margin, the same span that limits the
    // style's width.
    text(cr, l, (text_left + c.w - 30) / 2, y, body);
    y += lh;
  }
}

// Any unrecognised name falls back to bold. label() passes "title" when the look names no font, so
// that fallback is for unknown names.
Font font_named(const std::string& s) {
  if (s == "title") return Font::title;
  if (s == "marker") return Font::marker;
  if (s == "regular") return Font::regular;
  return Font::bold;
}

void label(Ctx& c) {
  std::string sub = c.look().get("sub");
  TextStyle st =
      style(font_named(c.look().get("font", "title")), 20, c.colour("colour", "#ffffff"),
            c.look().has("outline") ? std::max(3.0, c.h * 0.06) : 0, c.colour("outline", "#000000"), c.w - 20);
  if (sub.empty()) {
    st.size = c.h * 0.6;
    text(c.cr, c.look().get("text"), c.w / 2, c.h / 2, st);
    return;
  }
  st.size = c.h * 0.48;
  text(c.cr, c.look().get("text"), c.w / 2, c.h * 0.36, st);
  // The second line reuses the style, so it keeps the colour and width limit, but it is always
  // bold with an outline of 3, whatever the look asked for.
  st.size = c.h * 0.24;
  st.font = Font::bold;
  st.outline = 3;
  text(c.cr, sub, c.w / 2, c.h * 0.8, st);
}

void caption(Ctx& c) {
  Rgb col = c.colour("colour", "#37474f");
  // The corner radius is half the box height, which makes the ends round like a pill.
  gradient_box(c.cr, 2, 2, c.w - 4, c.h - 4, (c.h - 4) / 2, lighter(col, 0.15), darker(col, 0.3), {0.9, 0.9, 0.9}, 2);
  TextStyle st = style(Font::title, c.h * 0.56, {1, 1, 1}, 0, {0, 0, 0}, c.w - 24);
  text(c.cr, c.look().get("text"), c.w / 2, c.h / 2, st);
}

void lock(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#37474f");
  rounded_rect(cr, 0, 0, c.w, c.h, 18);
  set(cr, darker(col, 0.7), 0.88);
  cairo_fill(cr);
  // Stripes are 15 wide on a step of 30 and lean 20 to the right. Starting below zero fills the
  // left corner, and the last stripe ends at x = 365, so the pattern covers cards up to 360 wide;
  // a wider one needs a higher limit.
  for (int i = -6; i < 12; ++i) {  // hazard stripes along the bottom
    cairo_save(cr);
    rounded_rect(cr, 0, 0, c.w, c.h, 18);
    // A cairo clip can only shrink, so it is set inside save/restore. Without the restore the
    // border below would be clipped too.
    cairo_clip(cr);
    cairo_move_to(cr, i * 30, c.h);
    cairo_line_to(cr, i * 30 + 15, c.h);
    cairo_line_to(cr, i * 30 + 35, c.h - 20);
    cairo_line_to(cr, i * 30 + 20, c.h - 20);
    cairo_close_path(cr);
    set(cr, {1, 0.8, 0.1}, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Stroked after the stripes so that the border lies over their ends.
  rounded_rect(cr, 3, 3, c.w - 6, c.h - 6, 16);
  set(cr, {1, 0.8, 0.2});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  double s = c.h * 0.5;
  draw_icon(cr, "padlock", c.w / 2 - s / 2, c.h * 0.12, s, s, {1, 0.75, 0.1});
  TextStyle st = style(Font::title, c.h * 0.17, {1, 1, 1}, 3);
  text(cr, "LOCKED", c.w / 2, c.h * 0.74, st);
}

void strip(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#3e2723");
  std::string kind = c.look().get("kind");
  if (kind == "lineup") {
    // side to side, so that the strip under it shows at neither end
    gradient_box(cr, 2.5, 4, c.w - 5, c.h - 8, 26, lighter(col, 0.2), darker(col, 0.4), {1, 0.82, 0.3}, 5);
    // frames under the four evidence pictures (design x 230, 400, 630, 812; y 120)
    for (double ex : {230.0, 400.0, 630.0, 812.0}) {
      // Turns a design x into one on this picture, taking the strip as centred on x = 512. With w
      // = 900 the shift is 62, so 230 becomes 168.
      double x = ex - (512 - c.w / 2);
      rounded_rect(cr, x - 76, c.h / 2 + 3 - 66, 152, 132, 14);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
      cairo_fill(cr);
    }
    return;
  }
  cairo_rectangle(cr, 0, 6, c.w, c.h - 6);
  fill_vertical(cr, 6, c.h, lighter(col, 0.25), darker(col, 0.35));
  // The gold edge runs to y = 8 while the band starts at 6; the overlap leaves no gap between
  // them.
  cairo_rectangle(cr, 0, 0, c.w, 8);
  set(cr, {1, 0.8, 0.3});
  cairo_fill(cr);
  if (kind != "objects") return;
  // the frames that the panel pictures sit in on both pages (design points,
  // the strip lying along the bottom of the screen)
  for (const assets::Box& f : c.look().boxes("frames")) {
    // Boxes hold their centre, with y counted up from the bottom of the screen, so y is flipped
    // here. With h = 200, f.y = 100 and f.h = 80 the top edge is at 60. x needs no shift because
    // this strip starts at design x 0.
    rounded_rect(cr, f.x - f.w / 2, c.h - f.y - f.h / 2, f.w, f.h, 12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  for (double px : {50.0, 975.0}) {  // wells for the timer and the hint button
    ellipse(cr, px, c.h - 48, 50, 46);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
  }
}

// Each call paints just one layer of the hint button, chosen by "part". All layers take their
// positions from the same centre and radius, so they line up when stacked at equal size. A number
// outside 0 to 4 gives the word.
void hint(Ctx& c) {
  cairo_t* cr = c.cr;
  int part = static_cast<int>(c.look().number("part", 0));
  double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2;
  switch (part) {
    case 0:  // the button: a dark well for the count, framed in orange
      ellipse(cr, cx, cy, r - 2, r - 2);
      fill_vertical(cr, 0, c.h, {1, 0.72, 0.2}, {0.85, 0.35, 0.05});
      ellipse(cr, cx, cy, r * 0.55, r * 0.55);
      set(cr, {0.25, 0.1, 0.05}, 0.85);
      cairo_fill(cr);
      break;
    case 1:  // outer rim
      ellipse(cr, cx, cy, r - 3, r - 3);
      set(cr, {1, 0.95, 0.6});
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case 2:  // the magnifier's handle
      // Runs along the diagonal from about 0.78r to 1.3r from the centre, so it starts over the
      // disc and ends in the corner of the square beyond it.
      cairo_move_to(cr, cx + r * 0.55, cy + r * 0.55);
      cairo_line_to(cr, cx + r * 0.92, cy + r * 0.92);
      set(cr, {0.35, 0.2, 0.1});
      cairo_set_line_width(cr, 6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      break;
    case 3:
      star_path(cr, cx + r * 0.62, cy - r * 0.62, r * 0.28, r * 0.12, 5);
      set(cr, {1, 1, 0.7});
      cairo_fill(cr);
      break;
    case 4:
      star_path(cr, cx - r * 0.66, cy - r * 0.5, r * 0.18, r * 0.08, 5);
      set(cr, {1, 1, 0.85});
      cairo_fill(cr);
      break;
    default: {  // the word under the count
      TextStyle st = style(Font::bold, r * 0.44, {1, 1, 1}, 2, {0.5, 0.2, 0});
      text(cr, "HINT", cx, cy + r * 0.76, st);
    }
  }
}

// Paints either the dark base with its grey track or, for any other part, the coloured ring. Both
// rings use radius r - 7 and width 10, so the coloured one covers the track exactly; change them
// together.
void timer(Ctx& c) {
  cairo_t* cr = c.cr;
  double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2 - 2;
  if (c.look().get("part") == "base") {
    ellipse(cr, cx, cy, r, r);
    set(cr, {0.12, 0.1, 0.1}, 0.9);
    cairo_fill(cr);
    ellipse(cr, cx, cy, r - 7, r - 7);
    set(cr, {0.4, 0.4, 0.42});
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    return;
  }
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, c.h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.9, 0.3);
  cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.8, 0.1);
  ellipse(cr, cx, cy, r - 7, r - 7);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // The context holds its own reference to the source pattern, so this only gives up the one taken
  // at creation.
  cairo_pattern_destroy(p);
}

void glow(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#fff176");
  if (c.look().get("shape") == "box") {
    // Eight outlines step inwards by 2.5 while their alpha climbs from 0.08 to 0.36. Each is 4
    // wide, so neighbours overlap and blend into a soft edge that is strongest on the inside.
    for (int i = 0; i < 8; ++i) {
      double d = i * 2.5;
      rounded_rect(cr, d, d, c.w - 2 * d, c.h - 2 * d, 24 - d / 2);
      set(cr, col, 0.08 + 0.04 * i);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    }
    return;
  }
  double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2;
  // The gradient runs from 0.3r to r, so the stop at 0.55 peaks at 0.3r + 0.55 * 0.7r, about
  // 0.685r. The stars below sit at 0.68r, on the brightest part. Both end stops are clear, so the
  // middle and the corners stay empty.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.3, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.55, col.r, col.g, col.b, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    star_path(cr, cx + r * 0.68 * std::cos(a), cy + r * 0.68 * std::sin(a), r * 0.1, r * 0.04, 4);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
  }
}

void mark(Ctx& c) {
  cairo_t* cr = c.cr;
  bool tick = c.look().get("kind") == "tick";
  Rgb col = tick ? Rgb{0.18, 0.7, 0.25} : Rgb{0.85, 0.15, 0.15};
  // A disc in the upper part of the picture: over an evidence card it marks
  // the picture and leaves the card's name below it in view.
  double r = std::min(c.w, c.h) * 0.37, cx = c.w / 2, cy = 4 + r;
  ellipse(cr, cx, cy, r, r);
  set(cr, col, 0.92);
  cairo_fill_preserve(cr);
  set(cr, {1, 1, 1});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The white set for the rim is still the source, so the tick or cross needs only a new width,
  // which scales with the disc.
  cairo_set_line_width(cr, r * 0.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (tick) {
    cairo_move_to(cr, cx - 0.48 * r, cy + 0.04 * r);
    cairo_line_to(cr, cx - 0.13 * r, cy + 0.39 * r);
    cairo_line_to(cr, cx + 0.52 * r, cy - 0.35 * r);
  } else {
    cairo_move_to(cr, cx - 0.39 * r, cy - 0.39 * r);
    cairo_line_to(cr, cx + 0.39 * r, cy + 0.39 * r);
    cairo_move_to(cr, cx + 0.39 * r, cy - 0.39 * r);
    cairo_line_to(cr, cx - 0.39 * r, cy + 0.39 * r);
  }
  cairo_stroke(cr);
}

void plate(Ctx& c) {
  Rgb col = c.colour("colour", "#ffe082");
  gradient_box(c.cr, 3, 3, c.w - 6, c.h - 6, 14, lighter(col, 0.3), darker(col, 0.1), darker(col, 0.6), 4);
}

// A hanging board with a name on it.
void sign(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#2e7d32");
  // The hangers reach y = 30 and the board starts at 26, so the board has to be painted after them
  // to hide their lower ends.
  for (double x : {c.w * 0.25, c.w * 0.75}) {
    cairo_rectangle(cr, x - 3, 0, 6, 30);
    set(cr, {0.3, 0.3, 0.3});
    cairo_fill(cr);
  }
  gradient_box(cr, 6, 26, c.w - 12, c.h - 32, 16, {0.7, 0.5, 0.3}, {0.45, 0.3, 0.15}, {0.3, 0.18, 0.08}, 5);
  // The coloured face is inset by 16 from the board on all four sides, leaving an even wooden
  // frame.
  rounded_rect(cr, 22, 42, c.w - 44, c.h - 64, 10);
  set(cr, col);
  cairo_fill(cr);
  TextStyle st = style(Font::title, 20, {1, 0.95, 0.7}, 4, darker(col, 0.6), c.w - 70);
  std::string sub = c.look().get("sub");
  st.size = c.h * 0.24;
  // Without a second line the name sits at 0.58 of the height rather than 0.5, because the hangers
  // push the board's middle down to h / 2 + 10.
  text(cr, c.look().get("text"), c.w / 2, sub.empty() ? c.h * 0.58 : c.h * 0.5, st);
  if (!sub.empty()) {
    st.size = c.h * 0.11;
    st.font = Font::bold;
    st.outline = 2;
    text(cr, sub, c.w / 2, c.h * 0.76, st);
  }
}

void beam(Ctx& c) {
  Rgb col = c.colour("colour", "#fff9c4");
  // Both ends of the gradient have y = 0, so the colour changes only across the width: clear at
  // the sides, strongest in the middle, and even from top to bottom.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, col.r, col.g, col.b, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  cairo_rectangle(c.cr, 0, 0, c.w, c.h);
  cairo_set_source(c.cr, p);
  cairo_fill(c.cr);
  cairo_pattern_destroy(p);
}

}  // namespace

// The painters are local to this file, so this table is how they are reached by name; a new one
// needs an entry here. Assignment replaces any painter already stored under the same name.
void add_widget_painters(std::map<std::string, Painter>& t) {
  t["button"] = button;
  t["panel"] = panel;
  t["label"] = label;
  t["caption"] = caption;
  t["lock"] = lock;
  t["strip"] = strip;
  t["hint"] = hint;
  t["timer"] = timer;
  t["glow"] = glow;
  t["mark"] = mark;
  t["plate"] = plate;
  t["beam"] = beam;
  t["sign"] = sign;
}

}  // namespace assetgen
