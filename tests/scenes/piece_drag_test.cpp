// The piece drag of the assemblies: pick, follow, outline drop, draw order,
// and the solved step that follows the last piece; case 2's paper pieces
// under its cloths.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "app/progress.h"
#include "engine/core/backend.h"
#include "engine/core/renderer.h"
#include "engine/core/settings_store.h"
#include "engine/core/sprite.h"
#include "scenes/pile/Case2_level_4.h"
#include "scenes/support/assembly_params.h"
#include "scenes/support/pile_params.h"

namespace {

/// Where `child` comes among `parent`'s children as the engine draws them.
long draw_index(const eng::Node& parent, const eng::Node* child) {
  const auto order = parent.children_in_draw_order();
  return std::find(order.begin(), order.end(), child) - order.begin();
}

class PieceDragTest : public AssemblyTest {
 protected:
  void SetUp() override {
    AssemblyTest::SetUp();
    reach_stage();
    backend.clear_events();
  }
  const PieceDrag& d() const { return scene().drag; }
  eng::Sprite* loose(int i) const { return d().loose[static_cast<size_t>(i)]; }
  eng::Sprite* outline(int i) const { return d().outline[static_cast<size_t>(i)]; }
  int selected() const {
    int n = 0;
    for (int i = 1; i <= d().count(); ++i) n += d().piece_selected[static_cast<size_t>(i)];
    return n;
  }
  /// Another piece and a spot where loose piece `mover`'s box meets that
  /// piece's outline box but not its own outline's box.
  std::pair<int, eng::Vec2> on_another_outline(int mover) const {
    const eng::Size size = loose(mover)->bounding_box().size;
    const eng::Rect own = outline(mover)->bounding_box();
    for (int target = 1; target <= d().count(); ++target) {
      if (target == mover) continue;
      const eng::Rect goal = outline(target)->bounding_box();
      for (int v = -8; v <= 8; ++v)
        for (int u = -8; u <= 8; ++u) {
          const eng::Vec2 c{goal.center().x + (goal.size.width + size.width) * static_cast<float>(u) / 16,
                            goal.center().y + (goal.size.height + size.height) * static_cast<float>(v) / 16};
          const eng::Rect box{c.x - size.width / 2, c.y - size.height / 2, size.width, size.height};
          if (box.intersects(goal) && !box.intersects(own)) return {target, c};
        }
    }
    throw std::runtime_error("every outline lies within reach of outline " + std::to_string(mover));
  }
  /// A window point well away from every piece, outline and button.
  eng::Vec2 empty_point() const { return at({60, 720}); }
};

TEST_P(PieceDragTest, PickSelectsOneTopmostPieceAndAMissKeepsTheSelection) {
  // Piece 2 dropped over piece 1 (away from its own outline) stays there.
  const eng::Vec2 over1 = piece_point(1) + eng::Vec2{10, 10};
  drag(clear_point(2), over1);
  EXPECT_EQ(loose(2)->position(), over1);
  EXPECT_EQ(d().piece_selected[2], 1);
  tap(piece_point(1) + eng::Vec2{5, 5});
  EXPECT_EQ(d().piece_selected[2], 1) << "where pieces overlap the one drawn on top is picked";
  EXPECT_EQ(selected(), 1);
  tap(clear_point(3));
  EXPECT_EQ(d().piece_selected[3], 1);
  EXPECT_EQ(selected(), 1) << "a pick releases the piece selected before";
  tap(empty_point());
  EXPECT_EQ(d().piece_selected[3], 1) << "a touch on no piece keeps the selection";
  EXPECT_TRUE(backend.texts("sound ").empty()) << "pick and drop make no sound";
}

TEST_P(PieceDragTest, AMissedDropStaysWhereTheFingerLeftItAndAnyLaterDragMovesIt) {
  const eng::Vec2 off_screen{-40, -30};
  drag(clear_point(1), off_screen);
  EXPECT_EQ(loose(1)->position(), off_screen) << "its centre follows the finger, unclamped";
  EXPECT_EQ(d().piece_selected[1], 1);
  EXPECT_EQ(d().piece_placed[1], 0);
  // A drag that starts on no piece brings the selected one to the finger.
  drag(empty_point(), empty_point() + eng::Vec2{30, -20});
  EXPECT_EQ(loose(1)->position(), (empty_point() + eng::Vec2{30, -20}));
  // Another piece's outline does not take it.
  const auto [other, spot] = on_another_outline(1);
  drag(empty_point(), spot);
  EXPECT_EQ(loose(1)->position(), spot);
  EXPECT_EQ(d().piece_placed[1], 0);
  EXPECT_FALSE(outline(other)->visible());
  EXPECT_TRUE(backend.texts("sound ").empty());
}

TEST_P(PieceDragTest, ADropOnItsOwnOutlinePlacesThePieceForGood) {
  drag(clear_point(1), outline_point(1) + eng::Vec2{12, -9});
  EXPECT_EQ(d().piece_placed[1], 1);
  EXPECT_EQ(d().piece_selected[1], 0);
  EXPECT_TRUE(outline(1)->visible());
  EXPECT_TRUE(loose(1)->visible());
  EXPECT_EQ(loose(1)->position(), scene().park_point());
  EXPECT_TRUE(backend.texts("sound ").empty());
  // Where it lay, a touch finds nothing to pick.
  tap(outline_point(1));
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(loose(1)->position(), scene().park_point());
  EXPECT_FALSE(scene().is_scheduled("suspect")) << "one piece of several";
}

TEST_P(PieceDragTest, APieceIsPlacedUpToItsPictureSizeFromItsOutlineAndNoFurther) {
  // In design points: a centre at most the picture's width across and its
  // height up or down from the outline spot places the piece (boxes that only
  // touch meet); one point further does not.
  const float point = window().width / 1024;
  for (int i = 1; i <= d().count(); ++i) {
    const eng::Size size = loose(i)->bounding_box().size;
    const eng::Vec2 spot = outline_point(i);
    drag(clear_point(i), spot + eng::Vec2{size.width + point, 0});
    EXPECT_EQ(d().piece_placed[i], 0) << i << " one point too far across";
    drag(empty_point(), spot - eng::Vec2{0, size.height + point});
    EXPECT_EQ(d().piece_placed[i], 0) << i << " one point too far down";
    drag(empty_point(), spot + eng::Vec2{size.width, 0});
    EXPECT_EQ(d().piece_placed[i], 1) << i << " at the edge";
  }
}

TEST_P(PieceDragTest, EveryLoosePieceIsDrawnOverEveryOutlineInPieceOrder) {
  auto index = [&](const eng::Node* n) { return draw_index(scene(), n); };
  for (int i = 1; i <= d().count(); ++i) {
    for (int j = 1; j <= d().count(); ++j) EXPECT_LT(index(outline(j)), index(loose(i))) << j << " under " << i;
    if (i > 1) {
      EXPECT_LT(index(loose(i - 1)), index(loose(i))) << i;
    }
  }
  EXPECT_LT(index(scene().solve_button), index(outline(1)));
}

// Case 2's pile scene: its cloths over the paper pieces, the paper pieces over their outlines.
class PaperUnderClothsTest : public PileTest {};

TEST_P(PaperUnderClothsTest, EveryClothIsDrawnOverEveryPaperPieceAndEveryPaperPieceOverEveryOutline) {
  auto& s = dynamic_cast<Case2_level_4&>(layer());
  // The lowest and highest draw index of nodes 1..n, each one a child of the scene layer.
  auto drawn = [&](const auto& nodes, int n) {
    std::pair<long, long> span{std::numeric_limits<long>::max(), -1};
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
      const long k = draw_index(s, nodes[i]);
      EXPECT_LT(k, static_cast<long>(s.children().size())) << nodes[i]->describe() << " is no child of the layer";
      span = {std::min(span.first, k), std::max(span.second, k)};
    }
    return span;
  };
  auto expect_order = [&] {
    const auto outlines = drawn(s.paper_outline, s.paper.count()), papers = drawn(s.paper_piece, s.paper.count());
    const auto cloths = drawn(s.cover_piece, PileContent::piece_count);
    EXPECT_LT(papers.second, cloths.first) << "a paper piece is drawn over a cloth";
    EXPECT_LT(outlines.second, papers.first) << "a paper outline is drawn over a paper piece";
  };
  ASSERT_EQ(s.paper.count(), 4);
  reach_pile();
  {
    SCOPED_TRACE("the pile");
    expect_order();
  }
  clear_pieces(PileContent::piece_count, 1);
  advance(1.1);
  ASSERT_EQ(s.paper_stage, 1);
  SCOPED_TRACE("the paper stage");
  expect_order();
}

