/*
 * Measures layouts on the design screen: which picture boxes overlap, how much of an area is
 * hidden, and which captions lie under pictures drawn later. Box checks start at place(), which
 * takes sizes from the manifest, and go through overlaps() to describe(). The caption check joins
 * the tables from load_captions() with the pixels from load_opacity(): Shown::on_screen() carries
 * a caption box to the design screen, and opacity_at() takes each sampled point back into a
 * covering picture. A Shown only points at its Opacity, which has to outlive it.
 */
#include "assets/layout_check.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace assets {

Placed place(const Manifest& m, const std::string& name, float x, float y, float scale) {
  const Entry* e = m.find(name);
  if (!e || e->kind != Kind::picture) throw std::runtime_error("no picture " + name + " in the manifest");
  // A 200 x 100 picture at scale 0.5 gets a 100 x 50 box.
  return {name, x, y, static_cast<float>(e->width) * scale, static_cast<float>(e->height) * scale};
}

float overlap_area(const eng::Rect& a, const eng::Rect& b) {
  // From the larger left edge to the smaller right edge: spans 0..10 and 6..20 share 10 - 6 = 4.
  // Spans that lie apart give a negative number.
  float w = std::min(a.max_x(), b.max_x()) - std::max(a.min_x(), b.min_x());
  float h = std::min(a.max_y(), b.max_y()) - std::max(a.min_y(), b.min_y());
  // Both are tested because two negative extents would multiply to a positive area.
  return w > 0 && h > 0 ? w * h : 0.f;
}

std::vector<Overlap> overlaps(const std::vector<Placed>& items) {
  std::vector<Overlap> out;
  // j starts after i, so each pair is reported once and no item meets itself.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[i].box().intersects(items[j].box()))
        out.push_back({items[i].name, items[j].name, overlap_area(items[i].box(), items[j].box())});
  return out;
}

std::vector<Overlap> overlaps(const std::vector<Placed>& a, const std::vector<Placed>& b) {
  std::vector<Overlap> out;
  for (const Placed& p : a)
    for (const Placed& q : b)
      if (p.box().intersects(q.box())) out.push_back({p.name, q.name, overlap_area(p.box(), q.box())});
  return out;
}

std::string describe(const std::vector<Overlap>& found) {
  std::ostringstream s;
  for (const Overlap& o : found) s << o.a << " / " << o.b << " (area " << o.area << ")\n";
  return s.str();
}

namespace {

bool inside(const Cover& c, float x, float y) {
  const eng::Rect& r = c.area;
  if (!r.contains({x, y})) return false;
  if (!c.ellipse) return true;
  float rx = r.size.width / 2, ry = r.size.height / 2;
  // Dividing by the radii turns the ellipse into a unit circle. In a 100 x 50 area, a point 30
  // right of and 15 above the centre gives 0.6 and 0.6, and 0.72 is inside.
  float dx = (x - r.center().x) / rx, dy = (y - r.center().y) / ry;
  return dx * dx + dy * dy <= 1.f;
}

}  // namespace

float covered_fraction(const eng::Rect& target, const std::vector<Cover>& covers, bool target_ellipse, int samples) {
  Cover whole{target, target_ellipse};
  int total = 0, hit = 0;
  // Both edges are sampled, so 80 steps make 81 x 81 points. samples is a divisor and must be at
  // least 1.
  for (int i = 0; i <= samples; ++i) {
    for (int j = 0; j <= samples; ++j) {
      float x = target.min_x() + target.size.width * static_cast<float>(i) / static_cast<float>(samples);
      float y = target.min_y() + target.size.height * static_cast<float>(j) / static_cast<float>(samples);
      // Corner points outside the ellipse are left out of the total as well, so they don't lower
      // the fraction.
      if (target_ellipse && !inside(whole, x, y)) continue;
      ++total;
      if (std::any_of(covers.begin(), covers.end(), [&](const Cover& c) { return inside(c, x, y); })) ++hit;
    }
  }
  return total ? static_cast<float>(hit) / static_cast<float>(total) : 1.f;
}

