// The icon library: every hidden object, evidence item and decor piece is
// one of these shapes, drawn in icon units (its natural size below) and
// scaled uniformly into the box it is given.
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// One entry of the library: a painter and the area it draws in, from (0, 0) at the top left to (w,
// h). The painter knows nothing of the final box; draw_icon scales its coordinates and line widths
// together. No clip is set, so a shape that goes past w or h spills out of its area.
struct Icon {
  double w, h;  // natural size in icon units
  void (*draw)(cairo_t*, Rgb);
};

// The painters' usual step: fill and outline the path built so far. They start the next shape
// straight afterwards without clearing the path, so they depend on fill_outlined leaving it empty.
// The `line` parameter is an outline width in icon units and hides the function of that name
// below.
void fs(cairo_t* cr, Rgb fill, double line = 3.5) { fill_outlined(cr, fill, line); }

// Strokes one segment with rounded ends, which reach half of `wdt` past both points. Whatever is
// still in the path would be stroked along with it. The width, colour and round cap stay set
// afterwards, and later direct strokes in the same icon inherit them.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double wdt) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  set(cr, c);
  cairo_set_line_width(cr, wdt);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A white highlight at 45% opacity. It has to come after the surface it lies on, or that surface
// would cover it.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipse(cr, cx, cy, rx, ry);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

void key(cairo_t* cr, Rgb c) {
  ellipse(cr, 28, 50, 20, 20);
  ellipse(cr, 28, 50, 8, 8);
  // With both ellipses in one path, the even-odd rule turns the inner one into a real hole through
  // which the background shows. The winding rule is put back at once, because shapes that overlap
  // within one path would otherwise get holes too.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fs(cr, c);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_rectangle(cr, 46, 44, 48, 12);
  fs(cr, c);
  // The two teeth start at y 56, the lower edge of the shaft (44 + 12).
  cairo_rectangle(cr, 74, 56, 8, 14);
  cairo_rectangle(cr, 86, 56, 8, 10);
  fs(cr, c);
}

void cup(cairo_t* cr, Rgb c) {
  // The handle is drawn before the body, which hides its left side: the handle begins at x 60,
  // while the body's edge at that height is near x 69.
  ellipse(cr, 76, 50, 16, 18);
  ellipse(cr, 76, 50, 8, 10);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fs(cr, c);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_move_to(cr, 14, 22);
  cairo_line_to(cr, 72, 22);
  cairo_line_to(cr, 66, 82);
  cairo_curve_to(cr, 60, 92, 26, 92, 20, 82);
  cairo_close_path(cr);
  fs(cr, c);
  // The drink's surface spans x 14 to 72 (43 plus or minus 29), exactly the rim of the body. Move
  // one and the other must follow.
  ellipse(cr, 43, 22, 29, 6);
  fs(cr, darker(c, 0.35));
  line(cr, 34, 16, 30, 4, {0.8, 0.8, 0.8}, 3);
  line(cr, 50, 16, 54, 4, {0.8, 0.8, 0.8}, 3);
}

void book(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 16, 10, 68, 80, 6);
  fs(cr, c);
  cairo_rectangle(cr, 16, 10, 12, 80);
  fs(cr, darker(c, 0.3));
  cairo_rectangle(cr, 38, 26, 36, 14);
  fs(cr, {1, 0.97, 0.85}, 2);
  // The page edges start at x 28, where the spine band ends, and stop at x 84, the cover's right
  // side.
  cairo_rectangle(cr, 28, 80, 56, 6);
  set(cr, {1, 1, 0.95});
  cairo_fill(cr);
}

void clock(cairo_t* cr, Rgb c) {
  ellipse(cr, 50, 54, 40, 40);
  fs(cr, c);
  ellipse(cr, 50, 54, 31, 31);
  fs(cr, {1, 1, 0.96}, 2);
  for (int i = 0; i < 12; ++i) {
    // Ticks stand 30 degrees apart and run from radius 26 to 29, just inside the face's radius of
    // 31.
    double a = i * M_PI / 6;
    line(cr, 50 + 26 * std::cos(a), 54 + 26 * std::sin(a), 50 + 29 * std::cos(a), 54 + 29 * std::sin(a),
         {0.2, 0.2, 0.2}, 2);
  }
  // Y grows downwards, so the smaller end value 32 makes this hand point straight up.
  line(cr, 50, 54, 50, 32, {0.1, 0.1, 0.1}, 4);
  line(cr, 50, 54, 66, 60, {0.1, 0.1, 0.1}, 4);
  ellipse(cr, 22, 14, 10, 8);
  ellipse(cr, 78, 14, 10, 8);
  fs(cr, c);
}

void phone(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 26, 4, 48, 92, 9);
  fs(cr, c);
  // The screen is inset 5 units from both sides of the case: 31 to 69 within 26 to 74.
  rounded_rect(cr, 31, 14, 38, 64, 3);
  fs(cr, {0.55, 0.8, 0.95}, 2);
  ellipse(cr, 50, 86, 4, 4);
  set(cr, {0.9, 0.9, 0.9});
  cairo_fill(cr);
}

void camera(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 6, 26, 88, 60, 8);
  fs(cr, c);
  cairo_rectangle(cr, 30, 16, 26, 12);
  fs(cr, darker(c, 0.3));
  // The lens is built from the outside in, radius 22 and then 12, with the highlight last, since
  // later shapes cover earlier ones.
  ellipse(cr, 50, 56, 22, 22);
  fs(cr, {0.2, 0.2, 0.25});
  ellipse(cr, 50, 56, 12, 12);
  fs(cr, {0.4, 0.6, 0.9}, 2);
  shine(cr, 45, 51, 4, 3);
  cairo_rectangle(cr, 74, 32, 12, 8);
  set(cr, {1, 0.95, 0.6});
  cairo_fill(cr);
}

void coin(cairo_t* cr, Rgb c) {
  ellipse(cr, 50, 50, 42, 42);
  fs(cr, c);
  ellipse(cr, 50, 50, 32, 32);
  fs(cr, lighter(c, 0.25), 2);
  TextStyle st = style(Font::bold, 40, darker(c, 0.45));
  st.symbol = true;
  text(cr, "$", 50, 51, st);
}

void ring(cairo_t* cr, Rgb c) {
  ellipse(cr, 50, 62, 34, 30);
  ellipse(cr, 50, 62, 26, 22);
  // The band is the area between the two ellipses, 8 units thick, and the finger hole stays
  // transparent. The stone comes later so that it covers the top of the band, which reaches up to
  // y 32 while the stone goes down to y 38.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fs(cr, c);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_move_to(cr, 50, 8);
  cairo_line_to(cr, 66, 22);
  cairo_line_to(cr, 50, 38);
  cairo_line_to(cr, 34, 22);
  cairo_close_path(cr);
  fs(cr, {0.75, 0.95, 1});
}