TEST_P(PieceDragTest, TheLastPieceUnlocksAtOnceAndTheSolvedStepStoresTheKeyItsDelayLater) {
  AssemblyScene& s = scene();
  const int case_no = content().case_no;
  const std::string key = progress::key(case_no, 2);
  place_all();
  EXPECT_EQ(d().piece_placed[1], 2);
  EXPECT_EQ(*progress::completion_flag(case_no, 2), 2);
  EXPECT_TRUE(backend.texts("store ").empty());
  advance(content().solved_delay - 0.1);
  EXPECT_TRUE(backend.texts("store ").empty()) << "not before the solved delay";
  for (int i = 1; i <= d().count(); ++i) EXPECT_TRUE(outline(i)->visible()) << i;

  advance(0.2);
  if (case_no == 2) GTEST_SKIP() << "case 2 moves straight on; its own test follows it";
  EXPECT_EQ(backend.texts("store "), (std::vector<std::string>{"store set " + key + " 1", "store flush"}));
  for (int i = 1; i <= d().count(); ++i) {
    EXPECT_EQ(outline(i)->position(), s.far_away_point()) << i;
    EXPECT_EQ(loose(i)->position(), s.park_point()) << i;
  }
  EXPECT_EQ(s.puzzle_bg->position(), s.far_away_point());
  const ResultSpots& spots = content().solved_spots;
  EXPECT_EQ(s.dim_backdrop->position(), at(spots.backdrop));
  EXPECT_EQ(s.solved_panel->position(), at(spots.panel));
  EXPECT_EQ(s.level_button->position(), at(spots.level_button));
  EXPECT_EQ(s.share_button->position(), at(spots.share_button));
  const bool labels_gone = content().opening.parks_count_labels || content().solved_parks_count_labels;
  EXPECT_EQ(s.count_label->position() == s.park_point(), labels_gone);
  EXPECT_EQ(s.total_label->position() == s.park_point(), labels_gone);
  // The solved step runs once: later touch ends ask for nothing.
  tap(empty_point());
  advance(content().solved_delay + 5);
  EXPECT_EQ(backend.texts("store ").size(), 2u);
  EXPECT_EQ(eng::SettingsStore::shared().get_int(key), 1);
}

