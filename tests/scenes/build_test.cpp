// The node tree right after the build: creation order, z-orders, spots and
// scales on both windows, and the starting texts.
#include <gtest/gtest.h>

#include "scenes/support/scene_params.h"

namespace {

// Opens a find scene for each test parameter and compares what was built with values worked out
// from the same content table and window. Children are reduced to their describe() strings, so
// pictures, texts and fonts are checked without drawing anything. The tests cover the two child
// lists, then spots and scales, then the opening state of texts, timers and input, and lastly a
// second opening after some play. The wanted lists are compared index by index, so they must be
// filled in the order in which the scene creates its nodes.
struct Expected {
  std::string describe;
  int z;
};

std::string sprite(const std::string& picture) { return "sprite " + picture; }

class BuildTest : public FindSceneTest {};

TEST_P(BuildTest, SceneLayerChildrenInCreationOrderWithTheirZOrders) {
  HiddenObjectScene& l = open_scene();
  const SceneContent& c = content();
  // A scene without an intro gives 30 entries and one with an intro 37: five more after the
  // blurred background and two at the very end. An entry pushed in the wrong place shifts those
  // after it, so one slip fails many indexes.
  std::vector<Expected> want{{"layer", 0}, {sprite("panel_new.png"), 0}};
  for (int i = 1; i <= 10; ++i) want.push_back({sprite(c.object(i).panel), 0});
  want.push_back({sprite("Hint.png"), 0});
  // This label is child 13 with z 5, yet later children have z 0: the list holds creation order
  // and is not sorted by z.
  want.push_back({"label \"2\" CHEESEBU 26", 5});
  for (const char* p : {"Hint_01.png", "Hint_02.png", "Hint_03.png", "Hint_04.png", "Hint_05.png"})
    want.push_back({sprite(p), 0});
  want.push_back({sprite("Timer_Down_Part.png"), 0});
  want.push_back({"progress radial Timer_Up_Part.png 100%", 0});
  want.push_back({"label \"03:00\" CHEESEBU 20", 5});
  want.push_back({"label \"0\" CHEESEBU 20", 0});
  want.push_back({"label \"/10 \" CHEESEBU 20", 0});
  want.push_back({sprite("transparent-bg.png"), 0});
  want.push_back({sprite("Back_Blur_Background.png"), 0});
  if (c.intro) {
    for (const char* p : {"Countinue_Panle1.png", "Continue.png"}) want.push_back({sprite(p), 0});
    want.push_back({sprite("Close.png"), 10});
    for (const char* p : {"Slove_Puzzle_Panle.png", "Slove_Puzzle.png"}) want.push_back({sprite(p), 0});
  }
  want.push_back({sprite("Case_Solve.png"), c.solved_z});
  want.push_back({sprite("Case_Failed.png"), c.failed_z});
  want.push_back({sprite("Level_Button.png"), c.level_button_z});
  want.push_back({sprite("Share.png"), 11});
  if (c.intro) {
    want.push_back({sprite("transparent-bg.png"), 11});
    want.push_back({sprite("Info_Panle.png"), 11});
  }
  const auto& children = l.children();
  // Stops the test on a length mismatch, because the loop below indexes both lists and would run
  // past the end of a shorter one.
  ASSERT_EQ(children.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(children[i]->describe(), want[i].describe) << "child " << i;
    EXPECT_EQ(children[i]->z_order(), want[i].z) << "child " << i;
  }
  EXPECT_EQ(children[0].get(), l.obj_layer);
}

TEST_P(BuildTest, ObjectsLayerFollowsTheSceneTable) {
  HiddenObjectScene& l = open_scene();
  const SceneContent& c = content();
  std::vector<std::string> want;
  // One table entry gives one child, so the table's order is the child order. Object entries carry
  // an object number and decor entries their own picture; the other kinds take theirs from the
  // scene content.
  for (const LayerItem& item : c.layer_order()) {
    switch (item.kind) {
      case LayerItem::Kind::background: want.push_back(sprite(c.background)); break;
      case LayerItem::Kind::object: want.push_back(sprite(c.object(item.object).picture)); break;
      case LayerItem::Kind::half_body: want.push_back(sprite(c.body_pair.half)); break;
      case LayerItem::Kind::full_body: want.push_back(sprite(c.body_pair.full)); break;
      case LayerItem::Kind::highlight: want.push_back(sprite(c.highlight_picture)); break;
      case LayerItem::Kind::decor: want.push_back(sprite(item.decor.picture)); break;
    }
  }
  const auto& children = l.obj_layer->children();
  ASSERT_EQ(children.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(children[i]->describe(), want[i]) << "objects layer child " << i;
    EXPECT_EQ(children[i]->z_order(), 0);
  }
  // The layer adds no offset or scale of its own, so its children's positions and scales can be
  // compared directly with window values in the next test.
  EXPECT_EQ(l.obj_layer->position(), eng::Vec2(0, 0));
  EXPECT_EQ(l.obj_layer->scale_x(), 1);
  EXPECT_EQ(l.obj_layer->scale_y(), 1);
}

TEST_P(BuildTest, SpotsAndScalesFollowTheWindow) {
  HiddenObjectScene& l = open_scene();
  const SceneContent& c = content();
  const Window w = window();
  // The axes scale separately from a 1024 by 768 design: a 2048 by 1536 window gives sx = sy = 2
  // and puts the background at (1024, 768).
  const float sx = w.width / 1024, sy = w.height / 768;
  // EXPECT_FLOAT_EQ tolerates a few units in the last place, so rounding in how the scene derives
  // its factor does not fail the test.
  auto expect_scaled = [&](const eng::Node* n, const char* what) {
    EXPECT_FLOAT_EQ(n->scale_x(), sx) << what;
    EXPECT_FLOAT_EQ(n->scale_y(), sy) << what;
  };
  EXPECT_EQ(l.background->position(), eng::Vec2(512 * sx, 384 * sy));
  expect_scaled(l.background, "background");
  for (int i = 1; i <= 10; ++i) {
    const eng::Sprite* s = l.obj_sprite[static_cast<size_t>(i)];
    EXPECT_EQ(s->position(), design_point(w, c.object(i).spot)) << "object " << i;
    expect_scaled(s, "object");
  }
  EXPECT_EQ(l.highlight->position(), design_point(w, c.highlight_spot));
  // At scale 0 the highlight is in the tree and at its spot but covers no area.
  EXPECT_EQ(l.highlight->scale_x(), 0);
  EXPECT_EQ(l.highlight->scale_y(), 0);
  EXPECT_EQ(l.panel_strip->position(), design_point(w, c.panel_strip));
  // Panel pictures count from 1 and page1_spots from 0, so picture 1 takes spot 0 and picture 5
  // takes spot 4.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(l.panel_pic[static_cast<size_t>(i)]->position(),
              design_point(w, HiddenObjectScene::page1_spots[static_cast<size_t>(i - 1)]));
  // Design x 1500 lies beyond the design width of 1024, so the second five wait past the right
  // edge.
  for (int i = 6; i <= 10; ++i)
    EXPECT_EQ(l.panel_pic[static_cast<size_t>(i)]->position(), design_point(w, {1500, 40})) << "panel " << i;
  for (int i = 1; i <= 10; ++i) {
    const ScaleFactor f = c.object(i).panel_scale;
    EXPECT_EQ(l.panel_pic[static_cast<size_t>(i)]->scale_x(), f.apply(sx)) << "panel " << i;
    EXPECT_EQ(l.panel_pic[static_cast<size_t>(i)]->scale_y(), f.apply(sy)) << "panel " << i;
  }
  EXPECT_EQ(l.hint_button->position(), design_point(w, {975, 47}));
  EXPECT_EQ(l.hint_pic[4]->position(), design_point(w, {975.66666f, 46.5f}));
  EXPECT_EQ(l.timer_ring->position(), design_point(w, {3, 3}));
  EXPECT_EQ(l.timer_ring->anchor(), eng::Vec2(0, 0));
  expect_scaled(l.timer_ring, "timer ring");
  expect_scaled(l.time_label, "time label");
  EXPECT_EQ(l.count_label->position(), design_point(w, {530, 80}));
  EXPECT_EQ(l.total_label->position(), design_point(w, {560, 80}));
  // Parked nodes stand at the park position carried by the scale; waiting ones at a design spot.
  EXPECT_EQ(l.dim_backdrop->position(), l.park_point());
  expect_scaled(l.dim_backdrop, "dim backdrop");
  for (const eng::Sprite* s : {l.solved_panel, l.failed_panel, l.level_button, l.share_button}) {
    EXPECT_EQ(s->position(), eng::Vec2(2500 * w.width / 1024, 384 * w.height / 768)) << s->describe();
    expect_scaled(s, "result node");
  }
}

