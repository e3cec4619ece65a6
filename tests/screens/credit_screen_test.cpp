// The credits: slides, wobble, the two fading pictures and the way back.
#include "app/support/game_fixture.h"
#include "screens/credit_screen.h"

namespace {

using CreditsTest = ScreenTest<credit_screen>;

// Start and target are design coordinates. Sprites that stay put have the same pair twice and
// serve as a check that nothing moves them.
struct Slide {
  eng::Sprite* credit_screen::*member;
  const char* picture;
  float from_x, from_y, to_x, to_y;
  double arrives;
};

const Slide slides[] = {
    {&credit_screen::background, "Credits_Page_BG_1024-x-768.png", 512, 384, 512, 384, 0},
    {&credit_screen::credits_title, "Credits_Page_tittle.png", 512, 1000, 512, 620, 1.5},
    {&credit_screen::credits_character, "creditCharacter.png", 775, -1500, 850, 162, 2.0},
    {&credit_screen::developer_credit, "Developed-By_Imbrel_Oskatt.png", 512, 510, 512, 510, 0},
    {&credit_screen::designer_credit, "Designed_By_Pelko_Vurn.png", 512, 430, 512, 430, 0},
    {&credit_screen::studio_board, "Zelva_Games_Board.png", -300, 200, 350, 200, 2.0},
    {&credit_screen::back_button, "back (1).png", -60, 620, 65, 620, 2.0},
};

// Start spots are compared exactly, but a position reached by a move comes out of float arithmetic
// and gets a tolerance of 0.001.
void expect_near(eng::Vec2 got, eng::Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST_F(CreditsTest, EverythingSlidesFromItsStartToItsPlace) {
  std::vector<eng::Node*> order;
  for (const auto& s : slides) {
    eng::Sprite* node = screen->*s.member;
    EXPECT_EQ(node->texture()->name(), s.picture);
    EXPECT_EQ(node->position(), design(s.from_x, s.from_y)) << s.picture;
    EXPECT_FLOAT_EQ(node->scale_x(), screen->scale_x);
    order.push_back(node);
  }
  EXPECT_EQ(screen->children_in_draw_order(), order);
  // The slowest slides end at 2.0 s, so one jump covers all rows. The title, due at 1.5 s, must
  // also have stayed in place since.
  advance_to(2.0);
  for (const auto& s : slides) expect_near((screen->*s.member)->position(), design(s.to_x, s.to_y), s.picture);
}

// Samples 0.8 s apart find opposite tilts, so a full swing takes 1.6 s. The one at 2.4 s shows
// that the wobble outlasts the drop, which ends at 1.5 s.
TEST_F(CreditsTest, TitleWobblesWhileItDrops) {
  advance_to(0.8);
  EXPECT_FLOAT_EQ(screen->credits_title->rotation(), 1.0f);
  advance_to(1.6);
  EXPECT_FLOAT_EQ(screen->credits_title->rotation(), -1.0f);
  advance_to(2.4);
  EXPECT_FLOAT_EQ(screen->credits_title->rotation(), 1.0f);
}

// Both pictures are full at 2 s. The developer one holds until 4 s and is gone at 6 s, the
// designer one holds until 3 s and is gone at 5 s. Then each starts over, so 128 at 7 s and at 6 s
// is one second into the next round.
TEST_F(CreditsTest, CreditPicturesFadeOnCyclesOfSixAndFiveSeconds) {
  struct Step {
    double t;
    uint8_t developer, designer;
  };
  const Step steps[] = {{0, 0, 0},     {2.0, 255, 255}, {3.0, 255, 255}, {4.0, 255, 128},
                        {5.0, 128, 0}, {6.0, 0, 128}, {7.0, 128, 255}, {8.0, 255, 255}};
  for (const auto& s : steps) {
    advance_to(s.t);
    // Half of 255 is 127.5, so a tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(screen->developer_credit->opacity(), s.developer, 1) << s.t;
    EXPECT_NEAR(screen->designer_credit->opacity(), s.designer, 1) << s.t;
  }
}

TEST_F(CreditsTest, BackButtonAnswersDuringItsSlide) {
  advance_to(1.0);
  const eng::Vec2 at = screen->back_button->position();
  // This proves the button is still left of its resting place, so the tap tests its moving
  // position.
  ASSERT_LT(at.x, design(65, 620).x);
  tap_at(at);
  EXPECT_EQ(backend.texts("sound "), (std::vector<std::string>{"sound click.mp3"}));
  EXPECT_EQ(running_name(), "HelloWorld");
}

TEST_F(CreditsTest, BackKeyReturnsWithoutSound) {
  driver.back();
  driver.step();
  EXPECT_EQ(running_name(), "HelloWorld");
  EXPECT_TRUE(backend.texts("sound ").empty());
  EXPECT_FALSE(eng::Director::shared().has_ended());
}

TEST_F(CreditsTest, ReenteringRestartsEveryAnimation) {
  advance_to(3.0);
  eng::Director::shared().replace_scene(credit_screen::scene());
  driver.step();
  auto* again = running<credit_screen>();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, screen);
  // The first visit was at 3 s, with the slides finished. The board crosses 650 design units in
  // two seconds, so a tolerance of 1 leaves it almost no time to have moved.
  EXPECT_NEAR(again->back_button->position().x, design(-60, 620).x, 1);
  EXPECT_NEAR(again->studio_board->position().x, design(-300, 200).x, 1);
  EXPECT_LT(again->developer_credit->opacity(), 10);
}

}  // namespace
