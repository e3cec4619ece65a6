// The loading screen's timed show, driven by virtual time and touches.
#include "app/support/game_fixture.h"
#include "screens/load_screen.h"

namespace {

constexpr double frame = eng::HeadlessDriver::frame;

struct Window {
  float w, h;
};

class LoadScreenTest : public GameTest, public ::testing::WithParamInterface<Window> {
 protected:
  // The window is set before the screen is built because the build places and scales its nodes for
  // that size. A fatal failure here makes GoogleTest skip the test body, so the tests may use the
  // screen pointer unchecked.
  void SetUp() override {
    GameTest::SetUp();
    set_window(GetParam().w, GetParam().h);
    screen = run_screen<load_screen>();
    ASSERT_NE(screen, nullptr);
  }
  void expect_at(const eng::Node& node, float x, float y) const {
    const eng::Vec2 want = design(x, y);
    EXPECT_NEAR(node.position().x, want.x, 1e-3) << node.describe();
    EXPECT_NEAR(node.position().y, want.y, 1e-3) << node.describe();
  }
  // The label is scaled evenly by the mean of the two axis scales, so its digits keep their shape
  // in a stretched window. Scales of 0.8 and 0.6 would give 0.7.
  float label_scale() const { return (screen->scale_x + screen->scale_y) / 2; }
  load_screen* screen = nullptr;
};

TEST_P(LoadScreenTest, BuildsEveryNodeAtItsStartSpot) {
  expect_at(*screen->background, 512, 384);
  expect_at(*screen->play_button, -350, 384);
  expect_at(*screen->more_button, 1500, 70);
  expect_at(*screen->portrait, 354, -384);
  expect_at(*screen->counter_plate, 280, -384);
  ASSERT_NE(screen->loading_bar, nullptr);
  expect_at(*screen->loading_bar, 512, 354);
  EXPECT_EQ(screen->loading_bar->type(), eng::ProgressTimer::Type::bar);
  EXPECT_EQ(screen->loading_bar->midpoint(), (eng::Vec2{0, 1}));
  EXPECT_EQ(screen->loading_bar->bar_change_rate(), (eng::Vec2{1, 0}));
  EXPECT_EQ(screen->loading_bar->percentage(), 0);
  expect_at(*screen->percent_label, 512, 280);
  EXPECT_EQ(screen->percent_label->text(), "0");
  EXPECT_EQ(screen->percent_label->font(), "Marker Felt.ttf");
  EXPECT_EQ(screen->percent_label->font_size(), 30);
  EXPECT_EQ(screen->percent_label->color(), (eng::Color3{0, 0, 0}));
  EXPECT_EQ(screen->percent_label->scale_x(), 0);
  EXPECT_EQ(screen->percent_label->scale_y(), 0);
  // The members have different pointer types, and a braced list in a range-for needs a single one,
  // hence the casts to the base class.
  for (eng::Node* n : {static_cast<eng::Node*>(screen->background), static_cast<eng::Node*>(screen->portrait),
                       static_cast<eng::Node*>(screen->loading_bar)}) {
    EXPECT_FLOAT_EQ(n->scale_x(), screen->scale_x);
    EXPECT_FLOAT_EQ(n->scale_y(), screen->scale_y);
  }
  // Added in this order at z-order 0: later ones draw on top.
  const std::vector<eng::Node*> order = {screen->background,    screen->play_button, screen->more_button,
                                         screen->portrait,      screen->counter_plate, screen->loading_bar,
                                         screen->percent_label};
  EXPECT_EQ(screen->children_in_draw_order(), order);
}

TEST_P(LoadScreenTest, PortraitAndPlateSlideUpFromOneSecond) {
  advance_to(1.0);
  expect_at(*screen->portrait, 354, -384);
  advance_to(2.0);
  expect_at(*screen->portrait, 512, 354);
  expect_at(*screen->counter_plate, 512, 280);
  // The label has grown to a plain 1.0 here. The first tick then sets it to label_scale(), which
  // the counting test checks.
  EXPECT_FLOAT_EQ(screen->percent_label->scale_x(), 1.0f);
  EXPECT_FLOAT_EQ(screen->percent_label->scale_y(), 1.0f);
}

// Tick n falls at 2.0 + 0.2 n seconds and shows 4 n: tick 1 at 2.2 s gives 4, tick 25 at 7.0 s
// gives 100. Tick 26 adds nothing to the count and starts the closing moves instead.
TEST_P(LoadScreenTest, CountsInStepsOfFourThenShrinksAndTheButtonArrives) {
  // Sampling one frame early and then on time pins the tick to its exact frame.
  advance_to(2.2 - frame);
  EXPECT_EQ(screen->percent_label->text(), "0");
  advance_to(2.2);  // tick 1
  EXPECT_EQ(screen->percent_label->text(), "4");
  EXPECT_FLOAT_EQ(screen->loading_bar->percentage(), 4);
  EXPECT_FLOAT_EQ(screen->percent_label->scale_x(), label_scale());

  advance_to(7.0);  // tick 25
  EXPECT_EQ(screen->percent_label->text(), "100");
  EXPECT_FLOAT_EQ(screen->loading_bar->percentage(), 100);
  EXPECT_FLOAT_EQ(screen->percent_label->scale_y(), label_scale());

  advance_to(7.2 - frame);
  // The slide is over and the shrink has not begun, so an action found here would mean that the
  // ending started early.
  EXPECT_EQ(screen->portrait->running_actions(), 0u);
  advance_to(7.2);  // tick 26: the shrink and the play button start
  EXPECT_FALSE(screen->is_scheduled("progress_done"));
  for (eng::Node* n : {static_cast<eng::Node*>(screen->percent_label), static_cast<eng::Node*>(screen->portrait),
                       static_cast<eng::Node*>(screen->loading_bar), static_cast<eng::Node*>(screen->counter_plate)})
    EXPECT_EQ(n->running_actions(), 1u) << n->describe();
  // The action already runs although the button stands still until 8.2 s: one second of waiting is
  // followed by one second of sliding, ending at 9.2 s.
  EXPECT_EQ(screen->play_button->running_actions(), 1u);

  advance_to(7.7);
  for (eng::Node* n : {static_cast<eng::Node*>(screen->percent_label), static_cast<eng::Node*>(screen->portrait),
                       static_cast<eng::Node*>(screen->loading_bar), static_cast<eng::Node*>(screen->counter_plate)}) {
    EXPECT_EQ(n->scale_x(), 0) << n->describe();
    EXPECT_EQ(n->scale_y(), 0) << n->describe();
    EXPECT_EQ(n->parent(), screen) << "shrunk, not removed";
  }

  advance_to(8.2);
  expect_at(*screen->play_button, -350, 384);
  advance_to(8.2 + frame);
  EXPECT_GT(screen->play_button->position().x, design(-350, 384).x);
  advance_to(9.2 - frame);
  EXPECT_GT(std::abs(screen->play_button->position().x - design(512, 354).x), 1e-3f);
  advance_to(9.2);
  expect_at(*screen->play_button, 512, 354);
  EXPECT_EQ(screen->play_button->running_actions(), 0u);

  // The number and the bar never pass 100.
  advance_to(15);
  EXPECT_EQ(screen->percent_label->text(), "100");
  EXPECT_EQ(screen->percent_count, 100);
  EXPECT_FLOAT_EQ(screen->loading_bar->percentage(), 100);
  expect_at(*screen->play_button, 512, 354);
}

TEST_P(LoadScreenTest, MoreComeFiresHalfASecondAfterTheFirstTickFollowingEachFiring) {
  // Ticks at 2.2, 2.4, ... 7.2. A pending request is neither repeated nor
  // restarted: the first tick requests it for 2.7, the tick at 2.8 for 3.3, ...
  const std::vector<double> expected = {2.7, 3.3, 3.9, 4.5, 5.1, 5.7, 6.3, 6.9, 7.5};
  std::vector<double> started;
  // A firing is recognised by a rise in the number of running actions between two frames. The old
  // count is renewed after each frame, so actions that end in between do not hide the next start.
  size_t before = screen->more_button->running_actions();
  // The loop runs well past the last expected time. The tick at 7.0 s makes the request for 7.5 s,
  // the tick at 7.2 s finds it pending, and as the ticks end there, no tenth firing may follow.
  while (now() < 11) {
    driver.step();
    const size_t n = screen->more_button->running_actions();
    if (n > before) started.push_back(now());
    before = n;
  }
  ASSERT_EQ(started.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(started[i], expected[i], 1e-6) << i;
  expect_at(*screen->more_button, 900, 60);
}

TEST_P(LoadScreenTest, PlayButtonOpensTheTitleMenuWhileStillSliding) {
  // 8.5 s lies inside the slide from 8.2 s to 9.2 s. The next two asserts confirm this, so the
  // touch lands on a moving button.
  advance_to(8.5);
  const eng::Vec2 now_at = screen->play_button->position();
  ASSERT_EQ(screen->play_button->running_actions(), 1u);
  ASSERT_GT(std::abs(now_at.x - design(512, 354).x), 1);
  backend.clear_events();
  // Pressing down is enough: the sound is checked before any release or further frame.
  driver.down(now_at.x, now_at.y);
  EXPECT_EQ(backend.texts("sound "), (std::vector<std::string>{"sound click.mp3"}));
  driver.step();
  EXPECT_EQ(running_name(), "HelloWorld");
}

// At 8.0 s the button still waits at its start, so a tap on its later resting place must hit
// nothing. The half second afterwards runs into the slide and would reveal a late reaction.
TEST_P(LoadScreenTest, PlayButtonCannotBeTouchedBeforeItMoves) {
  advance_to(8.0);
  backend.clear_events();
  tap_design(512, 354);
  driver.advance(0.5);
  EXPECT_EQ(running_name(), "load_screen");
  EXPECT_TRUE(backend.texts("sound ").empty());
}

TEST_P(LoadScreenTest, MoreGamesSendsItsTextWithoutSoundAndStays) {
  advance_to(9.0);
  backend.clear_events();
  tap_design(900, 60);
  EXPECT_EQ(backend.texts("url "), (std::vector<std::string>{"url Chartboost_othergames"}));
  EXPECT_TRUE(backend.texts("sound ").empty());
  driver.advance(0.5);
  // Comparing pointers shows that the same screen is still running, not a new one of the same
  // class.
  EXPECT_EQ(running<load_screen>(), screen);
}

TEST_P(LoadScreenTest, TouchEndWritesItsDebugLine) {
  driver.tap(100, 200);
  EXPECT_TRUE(backend.has("log x==>100.000000,y==>200.000000"));
  EXPECT_EQ(screen->touch_point, (eng::Vec2{100, 200}));
}

// Two windows are 4:3 and 800x480 is 5:3, so a mix-up of the horizontal and vertical scale shows
// in the middle one.
INSTANTIATE_TEST_SUITE_P(Windows, LoadScreenTest,
                         ::testing::Values(Window{1024, 768}, Window{800, 480}, Window{2048, 1536}),
                         [](const auto& p) {
                           // GoogleTest names may not contain a dot, which std::to_string would
                           // write for a float, so the sizes become integers first.
                           return std::to_string(int(p.param.w)) + "x" + std::to_string(int(p.param.h));
                         });

// The back key quits in every state of the show.
class LoadScreenBackTest : public GameTest, public ::testing::WithParamInterface<double> {};

TEST_P(LoadScreenBackTest, BackKeyQuits) {
  run_screen<load_screen>();
  advance_to(GetParam());
  driver.back();
  EXPECT_TRUE(eng::Director::shared().has_ended());
  // The count must be exactly one, so a back key handled twice fails as well.
  EXPECT_EQ(backend.count("quit"), 1u);
  EXPECT_TRUE(backend.texts("sound ").empty());
}

// The times fall before the first slide, within it, during the count, during the shrink, during
// the button's slide and after it. Names use tenths of a second to avoid a dot: 7.4 becomes
// at_74ds.
INSTANTIATE_TEST_SUITE_P(States, LoadScreenBackTest, ::testing::Values(0.0, 1.5, 3.0, 7.4, 8.5, 9.5),
                         [](const auto& p) { return "at_" + std::to_string(int(p.param * 10)) + "ds"; });

}  // namespace