TEST_P(BuildTest, StartsWithItsOpeningSoundTextsAndTimers) {
  HiddenObjectScene& l = open_scene();
  EXPECT_EQ(backend.texts("sound "), std::vector<std::string>{"sound Finger_Cut_Sond.mp3"});
  EXPECT_EQ(l.hint_count, 2);
  EXPECT_EQ(l.time_left, 180.0f);
  EXPECT_EQ(l.found_count, 0);
  EXPECT_EQ(l.timer_ring->percentage(), 100);
  EXPECT_EQ(l.time_label->text(), "03:00");
  EXPECT_EQ(l.hint_label->text(), "2");
  // Only a scene without an intro counts down from the moment it opens.
  EXPECT_EQ(l.is_scheduled("tick"), !content().intro);
  EXPECT_TRUE(l.is_scheduled("objcount"));
  EXPECT_TRUE(l.touch_enabled());
  EXPECT_TRUE(l.keypad_enabled());
  // Half a second is shorter than one countdown tick but gives scheduled work time to run; the
  // labels must still hold their starting texts, including the trailing space after the ten.
  advance(0.5);
  EXPECT_EQ(l.count_label->text(), "0");
  EXPECT_EQ(l.total_label->text(), "/10 ");
  // No result node reaches the window.
  const eng::Rect window_rect{0, 0, l.win_size.width, l.win_size.height};
  for (const eng::Sprite* s : {l.dim_backdrop, l.solved_panel, l.failed_panel, l.level_button, l.share_button})
    EXPECT_FALSE(window_rect.contains(s->position())) << s->describe();
}

TEST_P(BuildTest, OpenedAgainStartsFromScratch) {
  open_scene();
  start_countdown_by_touch();
  find(1);
  advance(3);
  // Proves that the first run really changed the state; otherwise the zeros checked below would
  // say nothing about a fresh start.
  ASSERT_EQ(layer().found_count, 1);
  HiddenObjectScene& again = open_scene();
  advance(0.1);
  EXPECT_EQ(again.found_count, 0);
  EXPECT_EQ(again.obj_found[1], 0);
  EXPECT_EQ(again.time_left, 180.0f);
  EXPECT_EQ(again.hint_count, 2);
  EXPECT_EQ(again.obj_sprite[1]->position(), design_point(window(), content().object(1).spot));
}

INSTANTIATE_FOR_FIND_SCENES(BuildTest);

}  // namespace
