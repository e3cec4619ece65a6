#pragma once
#include <optional>

#include "engine/core/geometry.h"

/// A point inside `a` and outside `b`, if there is one (searched on a grid).
inline std::optional<eng::Vec2> point_in_a_not_b(const eng::Rect& a, const eng::Rect& b) {
  for (int j = 1; j < 20; ++j)
    for (int i = 1; i < 20; ++i) {
      const eng::Vec2 p{a.min_x() + a.size.width * static_cast<float>(i) / 20,
                        a.min_y() + a.size.height * static_cast<float>(j) / 20};
      if (!b.contains(p)) return p;
    }
  return std::nullopt;
}