void bell(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 50, 10);
  cairo_curve_to(cr, 20, 10, 24, 60, 10, 76);
  cairo_line_to(cr, 90, 76);
  cairo_curve_to(cr, 76, 60, 80, 10, 50, 10);
  cairo_close_path(cr);
  fs(cr, c);
  // The clapper's top, at y 75, laps one unit over the rim at y 76, so no gap shows between them.
  ellipse(cr, 50, 84, 9, 9);
  fs(cr, darker(c, 0.3));
  shine(cr, 38, 34, 5, 12);
}

void apple(cairo_t* cr, Rgb c) {
  // The outline starts and ends at the dip (50, 28), which is also where the stem is attached.
  cairo_move_to(cr, 50, 28);
  cairo_curve_to(cr, 20, 10, 4, 40, 14, 66);
  cairo_curve_to(cr, 22, 90, 40, 96, 50, 88);
  cairo_curve_to(cr, 60, 96, 78, 90, 86, 66);
  cairo_curve_to(cr, 96, 40, 80, 10, 50, 28);
  cairo_close_path(cr);
  fs(cr, c);
  line(cr, 50, 28, 54, 8, {0.4, 0.25, 0.1}, 4);
  ellipse(cr, 66, 14, 12, 6);
  fs(cr, {0.3, 0.7, 0.2}, 2);
  shine(cr, 32, 44, 6, 10);
}

void heart(cairo_t* cr, Rgb c) {
  // Starts at the lower tip and goes up the left side and down the right. The halves mirror each
  // other about x 50 (24 against 76, 38 against 62), so a change to one side needs its mirror
  // image. card_icon draws this shape as well.
  cairo_move_to(cr, 50, 90);
  cairo_curve_to(cr, 10, 60, 0, 30, 24, 16);
  cairo_curve_to(cr, 38, 8, 48, 18, 50, 28);
  cairo_curve_to(cr, 52, 18, 62, 8, 76, 16);
  cairo_curve_to(cr, 100, 30, 90, 60, 50, 90);
  cairo_close_path(cr);
  fs(cr, c);
  shine(cr, 28, 34, 7, 9);
}

void star(cairo_t* cr, Rgb c) {
  star_path(cr, 50, 54, 46, 20, 5);
  fs(cr, c);
  shine(cr, 44, 40, 5, 7);
}

void dice(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 10, 10, 80, 80, 14);
  fs(cr, c);
  const double pips[6][2] = {{30, 30}, {70, 30}, {50, 50}, {30, 70}, {70, 70}, {30, 50}};
  for (int i = 0; i < 5; ++i) {
    ellipse(cr, pips[i][0], pips[i][1], 7, 7);
    set(cr, {1, 1, 1});
    cairo_fill(cr);
  }
}

void card_icon(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 18, 6, 64, 88, 8);
  fs(cr, {1, 1, 1}, 3);
  cairo_save(cr);
  // Moving before scaling puts the heart's 100-unit square at x 30 to 70 and y 32 to 72 of the
  // card. The state is restored before the letter is written, so the letter keeps its full size.
  cairo_translate(cr, 30, 32);
  cairo_scale(cr, 0.4, 0.4);
  heart(cr, c);
  cairo_restore(cr);
  TextStyle st = style(Font::bold, 18, c);
  st.symbol = true;
  text(cr, "A", 30, 20, st);
}

void envelope(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 6, 20, 88, 62, 4);
  fs(cr, lighter(c, 0.55));
  // The flap is an open V, stroked and not filled. Its point at (50, 56) is covered by the seal,
  // drawn last.
  cairo_move_to(cr, 6, 22);
  cairo_line_to(cr, 50, 56);
  cairo_line_to(cr, 94, 22);
  set(cr, darker(c, 0.3));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  ellipse(cr, 50, 56, 8, 8);
  fs(cr, c);
}

void padlock(cairo_t* cr, Rgb c) {
  // Angles grow clockwise because y points down, so pi to 2 pi is the upper half of the circle.
  cairo_arc(cr, 50, 40, 22, M_PI, 2 * M_PI);
  set(cr, {0.6, 0.6, 0.65});
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  // The shackle's legs reuse the colour and width set above. They run to y 48, two units below the
  // top of the body, which is drawn after them and hides their ends.
  cairo_move_to(cr, 28, 40);
  cairo_line_to(cr, 28, 48);
  cairo_move_to(cr, 72, 40);
  cairo_line_to(cr, 72, 48);
  cairo_stroke(cr);
  rounded_rect(cr, 16, 46, 68, 48, 8);
  fs(cr, c);
  ellipse(cr, 50, 64, 6, 6);
  cairo_rectangle(cr, 47, 64, 6, 14);
  set(cr, darker(c, 0.6));
  cairo_fill(cr);
}

void bulb(cairo_t* cr, Rgb c) {
  ellipse(cr, 50, 40, 32, 32);
  fs(cr, c);
  // The base starts at y 66, above the bottom of the glass at y 72, and covers the curve there.
  cairo_rectangle(cr, 36, 66, 28, 22);
  fs(cr, {0.7, 0.7, 0.72});
  line(cr, 38, 74, 62, 74, {0.45, 0.45, 0.5}, 3);
  line(cr, 38, 81, 62, 81, {0.45, 0.45, 0.5}, 3);
  shine(cr, 40, 30, 7, 10);
}

void watch(cairo_t* cr, Rgb c) {
  // The strap runs the full height, and the dial then covers its middle, leaving it visible above
  // y 20 and below y 80.
  cairo_rectangle(cr, 36, 2, 28, 96);
  fs(cr, darker(c, 0.25));
  ellipse(cr, 50, 50, 30, 30);
  fs(cr, c);
  ellipse(cr, 50, 50, 22, 22);
  fs(cr, {1, 1, 0.95}, 2);
  line(cr, 50, 50, 50, 34, {0.1, 0.1, 0.1}, 3);
  line(cr, 50, 50, 62, 54, {0.1, 0.1, 0.1}, 3);
}

void ball(cairo_t* cr, Rgb c) {
  ellipse(cr, 50, 50, 42, 42);
  fs(cr, c);
  cairo_save(cr);
  ellipse(cr, 50, 50, 42, 42);
  // The stripe's ellipse is 46 wide each way, more than the ball's 42, so it is clipped to the
  // ball. The circle is built a second time because the first was used up by the fill. A clip can
  // be undone here just by the restore, which is why the save comes first.
  cairo_clip(cr);
  ellipse(cr, 50, 50, 46, 14);
  set(cr, {1, 1, 1});
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_restore(cr);
  shine(cr, 36, 32, 8, 6);
}

