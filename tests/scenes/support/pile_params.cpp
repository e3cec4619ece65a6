/*
 * Clears a cover pile by touch. A piece is gripped at a grid point where no higher-numbered piece
 * lies over it and is dragged to the aside spot, so pieces have to leave from the highest number
 * down.
 */
#include "scenes/support/pile_params.h"

void PileTest::reach_pile() {
  reach_stage();
  tap(at({900, 700}));
}

std::optional<eng::Vec2> PileTest::top_point(int i) const {
  const eng::Rect box = piece(i)->bounding_box();
  // Probes 15 by 15 inner points and never the box's edges: a box 160 wide is tried at 10, 20 and
  // so on up to 150 from its left side.
  for (int v = 1; v < 16; ++v)
    for (int u = 1; u < 16; ++u) {
      const eng::Vec2 q{box.min_x() + box.size.width * static_cast<float>(u) / 16,
                        box.min_y() + box.size.height * static_cast<float>(v) / 16};
      // Under the failed panel the level and share buttons reach into the pile.
      bool top = !scene().level_button->bounding_box().contains(q) && !scene().share_button->bounding_box().contains(q);
      for (int j = i + 1; j <= PileContent::piece_count; ++j)
        if (piece(j)->bounding_box().contains(q)) top = false;
      if (top) return q;
    }
  return std::nullopt;
}

void PileTest::clear_pieces(int top, int bottom) {
  for (int i = top; i >= bottom; --i) {
    const auto p = top_point(i);
    if (!p) throw std::runtime_error("piece " + std::to_string(i) + " lies under higher pieces or a button");
    drag(*p, at(aside));
  }
}

void PileTest::drag_through(const std::vector<eng::Vec2>& points) {
  // The first move repeats the down point. The list must hold at least one point, since front()
  // and back() are read unchecked.
  driver.down(points.front().x, points.front().y);
  for (const eng::Vec2& p : points) {
    driver.step();
    driver.move(p.x, p.y);
  }
  driver.step();
  driver.up(points.back().x, points.back().y);
  driver.step();
}

std::string pile_param_name(const ::testing::TestParamInfo<PileParam>& info) {
  return scene_case_name(pile_scenes()[std::get<0>(info.param)], std::get<1>(info.param));
}
