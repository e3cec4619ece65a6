#pragma once
// Drawing toolkit of the asset generator: colours, a seeded random source,
// text and a few shapes on top of cairo. Pictures are drawn in their own
// pixel space (origin top left, y down); one pixel is one design point.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/manifest.h"

namespace assetgen {

/// A w x h ARGB picture and a cairo context drawing on it, both freed when it goes.
struct Canvas {
  Canvas(int w, int h)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_surface_t* const surface;
  cairo_t* const cr;
};

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb hex(std::string_view s);  // "#rrggbb"
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black
void set(cairo_t* cr, Rgb c, double alpha = 1.0);

/// Small deterministic generator, seeded from a file name.
class Rng {
 public:
  explicit Rng(std::string_view seed);
  explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t next();
  double uniform(double lo, double hi);
  int below(int n);

 private:
  uint32_t state_;
};

enum class Font { title, bold, regular, marker };

/// Fonts by role; loaded once per thread from the files given on the command line.
void set_font_files(const std::map<std::string, std::string>& files);
cairo_font_face_t* font_face(Font f);

struct TextStyle {
  Font font = Font::bold;
  double size = 20;
  Rgb fill{1, 1, 1};
  double outline = 0;  // stroke width under the fill, 0 = none
  Rgb outline_colour{0, 0, 0};
  double max_width = 0;  // shrink the size until the text fits; 0 = no limit
  bool symbol = false;   // a sign that is part of a drawing (a coin's $), not a word to read
};

/// A style in one line: font, size, fill, then optionally outline width and colour and the width limit.
TextStyle style(Font font, double size, Rgb fill, double outline = 0, Rgb outline_colour = {0, 0, 0},
                double max_width = 0);

/// `st` at the size `text` would draw `s` in (shrunk to its width limit),
/// with no limit left: for lines that must share one size.
TextStyle fitted(cairo_t* cr, const std::string& s, TextStyle st);

/// Draws `text` centred on (cx, cy); returns the width it took. Throws
/// std::runtime_error when the font has no glyph for one of its characters.
double text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st);

/// A text that `text` painted: its letter height is the height of a capital
/// letter at the size it was drawn, in the picture's pixels (turns and scales
/// of the drawing included); its box is where its ink (outline included)
/// landed, in picture pixels (origin top left, y down).
struct PaintedText {
  std::string text;
  Font font = Font::bold;
  double letter_height = 0;
  bool symbol = false;  // drawn as part of a drawing, not a word to read
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
/// The texts painted on this thread since the last call, in painting order.
std::vector<PaintedText> take_painted_texts();
/// The least letter height that a word may show at on the 1024 x 768 screen.
constexpr double kMinLetterHeight = 10;
/// The font size at which the capitals of font `f` stand `height` points tall.
double size_for_letter_height(cairo_t* cr, Font f, double height);
/// The width `text` would take with this style.
double measure(cairo_t* cr, const std::string& s, const TextStyle& st);

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double turn = 0);
/// Fill the current path with a vertical gradient from `top` to `bottom`.
void fill_vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
/// Fill the current path with `fill` and outline it in a darker shade of it.
void fill_outlined(cairo_t* cr, Rgb fill, double width = 3.5, double shade = 0.5);
/// A rounded box filled with a vertical gradient and outlined.
void gradient_box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, Rgb border,
                  double border_width);
/// Thin grid lines every `step` points over a w x h area.
void grid(cairo_t* cr, double w, double h, double step, Rgb c, double alpha);
/// Soft drop shadow under a rounded box.
void shadow_box(cairo_t* cr, double x, double y, double w, double h, double r, double spread);

/// What a painter sees.
struct Ctx {
  cairo_t* cr;
  const assets::Entry& entry;
  const assets::Manifest& manifest;
  double w, h;
  Rng rng;
  /// Set by a painter whose picture meets others edge to edge: the colour
  /// (premultiplied ARGB, row by row) that its file keeps under each of its
  /// transparent texels, so that it does not darken at its edges when it is
  /// scaled with filtering. Empty: transparent black, as cairo writes it.
  std::vector<uint32_t> colour_under;
  const assets::Look& look() const { return entry.look; }
  Rgb colour(const std::string& key, const char* fallback) const { return hex(entry.look.get(key, fallback)); }
};

using Painter = std::function<void(Ctx&)>;