void trophy(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 22, 10);
  cairo_line_to(cr, 78, 10);
  cairo_curve_to(cr, 78, 50, 62, 60, 50, 60);
  cairo_curve_to(cr, 38, 60, 22, 50, 22, 10);
  cairo_close_path(cr);
  fs(cr, c);
  // The handles are stroked but not filled, so the background shows through the loops.
  ellipse(cr, 16, 26, 10, 12);
  ellipse(cr, 84, 26, 10, 12);
  set(cr, darker(c, 0.4));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_rectangle(cr, 44, 60, 12, 18);
  fs(cr, c);
  rounded_rect(cr, 28, 78, 44, 14, 3);
  fs(cr, darker(c, 0.3));
}

void flower(cairo_t* cr, Rgb c) {
  line(cr, 50, 52, 50, 96, {0.25, 0.6, 0.2}, 6);
  ellipse(cr, 66, 80, 12, 6);
  fs(cr, {0.3, 0.7, 0.25}, 2);
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3;
    // Six petals, 60 degrees apart, each filled on its own so that it overlaps the one before with
    // its own outline. The yellow centre follows and hides their inner ends.
    ellipse(cr, 50 + 20 * std::cos(a), 38 + 20 * std::sin(a), 14, 14);
    fs(cr, c, 2.5);
  }
  ellipse(cr, 50, 38, 12, 12);
  fs(cr, {1, 0.85, 0.2});
}

void hat(cairo_t* cr, Rgb c) {
  // The whole brim goes first. The crown then ends at y 72, the brim's middle, which leaves the
  // front half of the brim visible below it.
  ellipse(cr, 50, 72, 46, 14);
  fs(cr, c);
  cairo_move_to(cr, 24, 72);
  cairo_curve_to(cr, 22, 40, 26, 18, 50, 18);
  cairo_curve_to(cr, 74, 18, 78, 40, 76, 72);
  cairo_close_path(cr);
  fs(cr, c);
  cairo_rectangle(cr, 25, 58, 50, 10);
  set(cr, darker(c, 0.5));
  cairo_fill(cr);
}

void magnifier(cairo_t* cr, Rgb c) {
  // The handle starts about 28 units from the lens centre, inside the frame's radius of 32, and
  // must be drawn first so that the frame hides its inner end.
  line(cr, 60, 60, 90, 90, darker(c, 0.3), 14);
  ellipse(cr, 40, 40, 32, 32);
  fs(cr, c);
  ellipse(cr, 40, 40, 23, 23);
  fs(cr, {0.75, 0.9, 1}, 2);
  shine(cr, 32, 32, 6, 5);
}

void gem(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 24, 20);
  cairo_line_to(cr, 76, 20);
  cairo_line_to(cr, 94, 40);
  cairo_line_to(cr, 50, 92);
  cairo_line_to(cr, 6, 40);
  cairo_close_path(cr);
  fs(cr, c);
  line(cr, 6, 40, 94, 40, darker(c, 0.4), 2);
  // The two facet lines start on the horizontal edge at y 40 and meet at the lowest corner, (50,
  // 92). If the outline moves, these points must move with it.
  line(cr, 36, 40, 50, 92, darker(c, 0.4), 2);
  line(cr, 64, 40, 50, 92, darker(c, 0.4), 2);
  shine(cr, 36, 30, 8, 4);
}

void mask(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 4, 40);
  cairo_curve_to(cr, 20, 20, 80, 20, 96, 40);
  cairo_curve_to(cr, 96, 72, 70, 80, 58, 66);
  cairo_curve_to(cr, 54, 60, 46, 60, 42, 66);
  cairo_curve_to(cr, 30, 80, 4, 72, 4, 40);
  cairo_close_path(cr);
  fs(cr, c);
  // The eyes are painted white, not cut out, so the background does not show through them.
  ellipse(cr, 30, 48, 12, 8);
  ellipse(cr, 70, 48, 12, 8);
  set(cr, {1, 1, 1});
  cairo_fill(cr);
}

void glove(cairo_t* cr, Rgb c) {
  // One closed outline: up the left side from the wrist, round the thumb and then four fingertips,
  // and down the right side. Every segment begins where the last one ended, so moving a point
  // reshapes both of its neighbours.
  cairo_move_to(cr, 30, 96);
  cairo_line_to(cr, 26, 50);
  cairo_line_to(cr, 10, 36);
  cairo_curve_to(cr, 8, 28, 16, 26, 22, 32);
  cairo_line_to(cr, 28, 38);
  cairo_line_to(cr, 28, 14);
  cairo_curve_to(cr, 28, 6, 38, 6, 38, 14);
  cairo_line_to(cr, 40, 8);
  cairo_curve_to(cr, 40, 0, 52, 0, 52, 8);
  cairo_line_to(cr, 54, 12);
  cairo_curve_to(cr, 54, 4, 66, 4, 66, 12);
  cairo_line_to(cr, 68, 20);
  cairo_curve_to(cr, 68, 12, 80, 12, 80, 20);
  cairo_line_to(cr, 78, 60);
  cairo_line_to(cr, 72, 96);
  cairo_close_path(cr);
  fs(cr, c);
  cairo_rectangle(cr, 28, 84, 46, 12);
  fs(cr, darker(c, 0.3));
}

void badge(cairo_t* cr, Rgb c) {
  star_path(cr, 50, 50, 46, 34, 8);
  fs(cr, c);
  ellipse(cr, 50, 50, 24, 24);
  fs(cr, lighter(c, 0.4), 2);
  star_path(cr, 50, 50, 16, 7, 5);
  set(cr, darker(c, 0.3));
  cairo_fill(cr);
}

void wallet(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 6, 18, 88, 66, 10);
  fs(cr, c);
  // The flap ends at x 94, flush with the wallet's right side (6 + 88).
  rounded_rect(cr, 56, 36, 38, 30, 8);
  fs(cr, darker(c, 0.25));
  ellipse(cr, 70, 51, 5, 5);
  set(cr, {1, 0.85, 0.3});
  cairo_fill(cr);
}