std::vector<Caption> load_captions(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot read the caption table");
  std::vector<Caption> out;
  std::string line;
  // n counts skipped lines too, so an error names the line as an editor shows it.
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    std::stringstream ss(line);
    // An empty last column is not produced by getline, so a line ending in a tab after five
    // columns fails the count of 6.
    for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool ok = cols.size() == 6;
    try {
      if (ok) x0 = std::stof(cols[2]), y0 = std::stof(cols[3]), x1 = std::stof(cols[4]), y1 = std::stof(cols[5]);
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok || x1 < x0 || y1 < y0)
      throw std::runtime_error(path + ":" + std::to_string(n) + ": expected picture, text and a box of four numbers");
    // The table holds two corners, the Rect a corner and a size: 10, 20, 50, 35 becomes 40 x 15 at
    // (10, 20).
    out.push_back({cols[0], cols[1], {x0, y0, x1 - x0, y1 - y0}});
  }
  return out;
}

std::vector<Caption> captions_of(const std::vector<Caption>& all, const std::string& picture) {
  std::vector<Caption> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const Caption& c) { return c.picture == picture; });
  return out;
}

Opacity load_opacity(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo returns a surface object even on failure, so the status tells, and the object is still
  // destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::runtime_error(path + ": cannot be read as a PNG picture");
  }
  Opacity o;
  o.w = cairo_image_surface_get_width(s);
  o.h = cairo_image_surface_get_height(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo may pad its rows, so they are stepped by stride; alpha is packed w to a row, as
  // Opacity::at() expects.
  const int stride = cairo_image_surface_get_stride(s);
  o.alpha.reserve(size_t(o.w) * size_t(o.h));
  for (int y = 0; y < o.h; ++y)
    for (int x = 0; x < o.w; ++x) o.alpha.push_back(data[y * stride + x * 4 + 3]);  // ARGB32 in memory: B G R A
  cairo_surface_destroy(s);
  return o;
}

eng::Rect Shown::on_screen(const eng::Rect& b) const {
  const float w = pixels ? static_cast<float>(pixels->w) : 0, h = pixels ? static_cast<float>(pixels->h) : 0;
  // Picture rows run down and the screen runs up, so y is flipped about the centre. A 100 x 40
  // picture at (200, 300), unscaled, puts a 30 x 8 box at (10, 5) with left 160 and top 315, hence
  // a Rect from (160, 307).
  const float left = x + (b.min_x() - w / 2) * sx, top = y + (h / 2 - b.min_y()) * sy;
  return {left, top - b.size.height * sy, b.size.width * sx, b.size.height * sy};
}

uint8_t Shown::opacity_at(eng::Vec2 p) const {
  if (!pixels || sx <= 0 || sy <= 0) return 0;
  // The inverse of on_screen(): in that example (160, 315) comes back to pixel (10, 5).
  const float px = (p.x - x) / sx + static_cast<float>(pixels->w) / 2;
  const float py = static_cast<float>(pixels->h) / 2 - (p.y - y) / sy;
  if (px < 0 || px >= static_cast<float>(pixels->w) * shown) return 0;
  // floor keeps -0.5 at -1, outside the picture, where a plain cast would give row 0. at() answers
  // 0 beyond the other edges.
  return pixels->at(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
}

std::vector<HiddenCaption> hidden_captions(const std::vector<Shown>& frame, const std::vector<Caption>& captions,
                                           float margin, uint8_t threshold) {
  std::vector<HiddenCaption> out;
  for (size_t i = 0; i < frame.size(); ++i) {
    for (const Caption& c : captions_of(captions, frame[i].picture)) {
      const eng::Rect r = frame[i].on_screen(c.box);
      const eng::Rect grown{r.min_x() - margin, r.min_y() - margin, r.size.width + 2 * margin, r.size.height + 2 * margin};
      for (size_t j = i + 1; j < frame.size(); ++j) {
        HiddenCaption h{c.picture, c.text, frame[j].picture};
        // Samples the middle of each one-point cell: a box 10 wide with margin 2 gives 14 columns.
        for (float py = grown.min_y() + 0.5f; py < grown.max_y(); py += 1) {
          for (float px = grown.min_x() + 0.5f; px < grown.max_x(); px += 1) {
            ++h.of;
            if (frame[j].opacity_at({px, py}) >= threshold) ++h.points;
          }
        }
        if (h.points > 0) out.push_back(h);
      }
    }
  }
  return out;
}

std::string describe(const std::vector<HiddenCaption>& found) {
  std::ostringstream s;
  for (const HiddenCaption& h : found)
    s << h.picture << " \"" << h.text << "\" under " << h.by << " (" << h.points << " of " << h.of << " points)\n";
  return s.str();
}

}  // namespace assets
