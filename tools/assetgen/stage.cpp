// Scene content: evidence, puzzle pieces, covers, the barcode puzzle, the
// scanner, animations and particles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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
  // The name plate sits under the icon, or (word_place=top) over it; word_width
  // narrows it to the middle of the picture.
  const bool top = c.look().get("word_place") == "top";
  const double plate_w = std::min(c.w - 2 * pad, c.look().number("word_width", c.w));
  draw_icon(cr, c.look().get("icon"), pad, pad + (top ? wh : 0), c.w - 2 * pad, c.h - 2 * pad - wh, col);
  if (!word.empty()) word_plate(cr, word, c.w / 2, top ? wh / 2 + pad / 2 : c.h - wh / 2 - pad / 2, plate_w, wh, col);
}

void decor(Ctx& c) { draw_icon(c.cr, c.look().get("icon"), 0, 0, c.w, c.h, c.colour("colour", "#90a4ae")); }

// ---------------------------------------------------------------- puzzle pictures
//
// Each puzzle is one picture, painted once by its own function onto the
// 1024 x 768 screen (y down), just where its outlines lie when the stage is
// solved. Its pieces are cut out of that painting: every texel belongs to one
// piece, and a piece shows the texels it owns and nothing else, so the
// outlines laid at their spots give back the painting texel for texel.