void bottle(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 22, 2);
  cairo_line_to(cr, 38, 2);
  cairo_line_to(cr, 38, 26);
  cairo_curve_to(cr, 56, 34, 56, 40, 56, 50);
  cairo_line_to(cr, 56, 92);
  cairo_curve_to(cr, 56, 98, 4, 98, 4, 92);
  cairo_line_to(cr, 4, 50);
  cairo_curve_to(cr, 4, 40, 4, 34, 22, 26);
  cairo_close_path(cr);
  fs(cr, c);
  cairo_rectangle(cr, 8, 56, 44, 22);
  fs(cr, {1, 0.97, 0.88}, 2);
  // The cap comes after the bottle because it covers the neck's top. It is 20 units wide against
  // the neck's 16, so it overhangs by two on each side.
  cairo_rectangle(cr, 20, 0, 20, 8);
  fs(cr, darker(c, 0.4));
  shine(cr, 14, 64, 3, 14);
}

void candle(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 30, 4);
  cairo_curve_to(cr, 16, 20, 30, 30, 30, 30);
  cairo_curve_to(cr, 44, 30, 42, 18, 30, 4);
  cairo_close_path(cr);
  fs(cr, {1, 0.7, 0.1}, 2);
  // The wick fills the gap between the flame's base at y 30 and the top of the wax at y 36.
  line(cr, 30, 30, 30, 36, {0.2, 0.2, 0.2}, 2);
  rounded_rect(cr, 14, 36, 32, 56, 4);
  fs(cr, c);
  ellipse(cr, 30, 94, 26, 5);
  fs(cr, {0.75, 0.75, 0.78});
}

void umbrella(cairo_t* cr, Rgb c) {
  line(cr, 30, 30, 30, 86, {0.3, 0.25, 0.2}, 5);
  // The handle's curve is the lower half of a circle. It begins at (30, 86), where the shaft ends,
  // and finishes at (14, 86).
  cairo_arc(cr, 22, 86, 8, 0, M_PI);
  set(cr, {0.3, 0.25, 0.2});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The canopy is drawn over the shaft's upper end. Its lower edge returns from right to left in
  // three scallops, meeting at x 39 and 21.
  cairo_move_to(cr, 2, 40);
  cairo_curve_to(cr, 2, 14, 58, 14, 58, 40);
  cairo_curve_to(cr, 50, 34, 44, 34, 39, 40);
  cairo_curve_to(cr, 34, 34, 26, 34, 21, 40);
  cairo_curve_to(cr, 16, 34, 8, 34, 2, 40);
  cairo_close_path(cr);
  fs(cr, c);
  line(cr, 30, 14, 30, 8, {0.3, 0.25, 0.2}, 4);
}

void pen(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 12, 6, 16, 70, 6);
  fs(cr, c);
  cairo_move_to(cr, 12, 76);
  cairo_line_to(cr, 28, 76);
  cairo_line_to(cr, 20, 96);
  cairo_close_path(cr);
  fs(cr, {0.95, 0.85, 0.6});
  line(cr, 28, 12, 32, 40, {0.75, 0.75, 0.75}, 3);
}

void perfume(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 6, 40, 58, 56, 14);
  fs(cr, c);
  cairo_rectangle(cr, 26, 26, 18, 14);
  fs(cr, {0.8, 0.8, 0.82});
  ellipse(cr, 35, 16, 12, 10);
  fs(cr, darker(c, 0.3));
  shine(cr, 20, 58, 5, 10);
}

void vase(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 18, 4);
  cairo_line_to(cr, 46, 4);
  cairo_curve_to(cr, 40, 20, 64, 40, 60, 66);
  cairo_curve_to(cr, 58, 90, 48, 96, 32, 96);
  cairo_curve_to(cr, 16, 96, 6, 90, 4, 66);
  cairo_curve_to(cr, 0, 40, 24, 20, 18, 4);
  cairo_close_path(cr);
  fs(cr, c);
  line(cr, 8, 60, 56, 60, lighter(c, 0.5), 5);
}

void torch(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 4, 4);
  cairo_line_to(cr, 56, 4);
  cairo_line_to(cr, 44, 34);
  cairo_line_to(cr, 16, 34);
  cairo_close_path(cr);
  fs(cr, c);
  // The handle begins at y 32, two units inside the head, so that the pieces join without a gap.
  rounded_rect(cr, 16, 32, 28, 64, 6);
  fs(cr, darker(c, 0.2));
  ellipse(cr, 30, 6, 22, 4);
  set(cr, {1, 1, 0.7});
  cairo_fill(cr);
  rounded_rect(cr, 24, 50, 12, 10, 2);
  set(cr, {0.9, 0.2, 0.2});
  cairo_fill(cr);
}

void tie(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 18, 4);
  cairo_line_to(cr, 42, 4);
  cairo_line_to(cr, 36, 20);
  cairo_line_to(cr, 24, 20);
  cairo_close_path(cr);
  fs(cr, darker(c, 0.2));
  // The blade starts with the knot's lower edge, x 24 to 36 at y 20; the two shapes have to keep
  // those points in common.
  cairo_move_to(cr, 24, 20);
  cairo_line_to(cr, 36, 20);
  cairo_line_to(cr, 50, 80);
  cairo_line_to(cr, 30, 98);
  cairo_line_to(cr, 10, 80);
  cairo_close_path(cr);
  fs(cr, c);
  line(cr, 20, 50, 42, 40, lighter(c, 0.5), 4);
  line(cr, 18, 70, 46, 60, lighter(c, 0.5), 4);
}

void battery(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 8, 14, 44, 82, 6);
  fs(cr, c);
  cairo_rectangle(cr, 20, 4, 20, 10);
  fs(cr, {0.7, 0.7, 0.72});
  cairo_rectangle(cr, 8, 60, 44, 36);
  set(cr, darker(c, 0.35));
  cairo_fill(cr);
  TextStyle st = style(Font::bold, 26, {1, 1, 1});
  st.symbol = true;
  text(cr, "+", 30, 36, st);
}

void microphone(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 14, 4, 32, 52, 16);
  fs(cr, c);
  // The lower half of a circle of radius 24 about (30, 42). Its lowest point is y 66, where the
  // stand begins.
  cairo_arc(cr, 30, 42, 24, 0, M_PI);
  set(cr, {0.4, 0.4, 0.45});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  line(cr, 30, 66, 30, 90, {0.4, 0.4, 0.45}, 5);
  line(cr, 16, 92, 44, 92, {0.4, 0.4, 0.45}, 6);
}

void shoe(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 6, 14);
  cairo_line_to(cr, 40, 14);
  cairo_curve_to(cr, 46, 30, 70, 32, 92, 40);
  cairo_curve_to(cr, 98, 44, 98, 54, 94, 56);
  cairo_line_to(cr, 6, 56);
  cairo_close_path(cr);
  fs(cr, c);
  // The sole covers the upper's bottom edge at y 56 and reaches two units below it.
  cairo_rectangle(cr, 6, 50, 90, 8);
  fs(cr, darker(c, 0.5));
  line(cr, 44, 26, 52, 22, {1, 1, 1}, 2.5);
  line(cr, 50, 30, 58, 26, {1, 1, 1}, 2.5);
}

