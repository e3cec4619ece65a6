// Full-screen pictures: scene rooms, menu screens, stage boards and overlays,
// and the selection-screen slots that preview them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Paints the game's full-screen pictures with cairo, along with the slots that preview them. The
// painters registered at the end read their settings from a Ctx and draw into its context. Rooms
// come from one table that places() builds once: draw_room paints a place's items in list order
// and then the loose things, pinned cards and title, while room_colour reads the same list
// backwards to tell which colour lies at a point, so that things can be tinted to suit. Random
// numbers are taken in drawing order, so an added or moved draw changes what is drawn after it.
constexpr double W = 1024, H = 768;

// One piece of furniture: x and y are its top left corner. The name selects the branch in
// draw_item and the colour in item_colour, so it must be spelt as they spell it. It is a bare
// pointer that owns nothing; the tables here point it at string literals, which live as long as
// the program.
struct Item {
  const char* what;
  double x, y, w, h;  // picture space of the 1024 x 768 screen, y down
};

// The order of items is the paint order: a later item covers an earlier one, and room_colour
// relies on that when it searches from the back. The outdoor flag swaps wallpaper, floor boards
// and skirting for sky, clouds and specks, and also selects which clutter is added.
struct Place {
  bool outdoor;
  std::vector<Item> items;
};

// Compares strictly, so boxes that only touch do not meet: spans 0 to 10 and 10 to 20 fail on 10 <
// 10. A positive margin also counts boxes that lie less than that far apart; with a margin of 5
// the same spans meet, as 10 < 15.
bool boxes_meet(const Item& a, const Item& b, double margin = 0) {
  return a.x < b.x + b.w + margin && b.x < a.x + a.w + margin && a.y < b.y + b.h + margin &&
         b.y < a.y + a.h + margin;
}