void path_through(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
  bool first = true;
  for (auto [x, y] : pts) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

void initials(cairo_t* cr, const std::string& s, double cx, double cy, double size) {
  text(cr, s, cx, cy, style(Font::title, size, {1, 1, 0.85}, 3));
}

// The current path holds the shape: it is filled, `inside` paints within it,
// then it is outlined in a darker shade of its fill.
void shape_with(cairo_t* cr, Rgb fill, const std::function<void()>& inside, double outline = 4, double shade = 0.5) {
  cairo_path_t* shape = cairo_copy_path(cr);
  set(cr, fill);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_append_path(cr, shape);
  cairo_clip(cr);
  inside();
  cairo_restore(cr);
  cairo_append_path(cr, shape);
  set(cr, darker(fill, shade));
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_path_destroy(shape);
}

void stitches(cairo_t* cr, Rgb c, double width = 1.5) {
  static const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  set(cr, c, 0.85);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Case 1: the suspect's T-shirt, with his initials and a stain.
void paint_tshirt(cairo_t* cr) {
  const Rgb blue = hex("#42a5f5");
  path_through(cr, {{395, 258},
                    {470, 253},
                    {512, 279},
                    {554, 253},
                    {625, 258},
                    {720, 316},
                    {692, 362},
                    {625, 336},
                    {625, 658},
                    {395, 658},
                    {395, 336},
                    {328, 362},
                    {300, 316}});
  shape_with(cr, blue, [&] {
    for (double side : {-1.0, 1.0}) {  // sleeve cuffs and seams
      double sx = 512 + side * 113;
      cairo_move_to(cr, 512 + side * 196, 304);
      cairo_line_to(cr, 512 + side * 168, 352);
      set(cr, darker(blue, 0.25));
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
      cairo_move_to(cr, sx, 258);
      cairo_line_to(cr, sx, 336);
      stitches(cr, darker(blue, 0.35));
    }
    cairo_rectangle(cr, 395, 440, 230, 26);
    set(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    cairo_move_to(cr, 395, 644);
    cairo_line_to(cr, 625, 644);
    stitches(cr, darker(blue, 0.35));
    ellipse(cr, 560, 568, 34, 22);  // the stain
    set(cr, hex("#8e24aa"), 0.85);
    cairo_fill(cr);
    ellipse(cr, 583, 590, 8, 6);
    cairo_fill(cr);
  });
  cairo_move_to(cr, 470, 253);  // the collar
  cairo_line_to(cr, 512, 279);
  cairo_line_to(cr, 554, 253);
  set(cr, darker(blue, 0.35));
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  initials(cr, "V.C.", 512, 360, 40);
}

// Case 2: trousers with a splash of yellow paint on the right thigh.
void paint_trousers(cairo_t* cr) {
  const Rgb denim = hex("#5c6bc0"), dark = darker(denim, 0.4), thread = hex("#ffb74d");
  cairo_move_to(cr, 372, 170);
  for (auto [x, y] : {std::pair{572.0, 170.0}, {578, 230}, {594, 330}, {600, 390}, {604, 622}, {500, 622}, {497, 474}})
    cairo_line_to(cr, x, y);
  cairo_curve_to(cr, 490, 446, 480, 430, 468, 430);  // the crotch
  cairo_curve_to(cr, 456, 430, 444, 452, 438, 484);
  for (auto [x, y] : {std::pair{436.0, 622.0}, {336, 622}, {344, 420}, {350, 330}, {364, 230}}) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
  shape_with(cr, denim, [&] {
    cairo_rectangle(cr, 330, 170, 290, 26);  // the waistband and its loops
    set(cr, dark);
    cairo_fill(cr);
    for (double x : {392.0, 436.0, 508.0, 552.0}) {
      rounded_rect(cr, x - 5, 166, 10, 34, 3);
      set(cr, darker(denim, 0.2));
      cairo_fill(cr);
    }
    ellipse(cr, 472, 183, 7, 7);  // the button
    set(cr, hex("#bdbdbd"));
    cairo_fill(cr);
    cairo_move_to(cr, 472, 196);  // the fly
    cairo_curve_to(cr, 472, 280, 472, 320, 452, 340);
    stitches(cr, thread);
    cairo_move_to(cr, 380, 200);  // pockets
    cairo_curve_to(cr, 392, 240, 414, 252, 436, 250);
    cairo_move_to(cr, 564, 200);
    cairo_curve_to(cr, 552, 240, 530, 252, 508, 250);
    stitches(cr, thread);
    cairo_move_to(cr, 390, 300);  // creases down the legs
    cairo_line_to(cr, 386, 600);
    cairo_move_to(cr, 552, 300);
    cairo_line_to(cr, 552, 600);
    set(cr, darker(denim, 0.15));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 330, 604, 290, 20);  // the turned-up hems
    set(cr, lighter(denim, 0.15));
    cairo_fill(cr);
    cairo_move_to(cr, 330, 604);
    cairo_line_to(cr, 620, 604);
    set(cr, dark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, 548, 362, 28, 18);  // the paint
    set(cr, hex("#ffee58"), 0.95);
    cairo_fill(cr);
    ellipse(cr, 578, 384, 7, 5);
    ellipse(cr, 530, 392, 5, 4);
    cairo_fill(cr);
  });
}

// Lines of handwriting on ruled paper, each centred on (cx, its y).
void handwriting(cairo_t* cr, const std::vector<std::string>& lines, double cx, double y0, double step, double width,
                 double size) {
  for (size_t i = 0; i < lines.size(); ++i) {
    double y = y0 + step * static_cast<double>(i);
    text(cr, lines[i], cx, y, style(Font::marker, size, {0.1, 0.15, 0.45}, 0, {0, 0, 0}, width));
  }
}

// A sheet with rounded corners, ruled lines from `rule_top` every `step`, and
// a margin line at x `margin` (none when 0).
void sheet(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb paper, double rule_top, double step,
           double margin) {
  rounded_rect(cr, x0, y0, x1 - x0, y1 - y0, 6);
  shape_with(
      cr, paper,
      [&] {
        for (double y = rule_top; y < y1 - 10; y += step) {
          cairo_rectangle(cr, x0 + 6, y, x1 - x0 - 12, 1.5);
          set(cr, {0.55, 0.7, 0.9}, 0.8);
          cairo_fill(cr);
        }
        if (margin > 0) {
          cairo_rectangle(cr, margin, y0, 1.5, y1 - y0);
          set(cr, {0.9, 0.4, 0.4}, 0.7);
          cairo_fill(cr);
        }
      },
      2, 0.35);
}

// Case 3: a note arranging a meeting, signed with initials.
void paint_note(cairo_t* cr) {
  sheet(cr, 357, 125, 661, 477, {1, 0.98, 0.85}, 200, 60, 378);
  handwriting(cr, {"Meet me at", "the old pier", "at nine. Bring", "the bullets."}, 512, 178, 60, 256, 34);
  text(cr, "- O.K.", 580, 418, style(Font::marker, 34, {0.1, 0.15, 0.45}));
  cairo_move_to(cr, 540, 440);  // the flourish under the signature
  cairo_curve_to(cr, 580, 452, 610, 432, 636, 444);
  set(cr, {0.1, 0.15, 0.45});
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// One boot standing on its sole, the toe to the left; the right boot is its mirror image.
void boot(cairo_t* cr) {
  const Rgb leather = hex("#8d6e63"), dark = darker(leather, 0.45);
  cairo_move_to(cr, 470, 236);
  cairo_line_to(cr, 560, 236);
  cairo_line_to(cr, 560, 446);
  cairo_line_to(cr, 390, 446);
  cairo_curve_to(cr, 380, 446, 378, 416, 392, 404);
  cairo_curve_to(cr, 412, 388, 452, 384, 470, 372);
  cairo_close_path(cr);
  shape_with(cr, leather, [&] {
    cairo_rectangle(cr, 460, 236, 110, 22);  // the cuff
    set(cr, darker(leather, 0.25));
    cairo_fill(cr);
    for (double y = 276; y < 372; y += 22) {  // laces up the front
      cairo_move_to(cr, 468, y);
      cairo_line_to(cr, 496, y + 14);
      cairo_move_to(cr, 468, y + 14);
      cairo_line_to(cr, 496, y);
      set(cr, hex("#efebe9"));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    cairo_move_to(cr, 392, 420);  // the toe cap
    cairo_curve_to(cr, 410, 400, 430, 396, 446, 404);
    cairo_line_to(cr, 446, 446);
    stitches(cr, darker(leather, 0.5));
    ellipse(cr, 530, 300, 8, 30);  // shine
    set(cr, {1, 1, 1}, 0.2);
    cairo_fill(cr);
  });
  cairo_rectangle(cr, 384, 444, 178, 10);  // the sole and the heel
  set(cr, dark);
  cairo_fill(cr);
  cairo_rectangle(cr, 518, 444, 44, 12);
  cairo_fill(cr);
}

// Case 4: a pair of boots, standing level.
void paint_boots(cairo_t* cr) {
  boot(cr);
  cairo_save(cr);
  cairo_translate(cr, 1241, 0);
  cairo_scale(cr, -1, 1);
  boot(cr);
  cairo_restore(cr);
}

// Case 5: a red baseball cap marked "H.M.", its brim to the right.
void paint_cap(cairo_t* cr) {
  const Rgb red = hex("#e53935"), deep = hex("#b71c1c");
  cairo_move_to(cr, 470, 462);  // the brim, its root under the crown
  cairo_curve_to(cr, 560, 452, 620, 470, 654, 492);
  cairo_curve_to(cr, 660, 500, 654, 510, 640, 510);
  cairo_curve_to(cr, 600, 506, 530, 492, 470, 478);
  cairo_close_path(cr);
  fill_outlined(cr, deep, 4);
  cairo_move_to(cr, 315, 470);
  cairo_curve_to(cr, 315, 222, 565, 222, 565, 470);
  cairo_close_path(cr);
  shape_with(cr, red, [&] {
    for (double x : {372.0, 508.0}) {  // the seams of the crown
      cairo_move_to(cr, 440, 290);
      cairo_curve_to(cr, x, 340, x, 420, x + (x < 440 ? -6 : 6), 470);
      stitches(cr, deep, 2);
    }
    cairo_rectangle(cr, 300, 452, 280, 20);  // the band
    set(cr, darker(red, 0.2));
    cairo_fill(cr);
  });
  ellipse(cr, 440, 286, 10, 10);  // the button
  set(cr, deep);
  cairo_fill(cr);
  initials(cr, "H.M.", 440, 388, 44);
}

// Case 2, fourth scene: the letter that gives the scissors away.
void paint_letter(cairo_t* cr) {
  sheet(cr, 413, 164, 697, 505, {0.95, 0.97, 1}, 250, 70, 0);
  handwriting(cr, {"Dear Bert,", "the scissors are", "in the laundry.", "Burn this note!"}, 555, 226, 70, 250, 32);
}

using PuzzlePainter = void (*)(cairo_t*);

const std::map<std::string, PuzzlePainter>& puzzle_painters() {
  static const std::map<std::string, PuzzlePainter> table = {
      {"tshirt", paint_tshirt}, {"pants", paint_trousers}, {"note", paint_note},
      {"shoes", paint_boots},   {"cap", paint_cap},        {"letter", paint_letter},
  };
  return table;
}

PuzzlePainter puzzle_painter(const std::string& art) {
  auto it = puzzle_painters().find(art);
  if (it == puzzle_painters().end()) throw std::runtime_error("unknown puzzle picture '" + art + "'");
  return it->second;
}

constexpr int kScreenW = 1024, kScreenH = 768;

// The whole puzzle picture, as its outlines show it together. The game ships
// only the pieces; the checks of the assembled pictures paint it to compare.
void puzzle(Ctx& c) {
  if (c.w != kScreenW || c.h != kScreenH) throw std::runtime_error(c.entry.name + ": a whole puzzle is 1024x768");
  puzzle_painter(c.look().get("art"))(c.cr);
}

// Where a piece lies on the screen (y down) and the texels it may show: its
// box less a frame of one texel, which stays transparent so that a scaled,
// filtered piece fades out at its box's edges instead of stretching its edge
// texels; and the point its part gathers round: its spot, or the design
// point its look gives as cut=x,y.
struct PieceCut {
  std::string name;
  int left, top;       // its picture's top left texel
  int x0, y0, x1, y1;  // the texels [x0, x1) x [y0, y1) it may show
  double cx, cy;
};

PieceCut piece_cut(const assets::Entry& e) {
  auto [sx, sy] = design_spot(e);
  double left = sx - e.width / 2.0, top = kScreenH - sy - e.height / 2.0;
  if (left != std::floor(left) || top != std::floor(top))
    throw std::runtime_error(e.name + ": its box at its spot falls between texels (make its size even)");
  const int l = static_cast<int>(left), t = static_cast<int>(top);
  PieceCut cut{e.name, l, t, l + 1, t + 1, l + e.width - 1, t + e.height - 1, sx, kScreenH - sy};
  if (e.look.has("cut")) {
    double cx = 0, cy = 0;
    if (std::sscanf(e.look.get("cut").c_str(), "%lf,%lf", &cx, &cy) != 2)
      throw std::runtime_error(e.name + ": cut must be x,y (a design point)");
    cut.cx = cx, cut.cy = kScreenH - cy;
  }
  return cut;
}

// How far (in texels) a piece reaches over the opaque texels of its
// neighbours' parts: a scaled, filtered piece fades out over about one texel
// at its edge, and the same texels under that fade keep the cut unseen.
constexpr int kSeam = 2;

// Which piece owns the texel (x, y): of the pieces that may show it, the one
// whose cut point lies nearest (the first of equals); -1 when none may. A
// piece that holds the texel deep enough in its box to reach over its
// neighbours from there comes first, so that cuts keep off the boxes' edges.
int texel_owner(const std::vector<PieceCut>& cuts, int x, int y) {
  for (int inset : {kSeam, 0}) {
    int best = -1;
    double best_d = 0;
    for (size_t i = 0; i < cuts.size(); ++i) {
      const PieceCut& p = cuts[i];
      if (x < p.x0 + inset || x >= p.x1 - inset || y < p.y0 + inset || y >= p.y1 - inset) continue;
      double dx = x + 0.5 - p.cx, dy = y + 0.5 - p.cy, d = dx * dx + dy * dy;
      if (best < 0 || d < best_d) best = static_cast<int>(i), best_d = d;
    }
    if (best >= 0) return best;
  }
  return -1;
}

// The whole painting of puzzle `art`, premultiplied ARGB texels row by row.
std::vector<uint32_t> paint_whole(const std::string& art) {
  Canvas canvas(kScreenW, kScreenH);
  puzzle_painter(art)(canvas.cr);
  cairo_surface_flush(canvas.surface);
  std::vector<uint32_t> texels(static_cast<size_t>(kScreenW) * kScreenH);
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
  const int stride = cairo_image_surface_get_stride(canvas.surface);
  for (int y = 0; y < kScreenH; ++y)
    std::memcpy(&texels[static_cast<size_t>(y) * kScreenW], data + static_cast<ptrdiff_t>(y) * stride, kScreenW * 4);
  return texels;
}

uint32_t alpha_of(uint32_t texel) { return texel >> 24; }  // ARGB32: alpha in the top byte

void piece(Ctx& c) {
  const std::string art = c.look().get("art");
  std::vector<PieceCut> cuts;
  int me = -1;
  for (const auto& e : c.manifest.entries()) {
    if (e.look.style != "piece" || e.look.get("art") != art) continue;
    if (e.name == c.entry.name) me = static_cast<int>(cuts.size());
    cuts.push_back(piece_cut(e));
  }
  if (me < 0) throw std::runtime_error(c.entry.name + ": not a piece of '" + art + "'");
  const std::vector<uint32_t> whole = paint_whole(art);
  auto at = [](int x, int y) { return static_cast<size_t>(y) * kScreenW + static_cast<size_t>(x); };
  std::vector<int> owner(whole.size(), -1);
  int stray = 0, stray_x0 = kScreenW, stray_y0 = kScreenH, stray_x1 = -1, stray_y1 = -1;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      if (alpha_of(whole[at(x, y)]) == 0) continue;
      owner[at(x, y)] = texel_owner(cuts, x, y);
      if (owner[at(x, y)] >= 0) continue;
      ++stray;
      stray_x0 = std::min(stray_x0, x), stray_y0 = std::min(stray_y0, y);
      stray_x1 = std::max(stray_x1, x), stray_y1 = std::max(stray_y1, y);
    }
  if (stray > 0)
    throw std::runtime_error(std::to_string(stray) + " texels of puzzle '" + art +
                             "' lie in no piece's box (less its frame), within (" + std::to_string(stray_x0) + ", " +
                             std::to_string(stray_y0) + ") to (" + std::to_string(stray_x1) + ", " +
                             std::to_string(stray_y1) + ") on the screen");
  auto near_mine = [&](int x, int y) {
    for (int v = std::max(0, y - kSeam); v <= std::min(kScreenH - 1, y + kSeam); ++v)
      for (int u = std::max(0, x - kSeam); u <= std::min(kScreenW - 1, x + kSeam); ++u)
        if (owner[at(u, v)] == me) return true;
    return false;
  };
  const PieceCut& mine = cuts[static_cast<size_t>(me)];
  cairo_surface_t* out = cairo_get_target(c.cr);
  cairo_surface_flush(out);
  unsigned char* dst = cairo_image_surface_get_data(out);
  const int dst_stride = cairo_image_surface_get_stride(out);
  for (int y = std::max(0, mine.y0); y < std::min(kScreenH, mine.y1); ++y)
    for (int x = std::max(0, mine.x0); x < std::min(kScreenW, mine.x1); ++x) {
      const uint32_t texel = whole[at(x, y)];
      // Its own texels, and the opaque ones of its neighbours along its cut edges.
      if (owner[at(x, y)] == me || (alpha_of(texel) == 255 && owner[at(x, y)] >= 0 && near_mine(x, y)))
        std::memcpy(dst + static_cast<ptrdiff_t>(y - mine.top) * dst_stride + (x - mine.left) * 4, &texel, 4);
    }
  cairo_surface_mark_dirty(out);
  // Under the transparent texels along its edges, the picture's own colour.
  c.colour_under.assign(static_cast<size_t>(c.entry.width) * static_cast<size_t>(c.entry.height), 0);
  for (int y = std::max(0, mine.top); y < std::min(kScreenH, mine.top + c.entry.height); ++y)
    for (int x = std::max(0, mine.left); x < std::min(kScreenW, mine.left + c.entry.width); ++x)
      c.colour_under[static_cast<size_t>(y - mine.top) * static_cast<size_t>(c.entry.width) +
                     static_cast<size_t>(x - mine.left)] = whole[at(x, y)];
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
  // The label between the two gaps, clear of the answers that fill them.
  const double x0 = g1 - left + 58, x1 = g2 - left - 58;
  cairo_rectangle(cr, x0, c.h / 2 - 8, x1 - x0, c.h / 2 - 2);
  set(cr, {1, 1, 1});
  cairo_fill(cr);
  TextStyle st = style(Font::regular, 15, {0.1, 0.1, 0.1}, 0, {0, 0, 0}, x1 - x0 - 8);
  text(cr, "EVIDENCE", (x0 + x1) / 2, c.h * 0.6, st);
  text(cr, c.look().get("name", c.look().get("seed")), (x0 + x1) / 2, c.h * 0.8, st);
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
  // the scanner head along the top, with the frame's corners under it
  double m = 10, l = 70;
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, {0.3, 0.9, 1});
  // Only the upper corners: the lower ones would stand beside the code pieces
  // that the barcode puzzle lays over the scan.
  const double y = m + 50;
  for (double x : {m, c.w - m}) {
    double dx = x < c.w / 2 ? l : -l;
    cairo_move_to(cr, x + dx, y);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x, y + l);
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
  // In the left margin, which neither the scanner nor the code pieces reach.
  // Both lines at the size the longer one fits in.
  const TextStyle st = fitted(cr, "EVIDENCE", style(Font::title, 28, {0.6, 0.95, 1}, 0, {0, 0, 0}, 112));
  text(cr, "EVIDENCE", 76, c.h / 2 - 30, st);
  text(cr, "SCAN", 76, c.h / 2 + 6, st);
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
  t["puzzle"] = puzzle;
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