void glasses(cairo_t* cr, Rgb c) {
  ellipse(cr, 26, 32, 20, 16);
  ellipse(cr, 74, 32, 20, 16);
  fs(cr, {0.7, 0.85, 0.95});
  // The fill used up the first pair of ellipses, so they are built again for the rims, whose
  // 6-unit stroke covers the thinner outline. The bridge below keeps the same colour and width.
  ellipse(cr, 26, 32, 20, 16);
  ellipse(cr, 74, 32, 20, 16);
  set(cr, c);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, 44, 28);
  cairo_curve_to(cr, 48, 22, 52, 22, 56, 28);
  cairo_stroke(cr);
  line(cr, 6, 28, 1, 18, c, 4);
  line(cr, 94, 28, 99, 18, c, 4);
}

// Strokes the current path `width` wide in `c`, edged `edge` wide in a darker
// shade of it; returns the path, still to be destroyed, for more over it.
cairo_path_t* edged_stroke(cairo_t* cr, Rgb c, double width, double edge) {
  // Stroking clears the path, so a copy is taken first and appended again for the second pass. The
  // wider dark stroke lies underneath and shows by half of `edge` on each side: width 8 with edge
  // 5 gives a 13-unit stroke under an 8-unit one, leaving 2.5 per side.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, darker(c, 0.45));
  cairo_set_line_width(cr, width + edge);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  return path;
}

// A fishing hook: the eye at the top, the shank, the bend and the barbed point.
void hook(cairo_t* cr, Rgb c) {
  // the barb, pointing back down from the point
  cairo_move_to(cr, 12, 30);
  cairo_line_to(cr, 25, 50);
  cairo_line_to(cr, 12, 47);
  cairo_close_path(cr);
  fs(cr, c, 3);
  cairo_move_to(cr, 50, 24);
  cairo_line_to(cr, 50, 62);
  // The arc starts at (50, 62), where the shank ends, and stops at (12, 62), from where the line
  // climbs to the point. With other values cairo would join the pieces by an extra straight
  // segment.
  cairo_arc(cr, 31, 62, 19, 0, M_PI);
  cairo_line_to(cr, 12, 40);
  // Nothing more is drawn along this path, so the returned copy is freed at once.
  cairo_path_destroy(edged_stroke(cr, c, 8, 5));
  line(cr, 53, 28, 53, 60, lighter(c, 0.5), 2);
  ellipse(cr, 50, 13, 10, 10);  // the eye, with the line tied through it
  cairo_path_destroy(edged_stroke(cr, c, 5, 5));
  line(cr, 50, 3, 68, 0, {0.3, 0.3, 0.3}, 1.5);
}

// The red baseball cap of case 5, marked H.M., as its picture puzzle
// assembles it: the crown with its button, the peak to the right. It keeps
// its own colours whatever it is drawn in.
void cap(cairo_t* cr, Rgb) {
  Rgb red = hex("#e53935"), deep = hex("#b71c1c");
  // The peak is drawn first so that the crown hides its left end.
  cairo_move_to(cr, 54, 58);
  cairo_line_to(cr, 97, 72);
  cairo_line_to(cr, 94, 78);
  cairo_line_to(cr, 48, 64);
  cairo_close_path(cr);
  fs(cr, deep, 3);
  cairo_move_to(cr, 3, 68);
  cairo_curve_to(cr, 3, 6, 80, 6, 80, 68);
  cairo_close_path(cr);
  fs(cr, red, 3.5);
  ellipse(cr, 41, 22, 4, 4);
  set(cr, deep);
  cairo_fill(cr);
  TextStyle st = style(Font::title, 22, {1, 1, 0.85}, 3);
  text(cr, "H.M.", 41, 47, st);
}

void fish(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 8, 30);
  cairo_curve_to(cr, 30, 4, 64, 4, 76, 30);
  cairo_curve_to(cr, 64, 56, 30, 56, 8, 30);
  cairo_close_path(cr);
  fs(cr, c);
  // The tail begins at x 74, inside the body's end at x 76, which closes the joint.
  cairo_move_to(cr, 74, 30);
  cairo_line_to(cr, 98, 10);
  cairo_line_to(cr, 98, 50);
  cairo_close_path(cr);
  fs(cr, c);
  ellipse(cr, 24, 26, 4, 4);
  set(cr, {0.1, 0.1, 0.1});
  cairo_fill(cr);
}

void car(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 4, 44);
  cairo_line_to(cr, 6, 28);
  cairo_line_to(cr, 26, 24);
  cairo_line_to(cr, 38, 8);
  cairo_line_to(cr, 70, 8);
  cairo_line_to(cr, 82, 24);
  cairo_line_to(cr, 96, 28);
  cairo_line_to(cr, 96, 44);
  cairo_close_path(cr);
  fs(cr, c);
  cairo_rectangle(cr, 40, 12, 13, 12);
  cairo_rectangle(cr, 56, 12, 13, 12);
  set(cr, {0.75, 0.9, 1});
  cairo_fill(cr);
  // The wheels are centred at y 46, two units below the body's lower edge, and are drawn over it.
  // Their lower edge, y 56, is why the icon is 58 units high.
  ellipse(cr, 26, 46, 10, 10);
  ellipse(cr, 76, 46, 10, 10);
  fs(cr, {0.15, 0.15, 0.15});
}

void banana(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 6, 14);
  cairo_curve_to(cr, 20, 52, 76, 56, 96, 16);
  cairo_curve_to(cr, 80, 36, 30, 38, 12, 8);
  cairo_close_path(cr);
  fs(cr, c);
  line(cr, 6, 14, 4, 8, {0.4, 0.3, 0.1}, 4);
}

void bone(cairo_t* cr, Rgb c) {
  // The shaft and four knobs overlap in one path and are painted by a single call. This needs the
  // winding rule; under even-odd the overlaps would come out as holes.
  rounded_rect(cr, 18, 22, 64, 16, 6);
  ellipse(cr, 14, 20, 11, 11);
  ellipse(cr, 14, 40, 11, 11);
  ellipse(cr, 86, 20, 11, 11);
  ellipse(cr, 86, 40, 11, 11);
  fs(cr, c);
}

