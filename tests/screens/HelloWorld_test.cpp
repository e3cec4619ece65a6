// The title menu: its build, the title line sweep and its three buttons.
#include "app/support/game_fixture.h"
#include "screens/HelloWorld.h"

namespace {

using TitleMenuTest = ScreenTest<HelloWorld>;

// A row holds a pointer to member, so the loop can fetch the sprite from the live screen with
// `screen->*n.member`. x and y are design coordinates and go through design() before they are
// compared with window positions.
struct TitleNode {
  eng::Sprite* HelloWorld::*member;
  const char* picture;
  float x, y;
  float scale;  // times (scale_x, scale_y)
};

const TitleNode title_nodes[] = {
    {&HelloWorld::background, "Theme_BG_01.png", 512, 384, 1},
    {&HelloWorld::title_pic, "Tittle.png", 509, 540, 1},
    {&HelloWorld::play_button, "Play.png", 513, 320, 1},
    {&HelloWorld::title_line, "Line.png", 150, 384, 1},
    {&HelloWorld::front_layer_2, "Theme_BG_02.png", 512, 384, 1},
    {&HelloWorld::front_layer_3, "Theme_BG_03.png", 512, 384, 1},
    {&HelloWorld::character, "Character.png", 512, 280, 1},
    {&HelloWorld::credits_button, "Crdits_btn.png", 513, 150, 1},
    {&HelloWorld::more_button, "More.png", 730, 96, 0.7f},
};

// The loop collects the sprites in table order and compares that list with the screen's whole
// child list, so an extra, absent or reordered node fails. Keep the rows in build order.
TEST_F(TitleMenuTest, BuildsItsNodesInOrderAtTheirSpots) {
  std::vector<eng::Node*> order;
  for (const auto& n : title_nodes) {
    eng::Sprite* s = screen->*n.member;
    ASSERT_NE(s, nullptr) << n.picture;
    EXPECT_EQ(s->texture()->name(), n.picture);
    EXPECT_EQ(s->position(), design(n.x, n.y)) << n.picture;
    EXPECT_FLOAT_EQ(s->scale_x(), n.scale * screen->scale_x) << n.picture;
    EXPECT_FLOAT_EQ(s->scale_y(), n.scale * screen->scale_y) << n.picture;
    EXPECT_EQ(s->z_order(), 0);
    order.push_back(s);
  }
  EXPECT_EQ(screen->children_in_draw_order(), order);
}

// The pulse targets are plain numbers, not multiples of the screen scale as the build scales are.
// The credits button goes to 0.9 at 2 s and 1.0 at 4 s, the more button to 0.8 and back to 0.7.
TEST_F(TitleMenuTest, PulsingButtonsAndCharacterScaleToAbsoluteTargets) {
  driver.advance(1.0);
  EXPECT_FLOAT_EQ(screen->character->scale_x(), 1.0f);
  driver.advance(1.0);
  EXPECT_FLOAT_EQ(screen->character->scale_y(), 0.98f);
  EXPECT_FLOAT_EQ(screen->credits_button->scale_x(), 0.9f);
  EXPECT_FLOAT_EQ(screen->more_button->scale_x(), 0.8f);
  driver.advance(2.0);
  EXPECT_FLOAT_EQ(screen->credits_button->scale_y(), 1.0f);
  EXPECT_FLOAT_EQ(screen->more_button->scale_y(), 0.7f);
}

// Where the title line is and whether it shows, over one 3.2 s round and into the next.
struct LinePhase {
  double t;
  float x;
  bool visible;
};

// 575 is halfway between 150 and 1000, so those rows catch the line in mid-move. The last row
// repeats the second one round later: 3.2 + 2.25 = 5.45. One screen runs through the rows, so
// their times must rise.
TEST_F(TitleMenuTest, TitleLineRestsSweepsAndReturnsHidden) {
  const LinePhase phases[] = {{0.75, 150, true}, {2.25, 575, true},  {3.05, 1000, false},
                              {3.15, 575, false}, {3.2, 150, true}, {5.45, 575, true}};
  for (const auto& p : phases) {
    advance_to(p.t);
    EXPECT_NEAR(screen->title_line->position().x, design(p.x, 384).x, 1e-2) << p.t;
    EXPECT_EQ(screen->title_line->visible(), p.visible) << p.t;
  }
}

struct TitleButton {
  const char* name;
  eng::Sprite* HelloWorld::*member;
  const char* scene;  // the screen that runs afterwards
  const char* url;    // null: none
};

class TitleButtonTest : public TitleMenuTest, public ::testing::WithParamInterface<TitleButton> {};

// An expected url list is built even for a null url, and is then empty, so a button that sends a
// url unexpectedly fails too.
TEST_P(TitleButtonTest, PlaysItsSoundAndLeadsOn) {
  const auto& b = GetParam();
  tap_at((screen->*b.member)->position());
  driver.step();
  EXPECT_EQ(backend.texts("sound "), (std::vector<std::string>{"sound fix_success.mp3"}));
  EXPECT_EQ(running_name(), b.scene);
  EXPECT_EQ(backend.texts("url "), b.url ? std::vector<std::string>{std::string("url ") + b.url}
                                         : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TitleButtonTest,
    ::testing::Values(TitleButton{"play", &HelloWorld::play_button, "mainCase_screen", nullptr},
                      TitleButton{"credits", &HelloWorld::credits_button, "credit_screen", nullptr},
                      TitleButton{"more", &HelloWorld::more_button, "HelloWorld", "Chartboost_othergames"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TitleMenuTest, CreditsButtonIsHitAtItsCurrentPulsingScale) {
  // The content size is unscaled. The box reaches 0.5 of the height from its centre at scale 1.0
  // and 0.45 at 0.9, so a point at 0.475 tells the two apart.
  const eng::Size size = screen->credits_button->content_size();
  // With a height of zero the edge point would fall on the button's centre and the test would
  // prove nothing about scale.
  ASSERT_GT(size.height, 0) << "needs the generated pictures";
  // Inside the box at scale 1.0, outside at 0.9.
  const eng::Vec2 edge = screen->credits_button->position() + eng::Vec2{0, 0.475f * size.height};
  advance_to(2.0);
  ASSERT_FLOAT_EQ(screen->credits_button->scale_y(), 0.9f);
  tap_at(edge);
  driver.step();
  EXPECT_EQ(running_name(), "HelloWorld");
  advance_to(4.0);
  ASSERT_FLOAT_EQ(screen->credits_button->scale_y(), 1.0f);
  tap_at(edge);
  driver.step();
  EXPECT_EQ(running_name(), "credit_screen");
}

TEST_F(TitleMenuTest, BackKeyQuits) {
  driver.back();
  EXPECT_TRUE(eng::Director::shared().has_ended());
  EXPECT_TRUE(backend.has("quit"));
  EXPECT_TRUE(backend.texts("sound ").empty());
}

TEST_F(TitleMenuTest, TouchEndWritesItsDebugLine) {
  // The tap is given in window coordinates without design(), and the log shows the same numbers
  // with six decimals.
  driver.tap(12.5f, 30);
  EXPECT_TRUE(backend.has("log x=12.500000,y=30.000000"));
}

}  // namespace