// Both overlaps must be tested for being positive before they are multiplied. For 10 x 10 boxes at
// (0,0) and (20,20) each overlap is -10, and the bare product would report an area of 100 for
// boxes that lie apart.
double shared_area(const Item& a, const Item& b) {
  double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Small furniture that fills the free wall and floor of a room: shelves of
// books and jars, small frames, potted plants, stacks of books; flower beds
// and stones outdoors. Placed from the room's own seed where little else stands.
void add_clutter(const std::string& name, Place& p) {
  // Seeding from the name alone keeps a room's clutter independent of the other rooms and of the
  // generator that later paints it, so the full picture and its small preview show the same
  // furniture.
  Rng rng("clutter " + name);
  // The count is a goal and not a promise, since a full room can end up with fewer pieces.
  struct Want {
    const char* what;
    int count;
    double w0, w1, h0, h1, y0, y1;  // size range and the range of the top edge
  };
  std::vector<Want> wants;
  if (p.outdoor)
    wants = {{"flowerbed", 3, 110, 170, 36, 50, 545, 610}, {"stones", 2, 70, 110, 30, 40, 560, 620},
             {"pottedplant", 1, 70, 90, 120, 150, 420, 470}};
  else
    wants = {{"wallshelf", 3, 150, 210, 78, 86, 70, 330}, {"smallframe", 2, 60, 90, 50, 76, 70, 300},
             {"pottedplant", 2, 70, 100, 130, 170, 400, 470}, {"bookstack", 2, 56, 74, 44, 60, 560, 610}};
  // The strip that the title ribbon takes up. draw_room centres the ribbon at (512, 24) with a
  // text limit of 600, so its plate reaches at most from 188 to 836 across and from 2 to 46 down,
  // inside this box.
  const Item title{"title", 180, 0, 664, 56};
  for (const Want& want : wants) {
    // Two counters run here: n rises when a piece finds room, tries on every attempt. The limit of
    // 80 attempts ends the search in a crowded room, which then goes without the remaining pieces.
    for (int n = 0, tries = 0; n < want.count && tries < 80; ++tries) {
      Item it{want.what, 0, 0, rng.uniform(want.w0, want.w1), rng.uniform(want.h0, want.h1)};
      // The size has to be drawn before the position, because the range of x depends on it. A
      // shelf 150 wide gets an x from 10 to 864 and so keeps 10 clear at either side.
      it.x = rng.uniform(10, W - 10 - it.w);
      it.y = rng.uniform(want.y0, want.y1);
      bool crowded = boxes_meet(it, title);
      for (const Item& o : p.items) {
        // The limit is 0.3 x 1024 x 768, about 235,930. Bathroom tiles of 1024 x 520 exceed it and
        // are ignored as obstacles; the kitchen's 1024 x 200 band of tiles does not, and still
        // pushes clutter away.
        bool backdrop = o.w * o.h > 0.3 * W * H;  // tiles, planks, sea: things may stand in front
        // A slight overlap is accepted, measured against the new piece and for one neighbour at a
        // time, not as a sum. A 150 x 80 shelf may share up to 1440 of its 12,000 with each item
        // it touches.
        if (!backdrop && shared_area(it, o) > 0.12 * it.w * it.h) crowded = true;
      }
      if (crowded) continue;
      // Appending puts the clutter in front of the furniture when the room is painted, makes
      // room_colour find it first, and turns it into an obstacle for the pieces still to be
      // placed.
      p.items.push_back(it);
      ++n;
    }
  }
}

// What stands in each room. Hidden objects are drawn over all of it.
const std::map<std::string, Place>& places() {
  // Built on the first call and kept until the program ends, so references and iterators into the
  // table stay valid, and every caller sees the same layout.
  static const std::map<std::string, Place> p = [] {
    std::map<std::string, Place> rooms = {
      {"bathroom",
       {false,
        {{"tiles", 0, 0, W, 520},
         {"mirror", 600, 90, 180, 150},
         {"sink", 600, 250, 180, 120},
         {"bathtub", 70, 300, 430, 150},
         {"towel", 860, 150, 90, 180},
         {"rug", 560, 600, 300, 80}}}},
      {"bedroom",
       {false,
        {{"window", 620, 80, 220, 200},
         {"bed", 60, 330, 420, 220},
         {"frame", 200, 110, 140, 110},
         {"wardrobe", 840, 120, 160, 400},
         {"lamp", 540, 300, 60, 200},
         {"rug", 420, 600, 360, 90}}}},
      {"garden",
       {true,
        {{"fence", 0, 330, W, 130},
         {"tree", 60, 60, 260, 420},
         {"bush", 700, 360, 260, 140},
         {"bush", 330, 400, 220, 110},
         {"path", 380, 520, 260, 248},
         {"bench", 660, 520, 220, 90}}}},
      {"kitchen",
       {false,
        {{"tiles", 0, 250, W, 200},
         {"cupboard", 80, 90, 380, 140},
         {"counter", 0, 420, W, 110},
         {"window", 560, 90, 220, 160},
         {"stove", 600, 420, 200, 110},
         {"fridge", 860, 130, 150, 400}}}},
      {"office",
       {false,
        {{"window", 90, 70, 240, 200},
         {"bookcase", 740, 90, 240, 430},
         {"desk", 280, 380, 420, 160},
         {"frame", 420, 110, 160, 120},
         {"lamp", 600, 260, 60, 130},
         {"rug", 150, 610, 520, 110}}}},
      {"livingroom",
       {false,
        {{"window", 100, 70, 240, 220},
         {"sofa", 420, 300, 420, 200},
         {"frame", 500, 110, 220, 130},
         {"lamp", 880, 260, 70, 280},
         {"rug", 300, 590, 520, 120},
         {"plant", 60, 330, 110, 220}}}},
      {"tailor",
       {false,
        {{"rack", 60, 120, 400, 340},
         {"mannequin", 560, 110, 150, 400},
         {"counter", 720, 330, 300, 200},
         {"frame", 780, 100, 180, 120},
         {"rug", 250, 610, 500, 100}}}},
      {"lounge",
       {false,
        {{"window", 540, 70, 260, 200},
         {"sofa", 380, 330, 420, 190},
         {"tvstand", 20, 200, 190, 220},
         {"lamp", 260, 190, 70, 300},
         {"rug", 340, 600, 480, 110},
         {"plant", 880, 320, 110, 220}}}},
      {"laundry",
       {false,
        {{"tiles", 0, 0, W, 520},
         {"washer", 60, 300, 190, 230},
         {"washer", 270, 300, 190, 230},
         {"line", 480, 90, 520, 160},
         {"basket", 760, 400, 200, 130},
         {"shelf", 520, 280, 200, 40}}}},
      {"workshop",
       {false,
        {{"pegboard", 120, 80, 520, 240},
         {"bench", 60, 380, 640, 140},
         {"crate", 760, 330, 200, 200},
         {"window", 780, 70, 200, 160},
         {"rug", 300, 620, 400, 90}}}},
      {"lobby",
       {false,
        {{"counter", 300, 320, 440, 200},
         {"frame", 420, 90, 200, 130},
         {"plant", 60, 300, 120, 240},
         {"plant", 860, 300, 120, 240},
         {"lamp", 200, 160, 60, 180},
         {"rug", 240, 600, 560, 120}}}},
      {"library",
       {false,
        {{"bookcase", 20, 80, 260, 450},
         {"bookcase", 744, 80, 260, 450},
         {"desk", 340, 380, 340, 150},
         {"window", 380, 70, 260, 200},
         {"lamp", 560, 260, 60, 130},
         {"rug", 300, 610, 420, 100}}}},
      {"warehouse",
       {false,
        {{"shelf", 40, 150, 420, 30},
         {"shelf", 40, 300, 420, 30},
         {"crate", 520, 330, 220, 200},
         {"crate", 760, 250, 230, 280},
         {"crate", 560, 170, 150, 160},
         {"window", 120, 40, 300, 90}}}},
      {"range",
       {false,
        {{"target", 140, 120, 160, 160},
         {"target", 430, 100, 160, 160},
         {"target", 720, 120, 160, 160},
         {"counter", 0, 400, W, 120},
         {"rug", 250, 620, 520, 90}}}},
      {"station",
       {false,
        {{"train", 0, 150, W, 250},
         {"bench", 120, 430, 300, 100},
         {"clockpost", 720, 120, 120, 400},
         {"platform", 0, 520, W, 30}}}},
      {"street",
       {true,
        {{"building", 0, 60, 300, 470},
         {"building", 320, 140, 260, 390},
         {"building", 600, 40, 420, 490},
         {"road", 0, 560, W, 208},
         {"lamp", 560, 230, 60, 300}}}},
      {"shoeshop",
       {false,
        {{"shoerack", 40, 100, 380, 420},
         {"shoerack", 620, 100, 380, 420},
         {"bench", 400, 420, 240, 100},
         {"rug", 300, 610, 420, 100}}}},
      {"store",
       {false,
        {{"storeshelf", 20, 90, 320, 440},
         {"storeshelf", 680, 90, 320, 440},
         {"counter", 360, 360, 300, 170},
         {"window", 380, 70, 260, 180}}}},
      {"study",
       {false,
        {{"bookcase", 30, 90, 240, 430},
         {"desk", 360, 360, 460, 170},
         {"window", 560, 70, 260, 200},
         {"frame", 320, 110, 160, 120},
         {"basket", 860, 420, 140, 110},
         {"rug", 280, 610, 520, 110}}}},
      {"attic",
       {false,
        {{"beams", 0, 0, W, 300},
         {"crate", 60, 320, 220, 200},
         {"trunk", 700, 380, 280, 150},
         {"window", 400, 60, 220, 180},
         {"lamp", 320, 200, 60, 150}}}},
      {"harbour",
       {true,
        {{"sea", 0, 330, W, 200},
         {"ship", 480, 170, 480, 220},
         {"pier", 0, 500, W, 268},
         {"crate", 60, 380, 180, 150},
         {"bollard", 380, 440, 70, 90}}}},
      {"lockers",
       {false,
        {{"lockers", 40, 80, 500, 450},
         {"lockers", 620, 80, 380, 450},
         {"bench", 200, 450, 600, 80},
         {"rug", 300, 620, 420, 90}}}},
      {"gym",
       {false,
        {{"window", 80, 70, 300, 180},
         {"weights", 440, 330, 320, 200},
         {"mat", 60, 560, 420, 140},
         {"frame", 620, 100, 200, 120},
         {"crate", 820, 330, 170, 200}}}},
      {"cabin",
       {false,
        {{"planks", 0, 0, W, 520},
         {"porthole", 130, 100, 150, 150},
         {"porthole", 740, 100, 150, 150},
         {"bed", 360, 330, 400, 200},
         {"trunk", 40, 400, 240, 130},
         {"lamp", 880, 250, 60, 160}}}},
      {"deck",
       {true,
        {{"sea", 0, 300, W, 160},
         {"planks", 0, 450, W, 318},
         {"railing", 0, 380, W, 80},
         {"mast", 460, 20, 50, 430},
         {"crate", 760, 420, 200, 150},
         {"bollard", 120, 470, 70, 90}}}},
    };
    // Done while the table is being built, because painting and colour lookup must agree on where
    // the clutter stands. Adding it in draw_room instead would leave room_colour unaware of it.
    for (auto& [name, place] : rooms) add_clutter(name, place);
    return rooms;
  }();
  return p;
}

// The rectangle joins whatever path is pending, so call this with no unfinished path or that shape
// is filled too. The fill leaves the path empty for the next shape.
void rect_fill(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1) {
  cairo_rectangle(cr, x, y, w, h);
  set(cr, c, alpha);
  cairo_fill(cr);
}

// The fill keeps the path so that the stroke follows the same edge. The stroke is 3 wide and
// centred on that edge, so the drawn box reaches 1.5 beyond the given size on each side.
void box_outline(cairo_t* cr, double x, double y, double w, double h, Rgb c, double r = 4) {
  rounded_rect(cr, x, y, w, h, r);
  set(cr, c);
  cairo_fill_preserve(cr);
  set(cr, darker(c, 0.45));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Picks a drawing by name and scales most of its parts from the item's box; a few parts reach
// outside it. Only some kinds take random numbers, so replacing a rug by a bookcase also changes
// the things scattered later from the same generator. A new kind needs a branch here, and an entry
// in item_colour too unless plain wood suits it.
void draw_item(cairo_t* cr, const Item& it, Rgb wall, Rgb floor, Rng& rng) {
  const std::string w = it.what;
  double x = it.x, y = it.y, iw = it.w, ih = it.h;
  Rgb wood{0.55, 0.36, 0.2};
  if (w == "tiles") {
    // Whole tiles are laid until the box is covered, so the last row and column can run past it: a
    // height of 520 takes 11 rows, and the last one ends at 527. The parity of column plus row
    // alternates two tints like a chequerboard.
    for (double ty = y; ty < y + ih; ty += 48)
      for (double tx = x; tx < x + iw; tx += 48) {
        cairo_rectangle(cr, tx + 1, ty + 1, 46, 46);
        set(cr, lighter(wall, 0.25 + 0.1 * ((static_cast<int>(tx / 48) + static_cast<int>(ty / 48)) % 2)));
        cairo_fill(cr);
      }
  } else if (w == "planks") {
    // Each board is 38 high in a step of 40, and the 2 left over let the background show as a
    // joint.
    for (double ty = y; ty < y + ih; ty += 40) {
      rect_fill(cr, x, ty, iw, 38, mix(wood, floor, rng.uniform(0.2, 0.5)));
    }
  } else if (w == "window") {
    box_outline(cr, x, y, iw, ih, {0.95, 0.95, 0.92}, 6);
    cairo_rectangle(cr, x + 12, y + 12, iw - 24, ih - 24);
    fill_vertical(cr, y, y + ih, {0.55, 0.8, 1}, {0.85, 0.95, 1});
    // The two crossing bars have the frame's colour and are painted after the glass, which would
    // otherwise cover them.
    rect_fill(cr, x + iw / 2 - 4, y + 12, 8, ih - 24, {0.95, 0.95, 0.92});
    rect_fill(cr, x + 12, y + ih / 2 - 4, iw - 24, 8, {0.95, 0.95, 0.92});
  } else if (w == "mirror") {
    ellipse(cr, x + iw / 2, y + ih / 2, iw / 2, ih / 2);
    set(cr, {0.85, 0.92, 0.98});
    cairo_fill_preserve(cr);
    set(cr, {0.7, 0.6, 0.3});
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  } else if (w == "sink") {
    box_outline(cr, x + iw * 0.1, y + ih * 0.4, iw * 0.8, ih * 0.6, {0.95, 0.95, 0.97}, 10);
    ellipse(cr, x + iw / 2, y + ih * 0.4, iw / 2, ih * 0.2);
    set(cr, {0.98, 0.98, 1});
    cairo_fill(cr);
  } else if (w == "bathtub") {
    box_outline(cr, x, y, iw, ih, {0.97, 0.97, 0.98}, 40);
    rect_fill(cr, x + 30, y + ih - 6, 30, 24, {0.75, 0.75, 0.8});
    rect_fill(cr, x + iw - 60, y + ih - 6, 30, 24, {0.75, 0.75, 0.8});
  } else if (w == "towel" || w == "line") {
    if (w == "line") {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + iw, y);
      set(cr, {0.3, 0.3, 0.3});
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      for (int i = 0; i < 4; ++i) {
        Rgb c = hex(i % 2 ? "#ef9a9a" : "#90caf9");
        box_outline(cr, x + 20 + i * (iw / 4), y, iw / 4 - 30, ih * (0.6 + 0.1 * (i % 3)), c, 3);
      }
    } else {
      box_outline(cr, x, y, iw, ih, {0.9, 0.5, 0.5}, 6);
      rect_fill(cr, x, y + ih * 0.8, iw, 8, {1, 1, 1});
    }
  } else if (w == "rug" || w == "mat") {
    Rgb c = mix(floor, hex("#c62828"), 0.5);
    ellipse(cr, x + iw / 2, y + ih / 2, iw / 2, ih / 2);
    set(cr, c);
    cairo_fill_preserve(cr);
    set(cr, lighter(c, 0.4));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    ellipse(cr, x + iw / 2, y + ih / 2, iw * 0.36, ih * 0.32);
    set(cr, darker(c, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {  // a border of diamonds
      // Twelve diamonds 30 degrees apart. Their centres lie on an ellipse with radii of 0.43 and
      // 0.4 of the box, which runs between the inner ring at 0.36 and 0.32 and the rim at 0.5.
      double a = i * M_PI / 6, px = x + iw / 2 + std::cos(a) * iw * 0.43, py = y + ih / 2 + std::sin(a) * ih * 0.4;
      cairo_move_to(cr, px, py - 6);
      cairo_line_to(cr, px + 8, py);
      cairo_line_to(cr, px, py + 6);
      cairo_line_to(cr, px - 8, py);
      cairo_close_path(cr);
      set(cr, lighter(c, 0.3));
      cairo_fill(cr);
    }
  } else if (w == "bed") {
    box_outline(cr, x, y + ih * 0.3, iw, ih * 0.5, {0.95, 0.95, 1}, 12);
    box_outline(cr, x, y, 30, ih, wood, 6);
    box_outline(cr, x + 40, y + ih * 0.22, 110, 50, {1, 1, 1}, 20);
    box_outline(cr, x + iw * 0.35, y + ih * 0.35, iw * 0.65, ih * 0.45, mix(wall, {0.3, 0.2, 0.6}, 0.5), 10);
  } else if (w == "frame") {
    box_outline(cr, x, y, iw, ih, {0.7, 0.55, 0.25}, 3);
    cairo_rectangle(cr, x + 10, y + 10, iw - 20, ih - 20);
    fill_vertical(cr, y, y + ih, {0.5, 0.75, 0.95}, {0.4, 0.65, 0.3});
    cairo_move_to(cr, x + 10, y + ih - 10);
    cairo_line_to(cr, x + iw * 0.4, y + ih * 0.4);
    cairo_line_to(cr, x + iw * 0.65, y + ih * 0.7);
    cairo_line_to(cr, x + iw - 10, y + ih - 10);
    set(cr, {0.35, 0.45, 0.3});
    cairo_fill(cr);
  } else if (w == "wardrobe" || w == "fridge" || w == "cupboard") {
    Rgb c = w == "fridge" ? Rgb{0.92, 0.94, 0.96} : wood;
    box_outline(cr, x, y, iw, ih, c, 6);
    if (w == "cupboard") {
      // Three dividers make four doors; on a cupboard 380 wide they stand 95 apart. The wardrobe
      // and fridge in the other branch get a single divider with a handle on either side of it.
      for (int i = 1; i < 4; ++i) rect_fill(cr, x + i * iw / 4 - 2, y + 6, 4, ih - 12, darker(c, 0.4));
    } else {
      rect_fill(cr, x + iw / 2 - 2, y + 6, 4, ih - 12, darker(c, 0.4));
      rect_fill(cr, x + iw / 2 - 18, y + ih / 2, 10, 40, darker(c, 0.5));
      rect_fill(cr, x + iw / 2 + 8, y + ih / 2, 10, 40, darker(c, 0.5));
    }
  } else if (w == "lamp") {
    rect_fill(cr, x + iw / 2 - 4, y + ih * 0.3, 8, ih * 0.7, {0.3, 0.3, 0.3});
    cairo_move_to(cr, x, y + ih * 0.32);
    cairo_line_to(cr, x + iw * 0.25, y);
    cairo_line_to(cr, x + iw * 0.75, y);
    cairo_line_to(cr, x + iw, y + ih * 0.32);
    cairo_close_path(cr);
    set(cr, {1, 0.9, 0.6});
    cairo_fill(cr);
    rect_fill(cr, x + iw * 0.1, y + ih - 8, iw * 0.8, 8, {0.3, 0.3, 0.3});
  } else if (w == "fence") {
    for (double fx = x; fx < x + iw; fx += 44) box_outline(cr, fx + 4, y, 34, ih, {0.9, 0.88, 0.8}, 4);
    rect_fill(cr, x, y + 30, iw, 12, {0.85, 0.82, 0.72});
  } else if (w == "tree") {
    rect_fill(cr, x + iw * 0.42, y + ih * 0.5, iw * 0.16, ih * 0.5, {0.45, 0.3, 0.15});
    for (int i = 0; i < 5; ++i) {
      ellipse(cr, x + iw * (0.3 + 0.1 * i), y + ih * (0.2 + 0.08 * (i % 3)), iw * 0.3, ih * 0.2);
      set(cr, hex(i % 2 ? "#388e3c" : "#43a047"));
      cairo_fill(cr);
    }
  } else if (w == "bush") {
    for (int i = 0; i < 4; ++i) {
      ellipse(cr, x + iw * (0.2 + 0.2 * i), y + ih * 0.55, iw * 0.22, ih * 0.45);
      set(cr, hex(i % 2 ? "#2e7d32" : "#388e3c"));
      cairo_fill(cr);
    }
  } else if (w == "path") {
    cairo_move_to(cr, x + iw * 0.35, y);
    cairo_line_to(cr, x + iw * 0.65, y);
    cairo_line_to(cr, x + iw, y + ih);
    cairo_line_to(cr, x, y + ih);
    cairo_close_path(cr);
    set(cr, {0.8, 0.7, 0.5});
    cairo_fill(cr);
  } else if (w == "bench") {
    box_outline(cr, x, y, iw, ih * 0.3, wood, 4);
    rect_fill(cr, x + 10, y + ih * 0.3, 14, ih * 0.7, darker(wood, 0.3));
    rect_fill(cr, x + iw - 24, y + ih * 0.3, 14, ih * 0.7, darker(wood, 0.3));
  } else if (w == "counter" || w == "desk" || w == "stove") {
    Rgb c = w == "stove" ? Rgb{0.85, 0.85, 0.88} : wood;
    box_outline(cr, x, y, iw, ih, c, 4);
    // The top board overhangs by 6 at each side and rises 4 above the item's box. It is painted
    // after the body so that it hides the body's upper outline.
    rect_fill(cr, x - 6, y - 4, iw + 12, 14, darker(c, 0.2));
    if (w == "stove") {
      ellipse(cr, x + iw * 0.3, y + 4, 26, 6);
      ellipse(cr, x + iw * 0.7, y + 4, 26, 6);
      set(cr, {0.2, 0.2, 0.2});
      cairo_fill(cr);
    } else {
      for (int i = 1; i < 3; ++i) rect_fill(cr, x + i * iw / 3 - 2, y + 16, 4, ih - 22, darker(c, 0.35));
    }
  } else if (w == "bookcase" || w == "shoerack" || w == "storeshelf") {
    box_outline(cr, x, y, iw, ih, darker(wood, 0.2), 4);
    // The height inside the case, less 10 at the top and bottom, is shared by four rows. A case
    // 430 high gets rows of 102.5, each closed by a board 8 thick on which the contents stand.
    int rows = 4;
    for (int r = 0; r < rows; ++r) {
      double sy = y + 10 + r * (ih - 20) / rows;
      double sh = (ih - 20) / rows;
      rect_fill(cr, x + 8, sy + sh - 8, iw - 16, 8, darker(wood, 0.45));
      double bx = x + 12;
      // Stopping 30 short of the side matters for books and goods, which are up to 30 wide: one
      // that starts just before the limit still ends inside the case.
      while (bx < x + iw - 30) {
        double bw = rng.uniform(14, 30);
        double bh = sh * rng.uniform(0.5, 0.85);
        Rgb c = mix(hex("#e57373"), hex("#64b5f6"), rng.uniform(0, 1));
        if (w == "shoerack") {
          ellipse(cr, bx + bw, sy + sh - 18, bw, 10);
          set(cr, darker(c, 0.3));
          cairo_fill(cr);
          // A shoe is an ellipse with bw as its half width, so it needs twice bw plus a gap of 10
          // before the next one.
          bx += bw * 2 + 10;
          continue;
        }
        if (w == "storeshelf") c = mix(hex("#ffb74d"), hex("#81c784"), rng.uniform(0, 1));
        box_outline(cr, bx, sy + sh - 8 - bh, bw, bh, c, 2);
        bx += bw + 3;
      }
    }
  } else if (w == "sofa") {
    Rgb c = mix(wall, hex("#5d4037"), 0.6);
    box_outline(cr, x, y, iw, ih * 0.55, c, 20);
    // The seat is 20 wider than the item's box on each side. Placement of clutter and colour
    // lookup know only the box, so these ends count as free space there.
    box_outline(cr, x - 20, y + ih * 0.35, iw + 40, ih * 0.5, c, 20);
    rect_fill(cr, x + 10, y + ih * 0.85, 16, ih * 0.15, {0.2, 0.15, 0.1});
    rect_fill(cr, x + iw - 26, y + ih * 0.85, 16, ih * 0.15, {0.2, 0.15, 0.1});
  } else if (w == "plant") {
    box_outline(cr, x + iw * 0.2, y + ih * 0.65, iw * 0.6, ih * 0.35, {0.75, 0.4, 0.25}, 6);
    for (int i = 0; i < 6; ++i) {
      ellipse(cr, x + iw * (0.2 + 0.12 * i), y + ih * (0.2 + 0.07 * (i % 3)), iw * 0.22, ih * 0.22);
      set(cr, hex(i % 2 ? "#2e7d32" : "#43a047"));
      cairo_fill(cr);
    }
  } else if (w == "rack") {
    rect_fill(cr, x, y, iw, 8, {0.4, 0.4, 0.45});
    for (int i = 0; i < 5; ++i) {
      Rgb c = mix(hex("#ba68c8"), hex("#4fc3f7"), i / 4.0);
      box_outline(cr, x + 10 + i * iw / 5, y + 12, iw / 5 - 20, ih * (0.6 + 0.08 * (i % 3)), c, 8);
    }
  } else if (w == "mannequin") {
    ellipse(cr, x + iw / 2, y + 30, 28, 30);
    set(cr, {0.9, 0.85, 0.75});
    cairo_fill(cr);
    box_outline(cr, x + 10, y + 60, iw - 20, ih * 0.55, hex("#f06292"), 30);
    rect_fill(cr, x + iw / 2 - 5, y + ih * 0.7, 10, ih * 0.3, {0.3, 0.3, 0.3});
  } else if (w == "tvstand") {
    box_outline(cr, x, y + ih * 0.7, iw, ih * 0.3, wood, 4);
  } else if (w == "washer") {
    box_outline(cr, x, y, iw, ih, {0.95, 0.96, 0.98}, 10);
    ellipse(cr, x + iw / 2, y + ih * 0.58, iw * 0.32, iw * 0.32);
    set(cr, {0.55, 0.75, 0.9});
    cairo_fill_preserve(cr);
    set(cr, {0.5, 0.5, 0.55});
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  } else if (w == "basket") {
    box_outline(cr, x, y, iw, ih, {0.8, 0.65, 0.4}, 14);
    for (int i = 1; i < 6; ++i) rect_fill(cr, x + i * iw / 6, y + 6, 3, ih - 12, {0.6, 0.45, 0.25});
  } else if (w == "shelf") {
    box_outline(cr, x, y, iw, ih, wood, 3);
  } else if (w == "pegboard") {
    box_outline(cr, x, y, iw, ih, {0.8, 0.7, 0.5}, 4);
    for (double py = y + 20; py < y + ih; py += 30)
      for (double px = x + 20; px < x + iw; px += 30) {
        ellipse(cr, px, py, 2.5, 2.5);
        set(cr, {0.5, 0.4, 0.3});
        cairo_fill(cr);
      }
  } else if (w == "crate" || w == "trunk") {
    Rgb c = w == "trunk" ? Rgb{0.45, 0.25, 0.15} : Rgb{0.75, 0.55, 0.3};
    box_outline(cr, x, y, iw, ih, c, 4);
    cairo_move_to(cr, x + 8, y + 8);
    cairo_line_to(cr, x + iw - 8, y + ih - 8);
    cairo_move_to(cr, x + iw - 8, y + 8);
    cairo_line_to(cr, x + 8, y + ih - 8);
    set(cr, darker(c, 0.35));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  } else if (w == "target") {
    for (int i = 0; i < 4; ++i) {
      // Rings are painted from the largest to the smallest, as each one covers the middle of the
      // one before. For a target 160 wide the radii are about 80, 62, 44 and 27, in red, white,
      // red and white.
      ellipse(cr, x + iw / 2, y + ih / 2, iw / 2 - i * iw / 9, ih / 2 - i * ih / 9);
      set(cr, i % 2 ? Rgb{1, 1, 1} : Rgb{0.85, 0.15, 0.15});
      cairo_fill(cr);
    }
  } else if (w == "train") {
    box_outline(cr, x - 10, y, iw + 20, ih, hex("#c62828"), 30);
    // The limit of 80 before the end keeps whole windows on the train. At a width of 1024 they
    // start at 40, 180 and so on up to 880, and the last one ends at 980.
    for (double wx = x + 40; wx < x + iw - 80; wx += 140) box_outline(cr, wx, y + 30, 100, 80, {0.8, 0.9, 1}, 8);
  } else if (w == "platform") {
    rect_fill(cr, x, y, iw, ih, {1, 0.85, 0.2});
  } else if (w == "clockpost") {
    rect_fill(cr, x + iw / 2 - 6, y + 60, 12, ih - 60, {0.3, 0.3, 0.3});
    ellipse(cr, x + iw / 2, y + 50, 50, 50);
    set(cr, {1, 1, 0.95});
    cairo_fill_preserve(cr);
    set(cr, {0.2, 0.2, 0.2});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  } else if (w == "building") {
    box_outline(cr, x, y, iw, ih, mix(wall, {0.5, 0.4, 0.35}, 0.6), 2);
    // The loop limits keep each 40 x 50 window inside the walls, with at least 10 to spare at the
    // right and at the bottom.
    for (double wy = y + 30; wy < y + ih - 60; wy += 80)
      for (double wx = x + 25; wx < x + iw - 50; wx += 70) rect_fill(cr, wx, wy, 40, 50, {1, 0.95, 0.7});
  } else if (w == "road") {
    rect_fill(cr, x, y, iw, ih, {0.3, 0.3, 0.32});
    for (double rx = x + 20; rx < x + iw; rx += 140) rect_fill(cr, rx, y + ih / 2 - 5, 80, 10, {1, 1, 1});
  } else if (w == "sea") {
    cairo_rectangle(cr, x, y, iw, ih);
    fill_vertical(cr, y, y + ih, hex("#4fc3f7"), hex("#01579b"));
    for (int i = 0; i < 12; ++i) {
      double wx = rng.uniform(x, x + iw), wy = rng.uniform(y + 10, y + ih - 10);
      cairo_move_to(cr, wx, wy);
      cairo_curve_to(cr, wx + 10, wy - 6, wx + 20, wy - 6, wx + 30, wy);
      set(cr, {1, 1, 1}, 0.6);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  } else if (w == "ship") {
    cairo_move_to(cr, x, y + ih * 0.5);
    cairo_line_to(cr, x + iw, y + ih * 0.5);
    cairo_line_to(cr, x + iw * 0.88, y + ih);
    cairo_line_to(cr, x + iw * 0.1, y + ih);
    cairo_close_path(cr);
    set(cr, {0.2, 0.25, 0.35});
    cairo_fill(cr);
    box_outline(cr, x + iw * 0.3, y + ih * 0.15, iw * 0.4, ih * 0.36, {0.95, 0.95, 0.95}, 6);
  } else if (w == "pier") {
    for (double py = y; py < y + ih; py += 36) rect_fill(cr, x, py, iw, 34, mix(wood, floor, rng.uniform(0.1, 0.4)));
  } else if (w == "bollard") {
    box_outline(cr, x, y, iw, ih, {0.25, 0.25, 0.28}, 14);
  } else if (w == "lockers") {
    // Only whole doors are drawn, so a row may run past its box. The 500 wide bank at x 40 gets
    // six doors and ends at 610, just short of the second bank at 620.
    for (double lx = x; lx < x + iw - 10; lx += 96) {
      box_outline(cr, lx, y, 90, ih, hex("#607d8b"), 4);
      for (int i = 0; i < 4; ++i) rect_fill(cr, lx + 20, y + 30 + i * 8, 50, 4, darker(hex("#607d8b"), 0.4));
    }
  } else if (w == "weights") {
    rect_fill(cr, x + 30, y + ih * 0.4, iw - 60, 12, {0.5, 0.5, 0.55});
    box_outline(cr, x, y + ih * 0.1, 50, ih * 0.7, {0.15, 0.15, 0.18}, 8);
    box_outline(cr, x + iw - 50, y + ih * 0.1, 50, ih * 0.7, {0.15, 0.15, 0.18}, 8);
  } else if (w == "beams") {
    // The four beams start a third of the width apart at the top and end only 40 apart around the
    // middle, so they seem to run away from the viewer.
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, x + i * iw / 3 - 40, y);
      cairo_line_to(cr, x + i * iw / 3 + 40, y);
      cairo_line_to(cr, x + iw / 2 + (i - 1.5) * 40, y + ih);
      cairo_line_to(cr, x + iw / 2 + (i - 1.5) * 40 - 30, y + ih);
      cairo_close_path(cr);
      set(cr, darker(wood, 0.3));
      cairo_fill(cr);
    }
  } else if (w == "porthole") {
    ellipse(cr, x + iw / 2, y + ih / 2, iw / 2, ih / 2);
    set(cr, {0.5, 0.8, 1});
    cairo_fill_preserve(cr);
    set(cr, {0.75, 0.6, 0.25});
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
  } else if (w == "railing") {
    rect_fill(cr, x, y, iw, 10, {0.95, 0.95, 0.95});
    for (double rx = x; rx < x + iw; rx += 60) rect_fill(cr, rx, y, 8, ih, {0.95, 0.95, 0.95});
  } else if (w == "mast") {
    rect_fill(cr, x, y, iw, ih, darker(wood, 0.2));
  } else if (w == "wallshelf") {
    // books and jars standing on a plank on two brackets
    double bx = x + 6;
    // Fills the shelf from left to right. A jar and a leaning book each advance bx by their own
    // width and then skip the rest of the step; an upright book falls through to the end.
    while (bx < x + iw - 16) {
      double bw = rng.uniform(9, 18), bh = (ih - 12) * rng.uniform(0.45, 0.95);
      Rgb c = mix(hex(rng.below(2) ? "#a1887f" : "#7986cb"), wall, rng.uniform(0.2, 0.6));
      if (rng.below(5) == 0) {  // a jar
        box_outline(cr, bx, y + ih - 10 - bh * 0.6, bw + 10, bh * 0.6, lighter(c, 0.3), 5);
        bx += bw + 14;
        continue;
      }
      if (rng.below(6) == 0) {  // a book leaning on the last one
        cairo_save(cr);
        // The origin moves to the foot of the book so that it tilts about the point where it
        // stands. The advance of bh * 0.35 below makes room for the tilted top: a book 60 high
        // leans over by about 21.
        cairo_translate(cr, bx, y + ih - 10);
        cairo_rotate(cr, 0.35);
        box_outline(cr, 0, -bh, bw, bh, c, 2);
        cairo_restore(cr);
        bx += bw + bh * 0.35;
        continue;
      }
      box_outline(cr, bx, y + ih - 10 - bh, bw, bh, c, 2);
      rect_fill(cr, bx + 2, y + ih - 10 - bh * 0.75, bw - 4, 3, lighter(c, 0.4));
      bx += bw + 1;
    }
    // The plank comes after the books so that it covers their lower outlines. The brackets then
    // hang 16 below the item's box.
    box_outline(cr, x - 4, y + ih - 10, iw + 8, 10, darker(wood, 0.1), 2);
    for (double px : {x + 14, x + iw - 24}) rect_fill(cr, px, y + ih, 10, 16, darker(wood, 0.4));
  } else if (w == "smallframe") {
    box_outline(cr, x, y, iw, ih, mix(wood, {0.8, 0.65, 0.3}, 0.5), 3);
    cairo_rectangle(cr, x + 7, y + 7, iw - 14, ih - 14);
    fill_vertical(cr, y, y + ih, lighter(wall, 0.4), mix(wall, {0.4, 0.5, 0.3}, 0.4));
    ellipse(cr, x + iw / 2, y + ih * 0.45, iw * 0.14, ih * 0.16);  // a portrait
    set(cr, darker(wall, 0.35));
    cairo_fill(cr);
    ellipse(cr, x + iw / 2, y + ih - 7, iw * 0.28, ih * 0.2);
    cairo_fill(cr);
  } else if (w == "pottedplant") {
    for (int i = 0; i < 9; ++i) {  // leaves fanning out of the pot
      // The middle leaf, i = 4, points straight up at -90 degrees, as y runs down. The others fan
      // out in steps of 0.32 radians to about 73 degrees on either side, before the small random
      // turn.
      double a = -M_PI / 2 + (i - 4) * 0.32 + rng.uniform(-0.1, 0.1);
      double l = ih * rng.uniform(0.45, 0.7);
      cairo_save(cr);
      cairo_translate(cr, x + iw / 2, y + ih * 0.66);
      cairo_rotate(cr, a);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, l * 0.3, -l * 0.16, l * 0.75, -l * 0.14, l, 0);
      cairo_curve_to(cr, l * 0.75, l * 0.14, l * 0.3, l * 0.16, 0, 0);
      // Restoring brings back the unrotated axes but keeps the path, which is not part of cairo's
      // saved state. The leaf stays turned and is filled and outlined after the restore.
      cairo_restore(cr);
      fill_outlined(cr, mix(hex(i % 2 ? "#558b2f" : "#33691e"), wall, 0.15), 2);
    }
    // The pot is painted after the leaves: its rim at 0.64 of the height lies just above their
    // common root at 0.66 and hides it.
    cairo_move_to(cr, x + iw * 0.2, y + ih * 0.64);
    cairo_line_to(cr, x + iw * 0.8, y + ih * 0.64);
    cairo_line_to(cr, x + iw * 0.7, y + ih);
    cairo_line_to(cr, x + iw * 0.3, y + ih);
    cairo_close_path(cr);
    fill_outlined(cr, mix(hex("#bf6f4a"), floor, 0.25), 3);
  } else if (w == "bookstack") {
    double by = y + ih;
    // Books pile up from the bottom until the top of the pile is within 8 of the box's top. As a
    // book is at most 14 thick, the last one can rise no more than 6 above the box. An inset of up
    // to 10 with a width of iw - 10 keeps each book between the sides.
    for (int i = 0; by > y + 8; ++i) {
      double bh = rng.uniform(9, 14), inset = rng.uniform(0, 10);
      Rgb c = mix(hex(i % 2 ? "#8d6e63" : "#5c6bc0"), floor, rng.uniform(0.2, 0.5));
      box_outline(cr, x + inset, by - bh, iw - 10, bh, c, 2);
      by -= bh;
    }
  } else if (w == "flowerbed") {
    ellipse(cr, x + iw / 2, y + ih / 2, iw / 2, ih / 2);
    fill_outlined(cr, mix(hex("#388e3c"), floor, 0.3), 2);
    for (int i = 0; i < 9; ++i) {
      ellipse(cr, x + rng.uniform(iw * 0.15, iw * 0.85), y + rng.uniform(ih * 0.2, ih * 0.7), 5, 5);
      set(cr, hex(i % 3 == 0 ? "#fff59d" : i % 3 == 1 ? "#f48fb1" : "#ffffff"), 0.9);
      cairo_fill(cr);
    }
  } else if (w == "stones") {
    for (int i = 0; i < 4; ++i) {
      ellipse(cr, x + iw * (0.2 + 0.2 * i), y + ih * (0.5 + 0.1 * (i % 2)), iw * 0.14, ih * 0.4);
      fill_outlined(cr, mix({0.62, 0.62, 0.6}, floor, 0.3), 2);
    }
  } else {
    // A misspelt name in the table stops the run here instead of leaving a gap in the room.
    throw std::runtime_error("unknown room item '" + w + "'");
  }
}

// The colour that most of an item shows, for the things lying on it.
Rgb item_colour(const std::string& w, Rgb wall, Rgb floor) {
  Rgb wood{0.55, 0.36, 0.2};
  // Only colours that are the same in every room belong in this table. It is filled once, on the
  // first call, so a colour mixed from wall or floor would stay that of the first room; such kinds
  // are handled one by one below.
  static const std::map<std::string, Rgb> fixed = {
      {"window", {0.72, 0.88, 0.98}},   {"mirror", {0.85, 0.92, 0.98}},   {"sink", {0.95, 0.95, 0.97}},
      {"bathtub", {0.96, 0.96, 0.97}},  {"towel", {0.9, 0.5, 0.5}},       {"frame", {0.5, 0.68, 0.6}},
      {"fridge", {0.92, 0.94, 0.96}},   {"fence", {0.9, 0.88, 0.8}},      {"tree", {0.24, 0.53, 0.25}},
      {"bush", {0.2, 0.48, 0.22}},      {"path", {0.8, 0.7, 0.5}},        {"stove", {0.85, 0.85, 0.88}},
      {"plant", {0.24, 0.53, 0.25}},    {"pottedplant", {0.3, 0.5, 0.2}}, {"rack", {0.6, 0.6, 0.8}},
      {"mannequin", {0.94, 0.38, 0.57}}, {"washer", {0.9, 0.92, 0.95}},   {"basket", {0.8, 0.65, 0.4}},
      {"pegboard", {0.8, 0.7, 0.5}},    {"crate", {0.75, 0.55, 0.3}},     {"trunk", {0.45, 0.25, 0.15}},
      {"target", {0.9, 0.5, 0.5}},      {"train", {0.78, 0.16, 0.16}},    {"platform", {1, 0.85, 0.2}},
      {"road", {0.3, 0.3, 0.32}},       {"sea", {0.16, 0.55, 0.8}},       {"ship", {0.3, 0.34, 0.42}},
      {"bollard", {0.25, 0.25, 0.28}},  {"lockers", {0.38, 0.49, 0.55}},  {"weights", {0.3, 0.3, 0.34}},
      {"porthole", {0.5, 0.8, 1}},      {"railing", {0.9, 0.9, 0.9}},     {"stones", {0.6, 0.6, 0.58}},
      {"flowerbed", {0.3, 0.55, 0.3}},  {"clockpost", {0.9, 0.9, 0.86}}};
  auto it = fixed.find(w);
  if (it != fixed.end()) return it->second;
  if (w == "tiles") return lighter(wall, 0.3);
  if (w == "planks" || w == "pier") return mix(wood, floor, 0.35);
  // These mixes repeat the ones in draw_item for the same kinds. Change both together, or things
  // lying on a rug, sofa or bed are tinted for a colour that is no longer there.
  if (w == "rug" || w == "mat") return mix(floor, hex("#c62828"), 0.5);
  if (w == "bed") return mix(wall, {0.3, 0.2, 0.6}, 0.5);
  if (w == "sofa") return mix(wall, hex("#5d4037"), 0.6);
  if (w == "building") return mix(wall, {0.5, 0.4, 0.35}, 0.6);
  if (w == "bookcase" || w == "shoerack" || w == "storeshelf" || w == "wallshelf")
    return mix(darker(wood, 0.2), mix(hex("#e57373"), hex("#64b5f6"), 0.5), 0.35);
  if (w == "smallframe") return lighter(wall, 0.3);
  if (w == "bookstack") return mix(hex("#8d6e63"), floor, 0.35);
  if (w == "beams" || w == "mast") return darker(wood, 0.25);
  // The box of a washing line or a lamp is treated as see-through, so the wall's colour stands for
  // it.
  if (w == "line" || w == "lamp") return wall;
  // Every name that has not matched by now ends here, and unlike draw_item this raises no error. A
  // new kind that is not wooden has to be added above.
  return wood;  // wardrobe, cupboard, counter, desk, bench, shelf, tvstand
}

// Things lying about the room, drawn like its hidden objects: kinds that are
// on the object list too, others of the same sizes, some on top of each
// other, crowding round the spots but never over the middle of one.
void scatter_things(cairo_t* cr, const std::string& place, Rgb wall, Rgb floor, Rng& rng,
                    const std::vector<HiddenSpot>& hidden) {
  static const std::vector<std::string> kinds = {
      "key",    "cup",    "book",  "clock",     "phone", "camera",  "coin",   "ring",     "bell",    "apple",
      "heart",  "star",   "dice",  "card",      "envelope", "padlock", "bulb", "watch",   "ball",    "trophy",
      "flower", "hat",    "magnifier", "gem",   "mask",  "glove",   "badge",  "wallet",   "bottle",  "candle",
      "umbrella", "pen",  "perfume", "vase",    "torch", "tie",     "battery", "microphone", "shoe", "glasses",
      "fish",   "car",    "banana", "bone",     "knife", "pipe",    "scissors"};
  // Kinds that the player must find are kept apart from the rest. The random fillers come from
  // others alone, so a second copy of a wanted object appears only through the twins step, which
  // controls its distance.
  std::vector<std::string> hidden_kinds, others;
  for (const HiddenSpot& h : hidden)
    if (!h.icon.empty() && h.style == "object") hidden_kinds.push_back(h.icon);
  for (const std::string& k : kinds)
    if (std::find(hidden_kinds.begin(), hidden_kinds.end(), k) == hidden_kinds.end()) others.push_back(k);
  // the middle of every hidden object's box stays clear, and no thing hides under the panel strip
  auto fits = [&](double cx, double cy, double s) {
    // The whole square of the thing must stay 4 inside the left and right edges, start no higher
    // than 56, below the title strip, and end 4 above the panel.
    if (cx - s / 2 < 4 || cx + s / 2 > W - 4 || cy - s / 2 < 56 || cy + s / 2 > kPanelTop - 4) return false;
    // A thing is refused only when it is too near in both directions. For a spot 100 wide and a
    // thing of size 50 the limit across is 30 + 22.5 = 52.5, while they stop touching at 75: the
    // thing may cover the spot's rim but not its middle.
    for (const HiddenSpot& h : hidden)
      if (std::fabs(cx - h.cx()) < h.w * 0.3 + s * 0.45 && std::fabs(cy - h.cy()) < h.h * 0.3 + s * 0.45)
        return false;
    return true;
  };
  auto put = [&](const std::string& icon, double cx, double cy, double s) {
    // The tint is taken from what the room shows at the thing's centre, using the same wall and
    // floor colours as the painted room. The centre is set afterwards, since make_thing is given
    // only a size.
    Thing t = make_thing(icon, s, s, room_colour(place, wall, floor, cx, cy), rng);
    t.cx = cx;
    t.cy = cy;
    draw_thing(cr, t);
  };
  // Needs at least one kind that is not among the hidden ones, because the index is drawn below
  // the size of the list.
  auto any_other = [&]() -> const std::string& { return others[static_cast<size_t>(rng.below(static_cast<int>(others.size())))]; };
  // a crowd round each spot
  for (const HiddenSpot& h : hidden) {
    // At most two things per spot, with 30 attempts. A spot near a border or close to other spots
    // may get one or none.
    for (int n = 0, tries = 0; n < 2 && tries < 30; ++tries) {
      double s = rng.uniform(46, 74), a = rng.uniform(0, 2 * M_PI);
      // The centre lies on an ellipse just outside the spot's box. With a 100 x 100 spot and a
      // size of 60, angle 0 gives an offset of 65, beyond the limit of 57 in fits, and is
      // accepted. At 45 degrees both offsets are about 46 and the attempt is refused.
      double cx = h.cx() + std::cos(a) * (h.w / 2 + s * 0.25), cy = h.cy() + std::sin(a) * (h.h / 2 + s * 0.25);
      if (!fits(cx, cy, s)) continue;
      put(any_other(), cx, cy, s);
      ++n;
    }
  }
  // twins: a few kinds of the object list lie elsewhere too, far from the one that counts
  for (size_t i = 0; i < hidden.size() && i < 4; ++i) {
    // Steps of three spread the twins over the list instead of taking its first entries: ten spots
    // give indexes 0, 3, 6 and 9.
    const HiddenSpot& h = hidden[(i * 3) % hidden.size()];
    if (h.icon.empty() || h.style != "object") continue;
    for (int tries = 0; tries < 60; ++tries) {
      double s = rng.uniform(50, 72), cx = rng.uniform(40, W - 40), cy = rng.uniform(80, kPanelTop - 40);
      // The distance of 240 is measured only from the spot that the twin copies, while fits keeps
      // it off the middle of every spot. After 60 failed attempts this twin is left out.
      if (std::hypot(cx - h.cx(), cy - h.cy()) < 240 || !fits(cx, cy, s)) continue;
      put(h.icon, cx, cy, s);
      break;
    }
  }
  // and everywhere else
  for (int n = 0, tries = 0; n < 34 && tries < 400; ++tries) {
    // Only the hidden spots are checked and not the things already lying there, so these pile up
    // on each other and on the earlier ones. The limit of 400 attempts matters in rooms with many
    // or large spots.
    double s = rng.uniform(42, 84), cx = rng.uniform(30, W - 30), cy = rng.uniform(70, kPanelTop - 30);
    if (!fits(cx, cy, s)) continue;
    put(any_other(), cx, cy, s);
    ++n;
  }
}

// Where a hidden object is itself a panel card, it is pinned among cards like it.
void pin_cards(cairo_t* cr, Rng& rng, const std::vector<HiddenSpot>& hidden) {
  static const char* hues[] = {"#00897b", "#3949ab", "#f4511e", "#7cb342", "#8e24aa", "#fdd835"};
  static const char* icons[] = {"bell", "star", "car", "banana", "umbrella", "heart"};
  for (const HiddenSpot& h : hidden) {
    if (h.style != "panelpic") continue;
    // Each row holds an offset across in card widths, an offset down in card heights, and a tilt
    // in radians. The first card sits 1.12 widths to the left, which leaves a gap of 0.12 widths
    // before it is tilted.
    const double offsets[][3] = {{-1.12, -0.15, -0.07}, {1.12, 0.1, 0.06}, {-0.5, 1.25, 0.1}, {0.62, 1.3, -0.05}};
    // The start is random but k moves on after each placed card, so the four cards at most round
    // one spot differ in both picture and colour.
    int k = rng.below(6);
    for (const auto& o : offsets) {
      double cx = h.cx() + o[0] * h.w, cy = h.cy() + o[1] * h.h;
      // Cards that would cross a side of the screen are dropped. Below, a full card height is
      // asked for although only half of it lies under the centre, which leaves room for the tilt
      // above the panel.
      if (cx - h.w / 2 < 0 || cx + h.w / 2 > W || cy + h.h > kPanelTop) continue;
      cairo_save(cr);
      // Moves to the card's centre, turns, and moves back by half its size, so that the card tilts
      // about its middle instead of its corner.
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, o[2]);
      cairo_translate(cr, -h.w / 2, -h.h / 2);
      std::string icon = icons[k % 6];
      panel_card(cr, h.w, h.h, icon, icon_word(icon), hex(hues[k % 6]));
      cairo_restore(cr);
      ellipse(cr, cx, cy - h.h / 2 + 4, 4, 4);  // the pin
      set(cr, {0.8, 0.15, 0.15});
      cairo_fill(cr);
      ++k;
    }
  }
}