void knife(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 40, 18);
  cairo_line_to(cr, 92, 18);
  cairo_curve_to(cr, 98, 18, 98, 26, 88, 34);
  cairo_line_to(cr, 40, 34);
  cairo_close_path(cr);
  fs(cr, {0.82, 0.84, 0.88});
  // The handle reaches x 42 and the blade starts at x 40, so drawing the handle second hides the
  // joint.
  rounded_rect(cr, 4, 16, 38, 20, 6);
  fs(cr, c);
  ellipse(cr, 14, 26, 3, 3);
  ellipse(cr, 30, 26, 3, 3);
  set(cr, {0.9, 0.9, 0.9});
  cairo_fill(cr);
}

void pipe(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 4, 16);
  cairo_line_to(cr, 60, 24);
  cairo_line_to(cr, 60, 32);
  cairo_line_to(cr, 4, 24);
  cairo_close_path(cr);
  fs(cr, darker(c, 0.3));
  cairo_move_to(cr, 58, 10);
  cairo_line_to(cr, 92, 10);
  cairo_line_to(cr, 88, 46);
  cairo_curve_to(cr, 86, 54, 64, 54, 62, 46);
  cairo_close_path(cr);
  fs(cr, c);
  // The dark opening is as wide as the bowl's top edge, x 58 to 92, and has to change with it.
  ellipse(cr, 75, 10, 17, 4);
  set(cr, {0.2, 0.1, 0.05});
  cairo_fill(cr);
}

void scissors(cairo_t* cr, Rgb c) {
  line(cr, 30, 30, 94, 52, {0.78, 0.8, 0.85}, 8);
  line(cr, 30, 60, 94, 38, {0.78, 0.8, 0.85}, 8);
  // The finger loops are stroked but not filled, so the background shows inside them.
  ellipse(cr, 20, 24, 14, 12);
  ellipse(cr, 20, 66, 14, 12);
  set(cr, c);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  ellipse(cr, 56, 45, 4, 4);
  set(cr, {0.3, 0.3, 0.3});
  cairo_fill(cr);
}

// A pistol pointing right: the slide along the top with its sights, port and
// grip serrations, the muzzle at the right end, the grip down at the left.
// The ends and the top read when the middle lies under a fingerprint.
void gun(cairo_t* cr, Rgb c) {
  Rgb dark = darker(c, 0.45);
  // frame and trigger guard under the slide
  cairo_move_to(cr, 26, 20);
  cairo_line_to(cr, 78, 20);
  cairo_line_to(cr, 78, 28);
  cairo_line_to(cr, 56, 28);
  cairo_curve_to(cr, 56, 44, 32, 44, 32, 28);
  cairo_close_path(cr);
  fs(cr, darker(c, 0.15), 3);
  // The trigger is an open curve inside the guard, stroked directly and without an edge.
  cairo_move_to(cr, 40, 28);
  cairo_curve_to(cr, 42, 34, 44, 36, 47, 37);
  set(cr, dark);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // grip, raked back, with a panel and checkering
  cairo_move_to(cr, 6, 18);
  cairo_line_to(cr, 34, 18);
  cairo_line_to(cr, 27, 62);
  cairo_curve_to(cr, 26, 65, 22, 66, 18, 66);
  cairo_line_to(cr, 4, 66);
  cairo_curve_to(cr, 1, 66, 0, 63, 1, 60);
  cairo_close_path(cr);
  fs(cr, c, 3);
  cairo_move_to(cr, 11, 26);
  cairo_line_to(cr, 27, 26);
  cairo_line_to(cr, 22, 58);
  cairo_line_to(cr, 6, 58);
  cairo_close_path(cr);
  fs(cr, lighter(c, 0.2), 2);
  // The lines stand 7 units apart, at y 33, 40, 47 and 54. Each is shifted a further 0.8 to the
  // left to follow the slant of the grip.
  for (int i = 0; i < 4; ++i) line(cr, 10 - i * 0.8, 33 + i * 7, 24 - i * 0.8, 33 + i * 7, dark, 1.5);
  // hammer behind the slide
  cairo_rectangle(cr, 1, 3, 7, 9);
  fs(cr, dark, 2);
  // the slide, with its sights, its ejection port and the bore at the muzzle
  rounded_rect(cr, 5, 3, 92, 18, 3);
  fs(cr, c, 3);
  // The sights fill y 0 to 3 and stand on the slide's top edge at y 3, so the icon has no spare
  // room above them.
  cairo_rectangle(cr, 88, 0, 4, 3);
  cairo_rectangle(cr, 9, 0, 6, 3);
  set(cr, dark);
  cairo_fill(cr);
  // Five upright grooves, 3.5 units apart, from x 13 to x 27.
  for (int i = 0; i < 5; ++i) line(cr, 13 + i * 3.5, 6, 13 + i * 3.5, 17, dark, 1.5);
  cairo_rectangle(cr, 52, 7, 16, 7);
  set(cr, dark);
  cairo_fill(cr);
  // The bore ends at x 97, the slide's right edge (5 + 92).
  cairo_rectangle(cr, 93, 8, 4, 7);
  set(cr, {0.08, 0.08, 0.08});
  cairo_fill(cr);
  line(cr, 30, 8, 48, 8, lighter(c, 0.45), 2);
}

void passport(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 14, 4, 72, 92, 6);
  fs(cr, c);
  ellipse(cr, 50, 42, 18, 18);
  set(cr, {1, 0.85, 0.35});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The bar is the circle's full diameter, from x 32 to 68.
  line(cr, 32, 42, 68, 42, {1, 0.85, 0.35}, 2);
  TextStyle st = style(Font::bold, 12, {1, 0.85, 0.35});
  text(cr, "PASSPORT", 50, 78, st);
}

void box(cairo_t* cr, Rgb c) {
  // Three faces meet at (50, 46), the top lightened and the right side darkened to suggest light
  // from above. Neighbouring faces repeat their shared corners, so a corner has to be moved in
  // each of them.
  cairo_move_to(cr, 8, 30);
  cairo_line_to(cr, 50, 14);
  cairo_line_to(cr, 92, 30);
  cairo_line_to(cr, 50, 46);
  cairo_close_path(cr);
  fs(cr, lighter(c, 0.25));
  cairo_move_to(cr, 8, 30);
  cairo_line_to(cr, 50, 46);
  cairo_line_to(cr, 50, 94);
  cairo_line_to(cr, 8, 76);
  cairo_close_path(cr);
  fs(cr, c);
  cairo_move_to(cr, 92, 30);
  cairo_line_to(cr, 50, 46);
  cairo_line_to(cr, 50, 94);
  cairo_line_to(cr, 92, 76);
  cairo_close_path(cr);
  fs(cr, darker(c, 0.2));
  // The tape runs between points close to the middles of two opposite edges of the lid.
  line(cr, 28, 22, 70, 38, {0.9, 0.8, 0.6}, 6);
}