/// The PNG file of an ARGB32 picture whose transparent texels keep the colour
/// of `colour_under` (premultiplied ARGB, one per texel).
std::string png_with_colour_under(cairo_surface_t* surface, const std::vector<uint32_t>& colour_under);
/// Every picture style by name (the first word of the look column).
const std::map<std::string, Painter>& painters();

// Painter groups, each filling in its part of the table.
void add_widget_painters(std::map<std::string, Painter>& table);
void add_scene_painters(std::map<std::string, Painter>& table);
void add_stage_painters(std::map<std::string, Painter>& table);
void add_people_painters(std::map<std::string, Painter>& table);
void add_hidden_painters(std::map<std::string, Painter>& table);

/// Draws icon `name` fitted into the box (x, y, w, h) in colour `c`.
/// Throws std::runtime_error for an unknown icon.
void draw_icon(cairo_t* cr, const std::string& name, double x, double y, double w, double h, Rgb c);
bool has_icon(const std::string& name);
/// Width over height of icon `name` as it is drawn.
double icon_aspect(const std::string& name);

/// A hidden object's box on the 1024 x 768 picture (picture space, y down).
struct HiddenSpot {
  std::string icon;  // what it shows; empty for a picture that is no icon (a body)
  std::string style;  // the look style of its picture
  double x0, y0, w, h;
  double cx() const { return x0 + w / 2; }
  double cy() const { return y0 + h / 2; }
};

/// The hidden objects that the scene of `owner` shows: every picture of that
/// owner whose look gives its design spot (spot=x,y, y up).
std::vector<HiddenSpot> hidden_spots(const assets::Manifest& m, const std::string& owner);
/// The room picture of the scene of `owner`, or nullptr.
const assets::Entry* scene_background(const assets::Manifest& m, const std::string& owner);
/// The design spot of a picture (spot=x,y); throws when it has none.
std::pair<double, double> design_spot(const assets::Entry& e);

/// Where the object panel strip starts on every scene (picture space y):
/// nothing below it can be seen while the search runs.
constexpr double kPanelTop = 668;

/// Draws the room `place` over a whole 1024 x 768 picture, with its clutter
/// and decoys kept clear of the hidden objects' spots.
void draw_room(cairo_t* cr, const std::string& place, Rgb wall, Rgb floor, const std::string& title, Rng& rng,
               const std::vector<HiddenSpot>& hidden = {});
/// The colour that the room `place` shows around picture point (x, y).
Rgb room_colour(const std::string& place, Rgb wall, Rgb floor, double x, double y);

/// What lies over part of a thing in a scene.
enum class Cover { none, shadow, leaves, cushion };

/// A thing lying about in a scene. Hidden objects and the decoys around them
/// are drawn by the same code, so nothing but a search tells them apart.
struct Thing {
  std::string icon;
  double cx = 0, cy = 0;  // centre
  double w = 0, h = 0;    // the box the icon is fitted into before it is turned
  double angle = 0;       // radians, clockwise
  Rgb colour;             // its own colour
  Rgb under;              // the colour of what lies around it
  Cover cover = Cover::none;
  double cover_side = 0;  // the direction (radians) from which the cover reaches over it
};
/// A thing of `icon` that fits a w x h box (turned and all), coloured after `under`.
Thing make_thing(const std::string& icon, double w, double h, Rgb under, Rng& rng);
void draw_thing(cairo_t* cr, const Thing& t);

/// A panel picture: the object's icon and its name on a card.
void panel_card(cairo_t* cr, double w, double h, const std::string& icon, const std::string& word, Rgb col);
/// The name that a panel card gives an icon.
std::string icon_word(const std::string& icon);

/// Draws a person (head, body, hat, extra) standing in the box.
struct PersonLook {
  Rgb coat{0.3, 0.3, 0.3};
  Rgb hair{0.2, 0.1, 0.05};
  Rgb skin{0.96, 0.8, 0.66};
  std::string hat = "none";    // none | fedora | cap | beanie | police | sailor
  std::string extra = "none";  // none | glasses | moustache | beard | pipe | badge
};
PersonLook person_from(const assets::Look& look);

/// A box in picture pixels (origin top left, y down).
struct PlateBox {
  double x0 = 0, y0 = 0, w = 0, h = 0;
};
/// Where a jailed-suspects picture of w x h carries its "ARRESTED: <name>" plate.
PlateBox arrest_plate(double w, double h);
void draw_person(cairo_t* cr, double x, double y, double w, double h, const PersonLook& p);

}  // namespace assetgen