// The title is measured with the very style it is drawn in, because the plate is sized from the
// result: a text 200 wide gets a plate of 248 x 44. The plate has to be painted first, as the text
// lies on it.
void ribbon(cairo_t* cr, const std::string& title, double cx, double cy, double max_w, Rgb col) {
  TextStyle st = style(Font::title, 30, {1, 0.95, 0.7}, 4, {0.15, 0.08, 0.02}, max_w - 40);
  double tw = measure(cr, title, st);
  rounded_rect(cr, cx - tw / 2 - 24, cy - 22, tw + 48, 44, 20);
  set(cr, darker(col, 0.5), 0.8);
  cairo_fill_preserve(cr);
  set(cr, {1, 0.82, 0.3}, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  text(cr, title, cx, cy, st);
}

}  // namespace

// Answers from the item boxes, not from painted pixels: shapes inside a box, shading and wallpaper
// are ignored. Edges belong to the box. An unknown place is an error, as in draw_room.
Rgb room_colour(const std::string& place, Rgb wall, Rgb floor, double x, double y) {
  auto it = places().find(place);
  if (it == places().end()) throw std::runtime_error("unknown place '" + place + "'");
  const Place& p = it->second;
  for (auto item = p.items.rbegin(); item != p.items.rend(); ++item)  // the last drawn is on top
    if (x >= item->x && x <= item->x + item->w && y >= item->y && y <= item->y + item->h)
      return item_colour(item->what, wall, floor);
  // This 530 is the horizon of draw_room. The two must change together, or things near the line
  // take the colour of the wrong side.
  if (y >= 530) return floor;
  // Follows the sky gradient that draw_room paints from 0 to 530, so a point at y 265 gets the
  // colour halfway between the two blues.
  return p.outdoor ? mix(hex("#64b5f6"), hex("#e3f2fd"), y / 530) : wall;
}