void packet(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 6, 20, 88, 64, 4);
  fs(cr, c);
  // The strings cross at (50, 52), the centre of the packet. Their round caps reach 4 units past
  // its edges.
  line(cr, 50, 20, 50, 84, {0.95, 0.9, 0.8}, 8);
  line(cr, 6, 52, 94, 52, {0.95, 0.9, 0.8}, 8);
  cairo_rectangle(cr, 60, 60, 28, 18);
  fs(cr, {1, 1, 1}, 2);
}

void waterbottle(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 10, 20, 40, 76, 10);
  fs(cr, {0.75, 0.9, 1});
  // The bottle itself is always pale blue; the given colour appears on the label and the cap.
  cairo_rectangle(cr, 10, 46, 40, 26);
  set(cr, c);
  cairo_fill(cr);
  rounded_rect(cr, 18, 4, 24, 18, 4);
  fs(cr, c);
}

// A cord of rope along `path` (already set on `cr`): its body, then the
// twist of its strands as short slanted marks along it.
void rope_cord(cairo_t* cr, Rgb c, double width) {
  // The returned copy is kept here, since the twist is stroked along the same line, and is freed
  // at the end.
  cairo_path_t* path = edged_stroke(cr, c, width, 3);
  // the strands: dashes crossing the cord, drawn as a dashed stroke of a
  // narrower line beside a lighter one
  static const double twist[] = {2.2, 3.6};
  cairo_append_path(cr, path);
  cairo_set_dash(cr, twist, 2, 0);
  set(cr, darker(c, 0.3));
  cairo_set_line_width(cr, width * 0.8);
  // Flat caps keep the gaps open. At width 6 the dashed line is 4.8 wide, and round caps would add
  // 2.4 at both ends of each dash, more than the 3.6-unit gap can take.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  // Dashes stay set on the context, so without this reset the next cord or line would be broken up
  // as well.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_path_destroy(path);
}

// A coil of rope lying on its side, its loops stacked, with a loose end
// running off to each side and frayed tips: the twisted cord reads on the
// loops' tops and on the two ends when the middle lies under a fingerprint.
void rope(cairo_t* cr, Rgb c) {
  for (int i = 0; i < 4; ++i) {  // loops, back to front
    // The loops' centres lie at y 28, 35, 42 and 49. Each later one covers part of the one before,
    // so reversing the loop would turn the stack over.
    double y = 18 + i * 7;
    ellipse(cr, 50, y + 10, 30, 13);
    rope_cord(cr, c, 6);
  }
  // the loose ends, out to the left and the right and down
  cairo_move_to(cr, 22, 48);
  cairo_curve_to(cr, 14, 54, 10, 44, 4, 56);
  rope_cord(cr, c, 6);
  cairo_move_to(cr, 78, 46);
  cairo_curve_to(cr, 90, 52, 84, 62, 96, 64);
  rope_cord(cr, c, 6);
  // frayed tips
  for (auto [x, y, dx] : {std::tuple{4.0, 56.0, -1.0}, std::tuple{96.0, 64.0, 1.0}})
    for (int k = -1; k <= 1; ++k) line(cr, x, y, x + dx * 4, y + k * 3 + 1, darker(c, 0.2), 1.5);
}

void bullets(cairo_t* cr, Rgb c) {
  for (int i = 0; i < 4; ++i) {
    // The rounds start at x 8, 30, 52 and 74. Each is 16 wide, which leaves gaps of 6 and ends the
    // row at x 90.
    double x = 8 + i * 22;
    rounded_rect(cr, x, 16, 16, 8, 3);
    cairo_move_to(cr, x, 24);
    cairo_line_to(cr, x, 10);
    cairo_curve_to(cr, x, 2, x + 16, 2, x + 16, 10);
    cairo_line_to(cr, x + 16, 24);
    cairo_close_path(cr);
    fs(cr, {0.8, 0.5, 0.25}, 2);
    // The case takes the given colour, while the tip above it keeps a fixed copper shade.
    cairo_rectangle(cr, x, 24, 16, 26);
    fs(cr, c, 2);
  }
}

void paper(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 10, 6);
  cairo_line_to(cr, 70, 6);
  // The slanted edge from (70, 6) to (90, 26) cuts off the top right corner.
  cairo_line_to(cr, 90, 26);
  cairo_line_to(cr, 90, 94);
  cairo_line_to(cr, 10, 94);
  cairo_close_path(cr);
  fs(cr, c, 2.5);
  // Five lines, 11 units apart, from y 36 to 80. Every second one ends at x 68, not 80, so the
  // block looks like writing.
  for (int i = 0; i < 5; ++i) line(cr, 20, 36 + i * 11, 80 - (i % 2) * 12, 36 + i * 11, {0.45, 0.5, 0.65}, 3);
}

void fingerprint(cairo_t* cr, Rgb c) {
  for (int i = 0; i < 7; ++i) {
    double rx = 8 + i * 5.5, ry = 10 + i * 6.5;
    cairo_new_path(cr);
    // The scale applies just while the arc is added, to turn a unit circle into an ellipse. cairo
    // keeps the path across the restore, so the stroke has an even width of 3.2; stroking before
    // the restore would stretch the pen as well.
    cairo_save(cr);
    cairo_translate(cr, 40, 52);
    cairo_scale(cr, rx, ry);
    // The arcs leave a gap at the bottom. Shifting their ends by `i` and `i % 3` keeps the ridges
    // from stopping along one straight line.
    cairo_arc(cr, 0, 0, 1, M_PI * (0.8 + 0.03 * i), M_PI * (2.2 + 0.03 * (i % 3)));
    cairo_restore(cr);
    set(cr, c);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
  }
}