TEST_P(PieceDragTest, CaseTwoMovesStraightOnAndStillStoresItsKey) {
  if (content().case_no != 2) GTEST_SKIP() << "only case 2 moves on by itself";
  place_all();
  advance(content().solved_delay + 0.05);
  // The scene change is requested in the solved step; the key is stored on the way out.
  EXPECT_EQ(eng::SettingsStore::shared().get_int("level_2_2"), 1);
  EXPECT_TRUE(backend.has("store flush"));
  EXPECT_TRUE(backend.has("scene Case2_level_3") || backend.has("log scene Case2_level_3 is missing"));
}

/// A drawing backend in place of the headless one while it lives: every
/// sprite a frame draws where it can show on the window is noted with the
/// frame, the scene drawn and its picture. Everything else goes to `inner`.
class FrameDraws : public eng::Backend, public eng::Renderer {
 public:
  struct Draw {
    uint64_t frame;
    std::string scene, picture;
  };
  explicit FrameDraws(eng::HeadlessBackend& inner) : inner_(inner) { eng::set_backend(this); }
  ~FrameDraws() override { eng::set_backend(&inner_); }
  FrameDraws(const FrameDraws&) = delete;
  FrameDraws& operator=(const FrameDraws&) = delete;

  bool load_texture(eng::Texture& t, const std::string& path) override { return inner_.load_texture(t, path); }
  void release_texture(eng::Texture& t) override { inner_.release_texture(t); }
  eng::Size measure_text(const std::string& font, float size, const std::string& text) override {
    return inner_.measure_text(font, size, text);
  }
  eng::Renderer* renderer() override { return this; }
  void restore_step(eng::RestoreStep step) override { inner_.restore_step(step); }
  eng::SoundPlayer& sound() override { return inner_.sound(); }
  void open_url(const std::string& text) override { inner_.open_url(text); }

  void draw_sprite(const eng::Sprite& sprite, const eng::Affine& world) override {
    const eng::Director& d = eng::Director::shared();
    if (!world.apply(eng::Rect{{0, 0}, sprite.content_size()}).intersects(eng::Rect{{0, 0}, d.win_size()})) return;
    draws.push_back({d.frames(), d.running_scene()->name(), sprite.texture()->name()});
  }

  std::vector<Draw> draws;

 private:
  eng::HeadlessBackend& inner_;
};

// Case 2's straight-on jump as its frames draw it.
class CaseTwoJump : public PieceDragTest {};

TEST_P(CaseTwoJump, TheJumpFrameDrawsTheThirdSceneAndNoFrameTheSecondScenesSolvedPanel) {
  ASSERT_EQ(content().class_name, std::string("Case2_level_2"));
  const std::string panel = scene().solved_panel->texture()->name();
  place_all();
  FrameDraws drawn(backend);
  // The jump frame: the one whose timers run the solved step (it stores the key).
  uint64_t jump = 0;
  for (int k = 0; k < 120 && jump == 0; ++k) {
    driver.step();
    if (backend.has("store set level_2_2 1")) jump = eng::Director::shared().frames();
  }
  ASSERT_NE(jump, 0u) << "the solved step never ran";
  for (int k = 0; k < 10; ++k) driver.step();
  std::set<std::string> before, at_jump;
  for (const FrameDraws::Draw& d : drawn.draws) {
    EXPECT_FALSE(d.scene == "Case2_level_2" && d.picture == panel)
        << "frame " << d.frame << " (the jump frame is " << jump << ") draws the second scene's " << panel;
    if (d.frame == jump - 1) before.insert(d.scene);
    if (d.frame == jump) at_jump.insert(d.scene);
  }
  EXPECT_EQ(before, std::set<std::string>{"Case2_level_2"});
  EXPECT_EQ(at_jump, std::set<std::string>{"Case2_level_3"});
}

INSTANTIATE_FOR_ASSEMBLY_SCENES(PieceDragTest);
INSTANTIATE_TEST_SUITE_P(Case2Level2, CaseTwoJump,
                         ::testing::Combine(::testing::Values<size_t>(1), ::testing::Values(small_window, large_window)),
                         assembly_param_name);
INSTANTIATE_TEST_SUITE_P(Case2Level4, PaperUnderClothsTest,
                         ::testing::Combine(::testing::Values<size_t>(1), ::testing::Values(small_window, large_window)),
                         pile_param_name);

}  // namespace