// Also used for the small previews on the level-selection slots.
void draw_room(cairo_t* cr, const std::string& place, Rgb wall, Rgb floor, const std::string& title, Rng& rng,
               const std::vector<HiddenSpot>& hidden) {
  // Everything is drawn in 1024 x 768 units whatever the size of the target, so a caller with a
  // smaller picture must scale the context first, as slot does.
  auto it = places().find(place);
  if (it == places().end()) throw std::runtime_error("unknown place '" + place + "'");
  const Place& p = it->second;
  double horizon = 530;
  cairo_rectangle(cr, 0, 0, W, horizon);
  if (p.outdoor)
    fill_vertical(cr, 0, horizon, hex("#64b5f6"), hex("#e3f2fd"));
  else
    fill_vertical(cr, 0, horizon, lighter(wall, 0.15), darker(wall, 0.15));
  if (!p.outdoor) {  // wallpaper: stripes with a small flower between them
    // The stripes are 22 wide in steps of 64. The flowers start at 43, the middle of the free band
    // from 22 to 64.
    for (double x = 0; x < W; x += 64) {
      cairo_rectangle(cr, x, 0, 22, horizon);
      set(cr, lighter(wall, 0.3), 0.25);
      cairo_fill(cr);
    }
    const double petals[4][2] = {{-4, 0}, {4, 0}, {0, -4}, {0, 4}};
    for (double y = 20; y < horizon - 20; y += 48)
      for (double x = 43; x < W; x += 64) {
        // Flowers in odd columns drop by 24, half the row step of 48, which staggers the pattern:
        // column 43 is index 0 and column 107 is index 1.
        double fy = y + (static_cast<int>(x / 64) % 2) * 24;
        for (const auto& d : petals) ellipse(cr, x + d[0], fy + d[1], 3, 3);
        set(cr, darker(wall, 0.18), 0.45);
        cairo_fill(cr);
      }
  } else {
    for (int i = 0; i < 4; ++i) {  // clouds
      double cx = rng.uniform(60, W - 60), cy = rng.uniform(40, 200);
      for (int k = 0; k < 3; ++k) {
        ellipse(cr, cx + k * 34 - 34, cy + (k == 1 ? -12 : 0), 40, 26);
        set(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
      }
    }
  }
  cairo_rectangle(cr, 0, horizon, W, H - horizon);
  fill_vertical(cr, horizon, H, floor, darker(floor, 0.3));
  if (!p.outdoor) {
    // Each line is drawn towards the centre by 0.6 at the horizon: the one that leaves the bottom
    // edge at -200 meets the wall at 84.8. Starting and ending 200 outside the picture fills the
    // lower corners.
    for (double x = -200; x < W + 200; x += 90) {  // floor boards in perspective
      cairo_move_to(cr, W / 2 + (x - W / 2) * 0.6, horizon);
      cairo_line_to(cr, x, H);
      set(cr, darker(floor, 0.25), 0.5);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    // The skirting hides the seam between wall and floor from 520 to 534. It comes before the
    // items so that furniture stands in front of it.
    cairo_rectangle(cr, 0, horizon - 10, W, 14);
    set(cr, darker(wall, 0.45));
    cairo_fill(cr);
  } else {
    for (int i = 0; i < 60; ++i) {  // grass or gravel specks
      ellipse(cr, rng.uniform(0, W), rng.uniform(horizon, H), 6, 3);
      set(cr, darker(floor, 0.3), 0.5);
      cairo_fill(cr);
    }
  }
  // The order matters from here on: things lie on the furniture they are tinted for, cards go over
  // both, and the ribbon stays readable on top. All but the ribbon share one generator, so this
  // order also decides what the random choices turn out to be.
  for (const Item& item : p.items) draw_item(cr, item, wall, floor, rng);
  scatter_things(cr, place, wall, floor, rng, hidden);
  pin_cards(cr, rng, hidden);
  if (!title.empty()) ribbon(cr, title, W / 2, 24, 640, mix(wall, floor, 0.5));
}

namespace {

// Paints at full size without looking at c.w and c.h. The fallback wall and floor colours must
// equal those in the clutter overlay, which works out this picture's colours again from the same
// look.
void room(Ctx& c) {
  draw_room(c.cr, c.look().get("place"), c.colour("wall", "#90a4ae"), c.colour("floor", "#6d4c41"),
            c.look().get("title"), c.rng, hidden_spots(c.manifest, c.entry.owner));
}

// An empty or unknown motif is no error here and leaves the plain gradient. Title and subtitle are
// both optional.
void screen(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb top = c.colour("top", "#1a237e"), bottom = c.colour("bottom", "#0d1026");
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  fill_vertical(cr, 0, c.h, top, bottom);
  std::string motif = c.look().get("motif");
  if (motif == "magnifier") {
    for (int i = 0; i < 10; ++i) {  // footprints crossing the screen
      double x = 80 + i * 95, y = 640 - i * 22 + (i % 2) * 30;
      // The icon is painted into a group first and then laid down as one image at 0.35. Painting
      // its parts faintly one by one would let overlaps show through.
      cairo_push_group(cr);
      draw_icon(cr, "footprint", x, y, 40, 50, lighter(top, 0.4));
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.35);
    }
    cairo_push_group(cr);
    draw_icon(cr, "magnifier", 640, 380, 360, 360, lighter(top, 0.5));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.25);
  } else if (motif == "city") {
    ellipse(cr, 820, 130, 60, 60);
    set(cr, {1, 0.97, 0.8}, 0.9);
    cairo_fill(cr);
    double x = 0;
    // Houses are added until one passes the right edge. Windows are 12 wide and start more than 20
    // before the house's side, so they stay on the wall, and each is lit when a draw below three
    // gives zero.
    while (x < c.w) {
      double bw = c.rng.uniform(60, 130), bh = c.rng.uniform(150, 330);
      cairo_rectangle(cr, x, c.h - bh, bw, bh);
      set(cr, darker(bottom, 0.3));
      cairo_fill(cr);
      for (double wy = c.h - bh + 20; wy < c.h - 30; wy += 36)
        for (double wx = x + 12; wx < x + bw - 20; wx += 26)
          if (c.rng.below(3) == 0) {
            cairo_rectangle(cr, wx, wy, 12, 16);
            set(cr, {1, 0.9, 0.5}, 0.8);
            cairo_fill(cr);
          }
      x += bw + 6;
    }
  } else if (motif == "files") {
    for (int i = 0; i < 16; ++i) {
      double x = c.rng.uniform(-40, c.w - 100), y = c.rng.uniform(-20, c.h - 100);
      cairo_save(cr);
      // The origin goes to the middle of the 160 x 120 sheet so that the random turn is about its
      // centre.
      cairo_translate(cr, x + 80, y + 60);
      cairo_rotate(cr, c.rng.uniform(-0.4, 0.4));
      rounded_rect(cr, -80, -60, 160, 120, 8);
      set(cr, lighter(top, 0.35), 0.25);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  } else if (motif == "lineup") {
    for (int i = 0; i < 9; ++i) {  // height chart
      // Nine marks from 200 at y 140 down to 120 at y 540, so 50 on the screen stand for 10 on the
      // chart.
      double y = 140 + i * 50;
      cairo_rectangle(cr, 0, y, c.w, 3);
      set(cr, {1, 1, 1}, 0.35);
      cairo_fill(cr);
      TextStyle st = style(Font::bold, 16, {1, 1, 1});
      text(cr, std::to_string(200 - i * 10), 26, y - 12, st);
      text(cr, std::to_string(200 - i * 10), c.w - 26, y - 12, st);
    }
  }
  std::string title = c.look().get("title");
  if (!title.empty()) ribbon(cr, title, c.w / 2, 40, 700, top);
  std::string sub = c.look().get("subtitle");
  if (!sub.empty()) {
    TextStyle st = style(Font::title, 30, {1, 0.9, 0.6}, 3);
    text(cr, sub, c.w / 2, 90, st);
  }
}

// A pattern that matches no branch leaves only the gradient, without an error; overlay, in
// contrast, rejects an unknown kind.
void board(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#8d6e63");
  std::string pattern = c.look().get("pattern");
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  fill_vertical(cr, 0, c.h, lighter(col, 0.1), darker(col, 0.3));
  if (pattern == "cork") {
    for (int i = 0; i < 1400; ++i) {
      ellipse(cr, c.rng.uniform(0, c.w), c.rng.uniform(0, c.h), c.rng.uniform(1, 3), c.rng.uniform(1, 3));
      set(cr, c.rng.below(2) ? darker(col, 0.3) : lighter(col, 0.2), 0.6);
      cairo_fill(cr);
    }
    // The path runs 12 inside the edge and the stroke is 24 wide, so the wooden frame covers
    // exactly the outer 24. It comes after the specks and covers those beneath it.
    rounded_rect(cr, 12, 12, c.w - 24, c.h - 24, 10);
    set(cr, {0.45, 0.28, 0.15});
    cairo_set_line_width(cr, 24);
    cairo_stroke(cr);
  } else if (pattern == "blur") {
    for (int i = 0; i < 30; ++i) {
      double x = c.rng.uniform(0, c.w), y = c.rng.uniform(0, c.h), r = c.rng.uniform(40, 140);
      // Each blot fades from 0.35 at its centre to nothing at radius r. Beyond r the gradient
      // keeps its last, clear colour, so painting the whole surface changes only the circle.
      cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
      Rgb k = lighter(col, c.rng.uniform(0.1, 0.5));
      cairo_pattern_add_color_stop_rgba(p, 0, k.r, k.g, k.b, 0.35);
      cairo_pattern_add_color_stop_rgba(p, 1, k.r, k.g, k.b, 0);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      // The context holds its own reference to the source, so this one can be released at once;
      // without the release, each of the 30 rounds would leak a pattern.
      cairo_pattern_destroy(p);
    }
  } else if (pattern == "leaves") {
    for (int i = 0; i < 70; ++i) {
      cairo_save(cr);
      cairo_translate(cr, c.rng.uniform(0, c.w), c.rng.uniform(0, c.h));
      cairo_rotate(cr, c.rng.uniform(0, 6.28));
      ellipse(cr, 0, 0, 40, 16);
      set(cr, mix(col, hex("#c0ca33"), c.rng.uniform(0, 0.6)), 0.6);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  } else if (pattern == "grid") {
    grid(cr, c.w, c.h, 32, {0.3, 0.9, 1}, 0.15);
  } else if (pattern == "desk") {
    for (double y = 0; y < c.h; y += 64) {
      cairo_rectangle(cr, 0, y, c.w, 62);
      set(cr, mix(col, darker(col, 0.4), c.rng.uniform(0, 0.6)));
      cairo_fill(cr);
      for (int k = 0; k < 6; ++k) {
        double x = c.rng.uniform(0, c.w);
        cairo_move_to(cr, x, y + c.rng.uniform(10, 50));
        cairo_curve_to(cr, x + 60, y + 20, x + 120, y + 40, x + 200, y + 30);
        set(cr, darker(col, 0.5), 0.3);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
    }
  }
  std::string title = c.look().get("title");
  if (!title.empty()) ribbon(cr, title, c.w / 2, 40, 640, col);
}

// A picture's design spot from its look (at=x,y); the screen's centre when it gives none.
std::pair<double, double> shown_at(const assets::Entry& e) {
  // The defaults stay only when there is no at= setting. One with a single number, such as at=512,
  // makes sscanf return 1 and raises the error. The y value counts up from the bottom of the
  // screen, which is why arrest_hatch uses H - y.
  double x = 512, y = 384;
  if (e.look.has("at") && std::sscanf(e.look.get("at").c_str(), "%lf,%lf", &x, &y) != 2)
    throw std::runtime_error(e.name + ": at= needs x,y");
  return {x, y};
}

// Starts inside out, so that the first plate sets all four bounds through min and max. The bounds
// mean nothing until open is true. They are in the coordinates of the bars picture, y down.
struct Hatch {
  bool open = false;
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
};

// The opening that the jail bars (this picture) leave around the arrest
// caption plates of every jailed-suspects picture, each shown at its spot.
Hatch arrest_hatch(const Ctx& c) {
  Hatch h;
  auto [bx, by] = shown_at(c.entry);
  const double left = bx - c.w / 2, top = (H - by) - c.h / 2;  // this picture's corner on the screen (y down)
  for (const assets::Entry& e : c.manifest.entries()) {
    if (e.look.style != "jailed") continue;
    auto [jx, jy] = shown_at(e);
    const PlateBox p = arrest_plate(e.width, e.height);
    // Moves a plate from its own picture to the screen and then into the bars picture. A jailed
    // picture 300 high at y 284 has its top at 768 - 284 - 150 = 334; a plate 250 down in it
    // starts at 584, which stays 584 when the bars fill the screen.
    const double x0 = jx - e.width / 2.0 + p.x0 - left, y0 = (H - jy) - e.height / 2.0 + p.y0 - top;
    h.open = true;
    // Each plate widens one shared opening, so several suspects get a single hatch that spans them
    // all. The margin of 8 is added above and below only: a plate 40 high at 584 gives a hatch
    // from 576 to 632.
    h.x0 = std::min(h.x0, x0), h.x1 = std::max(h.x1, x0 + p.w);
    h.y0 = std::min(h.y0, y0 - 8), h.y1 = std::max(h.y1, y0 + p.h + 8);
  }
  return h;
}

void overlay(Ctx& c) {
  cairo_t* cr = c.cr;
  std::string kind = c.look().get("kind");
  Rgb col = c.colour("colour", "#000000");
  if (kind == "dim") {
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    set(cr, col, 0.62);
    cairo_fill(cr);
  } else if (kind == "vignette") {
    // On a 1024 x 768 picture the middle is clear up to a radius of 345.6, and the full 0.75 would
    // be reached at 716.8. A corner is 640 away and gets about 0.6.
    cairo_pattern_t* p = cairo_pattern_create_radial(c.w / 2, c.h / 2, c.h * 0.45, c.w / 2, c.h / 2, c.w * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0.75);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  } else if (kind == "lamps") {
    // two hanging lamps at the top corners, their light falling to the sides
    for (double x : {110.0, 914.0}) {
      cairo_rectangle(cr, x - 2, 0, 4, 60);
      set(cr, {0.2, 0.2, 0.2});
      cairo_fill(cr);
      cairo_move_to(cr, x - 40, 100);
      cairo_line_to(cr, x - 14, 60);
      cairo_line_to(cr, x + 14, 60);
      cairo_line_to(cr, x + 40, 100);
      cairo_close_path(cr);
      set(cr, {0.15, 0.3, 0.2});
      cairo_fill(cr);
      // The beam widens from 80 under the shade to 300 at the bottom edge. At a strength of 0.12
      // it only tints what shows through it.
      cairo_move_to(cr, x - 40, 100);
      cairo_line_to(cr, x + 40, 100);
      cairo_line_to(cr, x + 150, c.h);
      cairo_line_to(cr, x - 150, c.h);
      cairo_close_path(cr);
      set(cr, col, 0.12);
      cairo_fill(cr);
    }
  } else if (kind == "clutter") {
    // bathroom odds and ends along the walls, away from the middle of the room
    struct Odd {
      const char* icon;
      double x, y, s;
    };
    // drawn like the scene's hidden objects, in the colours of the room behind them
    const assets::Entry* bg = scene_background(c.manifest, c.entry.owner);
    // The room picture supplies the place and colours used below, so its absence must be caught
    // before bg is used.
    if (!bg) throw std::runtime_error(c.entry.name + ": its scene " + c.entry.owner + " has no room picture");
    const Odd odds[] = {{"bottle", 880, 330, 60}, {"perfume", 930, 340, 50}, {"cup", 620, 220, 50},
                        {"vase", 960, 460, 60},   {"flower", 950, 400, 50},  {"bottle", 470, 600, 50},
                        {"ball", 160, 640, 50},   {"book", 700, 640, 50}};
    for (const Odd& o : odds) {
      // The overlay's coordinates are handed over as room coordinates, which holds only while it
      // covers the screen exactly as the room does.
      Rgb under = room_colour(bg->look.get("place"), hex(bg->look.get("wall", "#90a4ae")),
                              hex(bg->look.get("floor", "#6d4c41")), o.x, o.y);
      Thing t = make_thing(o.icon, o.s, o.s, under, c.rng);
      t.cx = o.x;
      t.cy = o.y;
      draw_thing(cr, t);
    }
  } else if (kind == "bars") {
    // The bars leave a hatch open where the jailed suspects show their
    // arrest caption: between two rails, no bar crosses it.
    const Hatch hatch = arrest_hatch(c);
    for (double x = 30; x < c.w; x += 90) {
      // A bar is cut when it overlaps the hatch, not when it merely touches it. With a hatch from
      // 400 to 620 the bars at 390, 480 and 570 are cut, while those at 300 and 660 stay whole.
      if (hatch.open && x < hatch.x1 && x + 20 > hatch.x0) {
        cairo_rectangle(cr, x, 0, 20, hatch.y0);
        cairo_rectangle(cr, x, hatch.y1, 20, c.h - hatch.y1);
      } else {
        cairo_rectangle(cr, x, 0, 20, c.h);
      }
      // The gradient is laid across this one bar, dark at the sides and bright in the middle, so
      // it must be made anew for every x. A single fill colours both pieces of a cut bar.
      cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 20, 0);
      cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.27, 0.3);
      cairo_pattern_add_color_stop_rgb(p, 0.5, 0.7, 0.72, 0.75);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.27, 0.3);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    std::vector<double> rails = {60.0, c.h - 80};
    // The two extra rails end exactly at the hatch's upper edge and begin at its lower one.
    // Painted after the bars, they close off the cut ends without reaching into the opening.
    if (hatch.open) rails.insert(rails.end(), {hatch.y0 - 24, hatch.y1});
    for (double y : rails) {
      cairo_rectangle(cr, 0, y, c.w, 24);
      set(cr, col);
      cairo_fill(cr);
    }
  } else if (kind == "wall") {
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    set(cr, darker(col, 0.4));
    cairo_fill(cr);
    // Bricks of 114 x 42 in cells of 120 x 48 leave 6 of the darker ground as mortar. Odd rows
    // start 60 to the left, half a brick, to give the usual bond.
    for (int row = 0; row * 48 < c.h; ++row)
      for (double x = (row % 2) * -60; x < c.w; x += 120) {
        rounded_rect(cr, x + 3, row * 48 + 3, 114, 42, 6);
        set(cr, mix(col, darker(col, 0.3), c.rng.uniform(0, 1)));
        cairo_fill(cr);
      }
    cairo_rectangle(cr, 0, c.h - 120, c.w, 120);
    set(cr, {0.25, 0.22, 0.2});
    cairo_fill(cr);
  } else {
    throw std::runtime_error("unknown overlay '" + kind + "'");
  }
}

// Only the kind "case" draws a folder; anything else is treated as a scene and needs a known
// place, or draw_room throws. A missing number counts as 1.
void slot(Ctx& c) {
  cairo_t* cr = c.cr;
  Rgb col = c.colour("colour", "#1e88e5");
  int number = static_cast<int>(c.look().number("number", 1));
  if (c.look().get("kind") == "case") {
    // a case file folder
    rounded_rect(cr, 14, 10, 90, 40, 8);
    set(cr, {0.85, 0.7, 0.4});
    cairo_fill(cr);
    gradient_box(cr, 6, 26, c.w - 12, c.h - 32, 12, {0.98, 0.86, 0.55}, {0.85, 0.68, 0.35}, {0.5, 0.35, 0.15}, 3);
    rounded_rect(cr, 20, 44, c.w - 40, 50, 8);
    set(cr, col);
    cairo_fill(cr);
    TextStyle st = style(Font::title, 36, {1, 1, 1}, 3, darker(col, 0.6));
    text(cr, "CASE " + std::to_string(number), c.w / 2, 69, st);
    draw_icon(cr, "magnifier", c.w - 84, c.h - 80, 64, 64, {0.4, 0.3, 0.2});
    draw_icon(cr, "fingerprint", 26, c.h - 76, 48, 60, {0.4, 0.3, 0.2});
    return;
  }
  // a scene: a small view of its room
  rounded_rect(cr, 2, 2, c.w - 4, c.h - 4, 12);
  set(cr, col);
  cairo_fill(cr);
  cairo_save(cr);
  // The rounded window becomes the clip before the axes are scaled, so its size is in slot units.
  // The clip holds until the restore and keeps the room off the coloured border.
  rounded_rect(cr, 8, 8, c.w - 16, c.h - 16, 8);
  cairo_clip(cr);
  cairo_translate(cr, 8, 8);
  // Fits the 1024 x 768 room into the window. A slot of 272 x 208 gives 0.25 both ways; other
  // proportions squeeze the room along one axis.
  cairo_scale(cr, (c.w - 16) / W, (c.h - 16) / H);
  // The preview has its own generator, seeded by the place, so it takes nothing from c.rng and
  // looks alike in every slot of the same place and colour.
  Rng rng(c.look().get("place"));
  // Wall and floor are shades of the slot's colour, not the colours of the room picture. The empty
  // title suppresses the ribbon, which would be unreadable at this size.
  draw_room(cr, c.look().get("place"), lighter(col, 0.5), darker(col, 0.2), "", rng);
  // The scale and the clip must end before the label is drawn, or the text would shrink with the
  // room and be cut at the window.
  cairo_restore(cr);
  // Along the top, clear of the play button that pops up over the slot's middle.
  TextStyle st = style(Font::title, 34, {1, 1, 1}, 4, darker(col, 0.6));
  text(cr, "SCENE " + std::to_string(number), c.w / 2, 40, st);
}

}  // namespace

// The painters are local to this file, so this table is the way to reach them. An entry already
// stored under one of these names is replaced.
void add_scene_painters(std::map<std::string, Painter>& t) {
  t["room"] = room;
  t["screen"] = screen;
  t["board"] = board;
  t["overlay"] = overlay;
  t["slot"] = slot;
}

}  // namespace assetgen
