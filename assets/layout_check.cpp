#include "assets/layout_check.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace assets {

Placed place(const Manifest& m, const std::string& name, float x, float y, float scale) {
  const Entry* e = m.find(name);
  if (!e || e->kind != Kind::picture) throw std::runtime_error("no picture " + name + " in the manifest");
  return {name, x, y, static_cast<float>(e->width) * scale, static_cast<float>(e->height) * scale};
}

float overlap_area(const eng::Rect& a, const eng::Rect& b) {
  float w = std::min(a.max_x(), b.max_x()) - std::max(a.min_x(), b.min_x());
  float h = std::min(a.max_y(), b.max_y()) - std::max(a.min_y(), b.min_y());
  return w > 0 && h > 0 ? w * h : 0.f;
}

std::vector<Overlap> overlaps(const std::vector<Placed>& items) {
  std::vector<Overlap> out;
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
  float dx = (x - r.center().x) / rx, dy = (y - r.center().y) / ry;
  return dx * dx + dy * dy <= 1.f;
}

}  // namespace

float covered_fraction(const eng::Rect& target, const std::vector<Cover>& covers, bool target_ellipse, int samples) {
  Cover whole{target, target_ellipse};
  int total = 0, hit = 0;
  for (int i = 0; i <= samples; ++i) {
    for (int j = 0; j <= samples; ++j) {
      float x = target.min_x() + target.size.width * static_cast<float>(i) / static_cast<float>(samples);
      float y = target.min_y() + target.size.height * static_cast<float>(j) / static_cast<float>(samples);
      if (target_ellipse && !inside(whole, x, y)) continue;
      ++total;
      if (std::any_of(covers.begin(), covers.end(), [&](const Cover& c) { return inside(c, x, y); })) ++hit;
    }
  }
  return total ? static_cast<float>(hit) / static_cast<float>(total) : 1.f;
}

}  // namespace assets
