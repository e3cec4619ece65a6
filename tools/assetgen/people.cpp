// People: suspects, the police, the detectives of the menus and the victims.
#include <cmath>
#include <cstring>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

void outline_fill(cairo_t* cr, Rgb c, double wdt = 2.5) { fill_outlined(cr, c, wdt, 0.55); }

// Works in the 100 x 200 units of draw_person, whose transform must still be active. A name that
// matches no branch, such as "none", draws nothing.
void hat(cairo_t* cr, const PersonLook& p) {
  Rgb dark{0.15, 0.15, 0.18};
  if (p.hat == "fedora") {
    Rgb c = mix(p.coat, dark, 0.5);
    ellipse(cr, 50, 22, 32, 6);
    outline_fill(cr, c);
    rounded_rect(cr, 32, 2, 36, 20, 6);
    outline_fill(cr, c);
    cairo_rectangle(cr, 32, 14, 36, 5);
    set(cr, darker(c, 0.5));
    cairo_fill(cr);
  } else if (p.hat == "cap" || p.hat == "police") {
    Rgb c = p.hat == "police" ? Rgb{0.1, 0.14, 0.4} : mix(p.coat, {1, 1, 1}, 0.2);
    // With y pointing down, this arc passes over the top, and closing it gives a dome with a flat
    // base.
    cairo_arc(cr, 50, 22, 21, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    outline_fill(cr, c);
    ellipse(cr, 64, 22, 16, 4);
    outline_fill(cr, darker(c, 0.3));
    if (p.hat == "police") {
      star_path(cr, 50, 12, 6, 3, 5);
      set(cr, {1, 0.85, 0.2});
      cairo_fill(cr);
    }
  } else if (p.hat == "beanie") {
    Rgb c = lighter(p.coat, 0.3);
    cairo_arc(cr, 50, 24, 21, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    outline_fill(cr, c);
    rounded_rect(cr, 28, 18, 44, 8, 3);
    outline_fill(cr, darker(c, 0.2));
    ellipse(cr, 50, 3, 5, 5);
    outline_fill(cr, c);
  } else if (p.hat == "sailor") {
    ellipse(cr, 50, 16, 22, 8);
    outline_fill(cr, {0.97, 0.97, 0.97});
    rounded_rect(cr, 30, 16, 40, 7, 3);
    outline_fill(cr, {0.1, 0.2, 0.5});
  }
}

}  // namespace

// Paints back to front, so the order matters: the coat covers the tops of the legs and the inner
// edges of the arms, the head covers the top of the neck, and hair, face and hat go over the head.
void draw_person(cairo_t* cr, double x, double y, double w, double h, const PersonLook& p) {
  // Natural size 100 x 200 units, bottom-aligned in the box.
  double s = std::min(w / 100.0, h / 200.0);
  cairo_save(cr);
  // A 200 x 300 box gives s = min(2, 1.5) = 1.5: a figure 150 wide with 25 spare on each side.
  // Line widths grow by the same factor.
  cairo_translate(cr, x + (w - 100 * s) / 2, y + h - 200 * s);
  cairo_scale(cr, s, s);
  Rgb trousers = darker(p.coat, 0.45);
  // legs and shoes
  cairo_rectangle(cr, 31, 140, 15, 54);
  cairo_rectangle(cr, 54, 140, 15, 54);
  outline_fill(cr, trousers);
  ellipse(cr, 37, 195, 12, 5);
  ellipse(cr, 63, 195, 12, 5);
  outline_fill(cr, {0.12, 0.1, 0.1});
  // arms
  rounded_rect(cr, 6, 70, 16, 66, 8);
  rounded_rect(cr, 78, 70, 16, 66, 8);
  outline_fill(cr, darker(p.coat, 0.15));
  ellipse(cr, 14, 138, 7, 7);
  ellipse(cr, 86, 138, 7, 7);
  outline_fill(cr, p.skin, 1.5);
  // coat
  cairo_move_to(cr, 20, 66);
  cairo_curve_to(cr, 30, 58, 70, 58, 80, 66);
  cairo_line_to(cr, 80, 152);
  cairo_line_to(cr, 20, 152);
  cairo_close_path(cr);
  outline_fill(cr, p.coat);
  cairo_move_to(cr, 40, 62);
  cairo_line_to(cr, 50, 96);
  cairo_line_to(cr, 60, 62);
  set(cr, lighter(p.coat, 0.6));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    ellipse(cr, 50, 106 + i * 14, 2.5, 2.5);
    set(cr, darker(p.coat, 0.6));
    cairo_fill(cr);
  }
  // neck and head
  cairo_rectangle(cr, 44, 52, 12, 12);
  outline_fill(cr, p.skin, 1.5);
  ellipse(cr, 50, 36, 19, 21);
  outline_fill(cr, p.skin, 2);
  // hair
  cairo_arc(cr, 50, 34, 20, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(cr);
  outline_fill(cr, p.hair, 1.5);
  // face
  ellipse(cr, 43, 37, 2.4, 2.8);
  ellipse(cr, 57, 37, 2.4, 2.8);
  set(cr, {0.1, 0.1, 0.1});
  cairo_fill(cr);
  // Runs through M_PI / 2, which is downward here, so the ends of the mouth turn up.
  cairo_arc(cr, 50, 44, 6, M_PI * 0.2, M_PI * 0.8);
  set(cr, {0.5, 0.15, 0.15});
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  if (p.extra == "glasses") {
    ellipse(cr, 43, 37, 6, 5);
    ellipse(cr, 57, 37, 6, 5);
    set(cr, {0.1, 0.1, 0.1});
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  } else if (p.extra == "moustache") {
    ellipse(cr, 45, 43, 6, 2.5);
    ellipse(cr, 55, 43, 6, 2.5);
    set(cr, p.hair);
    cairo_fill(cr);
  } else if (p.extra == "beard") {
    cairo_move_to(cr, 32, 38);
    cairo_curve_to(cr, 34, 62, 66, 62, 68, 38);
    cairo_curve_to(cr, 60, 50, 40, 50, 32, 38);
    set(cr, p.hair);
    cairo_fill(cr);
  } else if (p.extra == "pipe") {
    cairo_move_to(cr, 56, 46);
    cairo_line_to(cr, 70, 50);
    set(cr, {0.35, 0.2, 0.1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    rounded_rect(cr, 68, 42, 8, 12, 2);
    set(cr, {0.35, 0.2, 0.1});
    cairo_fill(cr);
  } else if (p.extra == "badge") {
    star_path(cr, 34, 92, 7, 3.2, 5);
    set(cr, {1, 0.85, 0.2});
    cairo_fill(cr);
  }
  hat(cr, p);
  cairo_restore(cr);
}

namespace {

// The text may take w - 12, which leaves 6 on each side, and a longer label shrinks inside text().
// With h = 44 the size starts at 27.28.
void name_plate(cairo_t* cr, const std::string& label, double cx, double cy, double w, double h) {
  rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, h / 3);
  set(cr, {0.1, 0.1, 0.12}, 0.85);
  cairo_fill_preserve(cr);
  set(cr, {1, 0.85, 0.3});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  TextStyle st = style(Font::title, h * 0.62, {1, 0.95, 0.8}, 0, {0, 0, 0}, w - 12);
  text(cr, label, cx, cy, st);
}

// Turns the picture to shades of grey (the unfilled loading portrait).
void to_grey(cairo_t* cr) {
  cairo_surface_t* s = cairo_get_target(cr);
  // Pending drawing must reach memory before the bytes are touched, and mark_dirty afterwards
  // tells cairo that they changed. The target has to be an image surface with four bytes per
  // pixel.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      unsigned char* px = data + yy * stride + xx * 4;  // premultiplied BGRA
      // The weights add up to 256, so the shift by 8 keeps full white at 255.
      int lum = (px[0] * 29 + px[1] * 150 + px[2] * 77) >> 8;
      int a = px[3];
      // Lowers the contrast: opaque white becomes 191 + 31 = 222 and opaque black 31. A
      // premultiplied channel may not exceed alpha, hence the cap.
      int g = std::min(a, lum * 3 / 4 + a / 8);
      px[0] = px[1] = px[2] = static_cast<unsigned char>(g);
    }
  }
  cairo_surface_mark_dirty(s);
}

void person(Ctx& c) {
  PersonLook p = person_from(c.look());
  std::string label = c.look().get("label");
  // A height of 300 gives a plate of 39, and from about 339 up it stays at 44. Without a label it
  // is 0 and the person gets that room.
  double plate = label.empty() ? 0 : std::min(44.0, c.h * 0.13);
  draw_person(c.cr, 6, 4, c.w - 12, c.h - 8 - plate, p);
  if (!label.empty()) name_plate(c.cr, label, c.w / 2, c.h - plate / 2 - 2, std::min(c.w - 8, 230.0), plate);
}

void portrait(Ctx& c) {
  cairo_t* cr = c.cr;
  // An oval frame with the detective's head and shoulders, in the upper part
  // of the picture only: the counter plate stands below it on the loading
  // screen, and the frame (drawn over the plate as the bar fills, and
  // shrinking about its own spot at the end) must never reach the plate.
  const double frame = 10, rx = c.w / 2 - 6, ry = c.look().number("oval", c.h) / 2 - 6 - frame / 2;
  // The stroke reaches frame / 2 beyond ry. An oval of 212 gives ry = 95 and cy = 104, so the
  // frame spans 4 to 204.
  const double cy = 4 + frame / 2 + ry;
  ellipse(cr, c.w / 2, cy, rx, ry);
  set(cr, {0.45, 0.3, 0.15});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // Takes the oval as the clip and clears the path; the backdrop and the figure, much taller than
  // the oval, are cut to it until the restore.
  cairo_clip(cr);
  cairo_rectangle(cr, 0, cy - ry, c.w, 2 * ry);
  fill_vertical(cr, cy - ry, cy + ry, {0.55, 0.75, 0.95}, {0.95, 0.85, 0.6});
  PersonLook p;
  p.coat = {0.55, 0.4, 0.25};
  p.hat = "fedora";
  p.extra = "pipe";
  const double s = ry / 50;  // the person's scale: head and shoulders fill the oval
  // The figure starts 0.16 * ry below the top of the oval; the remaining 1.84 * ry shows the upper
  // 92 of its 200 units.
  draw_person(cr, c.w / 2 - 50 * s, cy - ry + ry * 0.16, 100 * s, 200 * s, p);
  cairo_restore(cr);
  // Drawn after the restore, since the clip would cut away the outer half of the frame.
  ellipse(cr, c.w / 2, cy, rx, ry);
  set(cr, {0.85, 0.65, 0.2});
  cairo_set_line_width(cr, frame);
  cairo_stroke(cr);
  // Changes every pixel of the surface, so it has to come last.
  if (c.look().get("tone") == "grey") to_grey(cr);
}

void heroes(Ctx& c) {
  // Two detectives flanking the menu; the middle stays clear for the buttons.
  PersonLook a;
  a.coat = {0.55, 0.4, 0.25};
  a.hat = "fedora";
  a.extra = "pipe";
  draw_person(c.cr, 10, 10, 250, c.h - 14, a);
  draw_icon(c.cr, "magnifier", 190, c.h * 0.42, 90, 90, {0.85, 0.65, 0.2});
  PersonLook b;
  b.coat = {0.2, 0.35, 0.55};
  b.hair = {0.85, 0.55, 0.2};
  b.extra = "glasses";
  draw_person(c.cr, c.w - 260, 10, 250, c.h - 14, b);
  draw_icon(c.cr, "book", c.w - 290, c.h * 0.5, 80, 80, {0.75, 0.2, 0.2});
}

void victim(Ctx& c) {
  PersonLook p;
  p.coat = c.colour("shirt", "#ef9a9a");
  p.skin = {0.85, 0.8, 0.78};
  p.hair = {0.3, 0.2, 0.1};
  cairo_t* cr = c.cr;
  bool half = c.look().get("part") == "half";
  if (half) {
    // only the head and shoulders show above the water line
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, c.w, c.h * 0.55);
    cairo_clip(cr);
  }
  draw_person(cr, 0, 0, c.w, c.h, p);
  // closed eyes
  double s = std::min(c.w / 100.0, c.h / 200.0);
  double ox = (c.w - 100 * s) / 2, oy = c.h - 200 * s;
  for (double ex : {43.0, 57.0}) {
    cairo_move_to(cr, ox + (ex - 4) * s, oy + 37 * s);
    cairo_line_to(cr, ox + (ex + 4) * s, oy + 37 * s);
  }
  set(cr, {0.2, 0.1, 0.1});
  cairo_set_line_width(cr, 2.5 * s);
  cairo_stroke(cr);
  if (half) cairo_restore(cr);
}