void footprint(cairo_t* cr, Rgb c) {
  ellipse(cr, 40, 34, 20, 28);
  fs(cr, c, 2);
  ellipse(cr, 40, 80, 15, 16);
  fs(cr, c, 2);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 26 + i * 9, 28);
    cairo_line_to(cr, 30 + i * 9, 40);
    set(cr, lighter(c, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void bag(cairo_t* cr, Rgb c) {
  // The handle's ends fall on y 34, the top edge of the bag, at x 30 and 70.
  cairo_arc(cr, 50, 34, 20, M_PI, 2 * M_PI);
  set(cr, darker(c, 0.3));
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  cairo_move_to(cr, 12, 34);
  cairo_line_to(cr, 88, 34);
  cairo_line_to(cr, 96, 94);
  cairo_line_to(cr, 4, 94);
  cairo_close_path(cr);
  fs(cr, c);
  cairo_rectangle(cr, 40, 44, 20, 12);
  fs(cr, {1, 0.85, 0.35}, 2);
}

void body(cairo_t* cr, Rgb c) {
  // The coat takes the icon's colour; the other parts of the look keep their defaults.
  PersonLook p;
  p.coat = c;
  draw_person(cr, 20, 2, 60, 96, p);
}

void tube(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, 4, 8);
  cairo_line_to(cr, 70, 14);
  cairo_line_to(cr, 70, 40);
  cairo_line_to(cr, 4, 46);
  cairo_close_path(cr);
  fs(cr, {1, 1, 1});
  cairo_rectangle(cr, 20, 16, 34, 22);
  set(cr, c);
  cairo_fill(cr);
  cairo_rectangle(cr, 70, 20, 12, 14);
  fs(cr, c);
}

void brush(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 4, 22, 70, 12, 6);
  fs(cr, c);
  // Six bare white strokes, from x 56 to 73.5, standing over the right end of the handle.
  for (int i = 0; i < 6; ++i) line(cr, 56 + i * 3.5, 20, 56 + i * 3.5, 4, {1, 1, 1}, 2.5);
}

void dish(cairo_t* cr, Rgb c) {
  ellipse(cr, 50, 30, 46, 14);
  fs(cr, c);
  ellipse(cr, 50, 26, 30, 7);
  set(cr, lighter(c, 0.5));
  cairo_fill(cr);
}

void ledge(cairo_t* cr, Rgb c) {
  rounded_rect(cr, 2, 4, 96, 18, 6);
  fs(cr, c);
  line(cr, 8, 9, 92, 9, {1, 1, 1}, 2);
}

// The single table behind has_icon, icon_aspect and draw_icon, built on first use and kept for the
// rest of the run, so references into it stay valid. A new icon needs a painter and a row here,
// and the row's size must match the coordinates the painter uses, or the icon comes out off centre
// or outside its box. Names are matched exactly, including case.
const std::map<std::string, Icon>& library() {
  static const std::map<std::string, Icon> icons = {
      {"key", {100, 100, key}},
      {"cup", {100, 100, cup}},
      {"book", {100, 100, book}},
      {"clock", {100, 100, clock}},
      {"phone", {100, 100, phone}},
      {"camera", {100, 100, camera}},
      {"coin", {100, 100, coin}},
      {"ring", {100, 100, ring}},
      {"bell", {100, 100, bell}},
      {"apple", {100, 100, apple}},
      {"heart", {100, 100, heart}},
      {"star", {100, 100, star}},
      {"dice", {100, 100, dice}},
      {"card", {100, 100, card_icon}},
      {"envelope", {100, 100, envelope}},
      {"padlock", {100, 100, padlock}},
      {"bulb", {100, 100, bulb}},
      {"watch", {100, 100, watch}},
      {"ball", {100, 100, ball}},
      {"trophy", {100, 100, trophy}},
      {"flower", {100, 100, flower}},
      {"hat", {100, 100, hat}},
      {"magnifier", {100, 100, magnifier}},
      {"gem", {100, 100, gem}},
      {"mask", {100, 100, mask}},
      {"glove", {100, 100, glove}},
      {"badge", {100, 100, badge}},
      {"wallet", {100, 100, wallet}},
      {"bottle", {60, 100, bottle}},
      {"candle", {60, 100, candle}},
      {"umbrella", {60, 100, umbrella}},
      {"pen", {40, 100, pen}},
      {"perfume", {70, 100, perfume}},
      {"vase", {64, 100, vase}},
      {"torch", {60, 100, torch}},
      {"tie", {60, 100, tie}},
      {"battery", {60, 100, battery}},
      {"microphone", {60, 100, microphone}},
      {"shoe", {100, 60, shoe}},
      {"glasses", {100, 50, glasses}},
      {"fish", {100, 60, fish}},
      {"hook", {70, 90, hook}},
      {"cap", {100, 80, cap}},
      {"car", {100, 58, car}},
      {"banana", {100, 50, banana}},
      {"bone", {100, 60, bone}},
      {"knife", {100, 52, knife}},
      {"pipe", {100, 56, pipe}},
      {"scissors", {100, 90, scissors}},
      {"gun", {100, 67, gun}},
      {"passport", {100, 100, passport}},
      {"box", {100, 100, box}},
      {"packet", {100, 100, packet}},
      {"waterbottle", {60, 100, waterbottle}},
      {"rope", {100, 72, rope}},
      {"bullets", {100, 54, bullets}},
      {"paper", {100, 100, paper}},
      {"fingerprint", {80, 100, fingerprint}},
      {"footprint", {80, 100, footprint}},
      {"bag", {100, 100, bag}},
      {"body", {100, 100, body}},
      {"tube", {84, 54, tube}},
      {"brush", {80, 40, brush}},
      {"dish", {100, 46, dish}},
      {"ledge", {100, 26, ledge}},
  };
  return icons;
}

}  // namespace

// Lets a caller test a name beforehand; the two functions below throw on an unknown one.
bool has_icon(const std::string& name) { return library().count(name) != 0; }

// Width over height: 2 for the glasses (100 by 50), 0.4 for the pen (40 by 100). make_thing uses
// it to fit a box to the shape before turning it.
double icon_aspect(const std::string& name) {
  auto it = library().find(name);
  if (it == library().end()) throw std::runtime_error("unknown icon '" + name + "'");
  return it->second.w / it->second.h;
}

void draw_icon(cairo_t* cr, const std::string& name, double x, double y, double w, double h, Rgb c) {
  auto it = library().find(name);
  if (it == library().end()) throw std::runtime_error("unknown icon '" + name + "'");
  const Icon& icon = it->second;
  // The smaller ratio keeps the whole icon inside the box without distorting it. Glasses of 100 by
  // 50 in a 60 by 60 box get min(0.6, 1.2) = 0.6, so they measure 60 by 30 and the translation
  // below moves them down by 15 to centre them. The box needs a positive width and height: a zero
  // scale puts the cairo context into an error state.
  double s = std::min(w / icon.w, h / icon.h);
  // The save and restore keep the painter's changes to scale, line width, caps, dashes, fill rule
  // and colour away from the caller.
  cairo_save(cr);
  cairo_translate(cr, x + (w - icon.w * s) / 2, y + (h - icon.h * s) / 2);
  cairo_scale(cr, s, s);
  // The path is not part of the saved state, so anything the caller left in it would be painted
  // with the icon's first shape. Clearing it also means that the caller's own unfinished path is
  // lost.
  cairo_new_path(cr);
  icon.draw(cr, c);
  cairo_restore(cr);
}

}  // namespace assetgen