void jailed(Ctx& c) {
  cairo_t* cr = c.cr;
  PersonLook p = person_from(c.look());
  // two grey cell mates behind the culprit
  PersonLook g;
  g.coat = {0.45, 0.45, 0.5};
  g.skin = {0.75, 0.72, 0.7};
  g.hair = {0.3, 0.3, 0.3};
  // The mates go first so that the culprit overlaps them. All three boxes end at c.h - 60, which
  // lines up the feet just above the plate.
  draw_person(cr, 40, 70, 200, c.h - 130, g);
  draw_person(cr, c.w - 240, 70, 200, c.h - 130, g);
  draw_person(cr, c.w / 2 - 150, 10, 300, c.h - 70, p);
  const PlateBox b = arrest_plate(c.w, c.h);
  name_plate(cr, "ARRESTED: " + c.look().get("label"), b.x0 + b.w / 2, b.y0 + b.h / 2, b.w, b.h);
}

}  // namespace

// Centred, ending 5 above the bottom: a 600 x 400 picture gives x0 = 115 and y0 = 345. The boxes
// in jailed leave room for these numbers, so change both together.
PlateBox arrest_plate(double w, double h) { return {w / 2 - 185, h - 55, 370, 50}; }

// Note that victim goes under the key "body". An entry already stored under one of these keys is
// replaced.
void add_people_painters(std::map<std::string, Painter>& t) {
  t["person"] = person;
  t["portrait"] = portrait;
  t["heroes"] = heroes;
  t["body"] = victim;
  t["jailed"] = jailed;
}

}  // namespace assetgen
