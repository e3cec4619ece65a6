// Every slide of the screens, sampled while it runs: a wrong ease, start time or
// duration shows there, while the end spots (checked with each screen) would
// still match.
#include "app/support/game_fixture.h"
#include "engine/core/action.h"
#include "screens/Case1_level_screen.h"
#include "screens/Case4_level_screen.h"
#include "screens/credit_screen.h"
#include "screens/load_screen.h"
#include "screens/mainCase_screen.h"

namespace {

struct Slide {
  const char* name;
  std::unique_ptr<eng::Scene> (*open)();
  eng::Node* (*node)(eng::Node& screen);
  float from_x, from_y, to_x, to_y;  // design spots
  double begins, duration;
  eng::Ease ease;
};

template <class T, eng::Sprite* T::*member>
eng::Node* member_of(eng::Node& screen) {
  return static_cast<T&>(screen).*member;
}
template <int slot>
eng::Node* slot_pic(eng::Node& s) { return static_cast<SelectionScreen&>(s).slot_pic[slot - 1]; }
template <int slot>
eng::Node* slot_title(eng::Node& s) { return static_cast<SelectionScreen&>(s).slot_title[slot - 1]; }
template <int slot>
eng::Node* slot_lock(eng::Node& s) { return static_cast<SelectionScreen&>(s).slot_lock[slot - 1]; }

using E = eng::Ease;
const Slide slides[] = {
    {"load_portrait", &load_screen::scene, &member_of<load_screen, &load_screen::portrait>, 354, -384, 512, 354, 1.0,
     1.0, E::back_out},
    {"load_plate", &load_screen::scene, &member_of<load_screen, &load_screen::counter_plate>, 280, -384, 512, 280, 1.0,
     1.0, E::back_out},
    // Tick 26 at 7.2 s, then a 1.0 s delay.
    {"load_play", &load_screen::scene, &member_of<load_screen, &load_screen::play_button>, -350, 384, 512, 354, 8.2,
     1.0, E::back_out},
    // The first firing of more_come; the next one restarts the move at 3.3 s.
    {"load_more", &load_screen::scene, &member_of<load_screen, &load_screen::more_button>, 1500, 70, 900, 60, 2.7,
     1.0, E::back_out},
    {"credits_title", &credit_screen::scene, &member_of<credit_screen, &credit_screen::credits_title>, 512, 1000, 512,
     620, 0, 1.5, E::bounce_out},
    {"credits_character", &credit_screen::scene, &member_of<credit_screen, &credit_screen::credits_character>, 775,
     -1500, 850, 162, 0, 2.0, E::back_in_out},
    {"credits_board", &credit_screen::scene, &member_of<credit_screen, &credit_screen::studio_board>, -300, 200, 350,
     200, 0, 2.0, E::back_in_out},
    {"credits_back", &credit_screen::scene, &member_of<credit_screen, &credit_screen::back_button>, -60, 620, 65, 620,
     0, 2.0, E::back_in_out},
    {"cases_picture1", &mainCase_screen::scene, &slot_pic<1>, -170, 530, 170, 530, 0, 1.0, E::back_in},
    {"cases_lock3", &mainCase_screen::scene, &slot_lock<3>, 1300, 530, 850, 530, 0, 1.0, E::back_in},
    {"case1_title2", &Case1_level_screen::scene, &slot_title<2>, 510, 900, 510, 410, 0, 1.0, E::back_in},
    {"case4_picture5", &Case4_level_screen::scene, &slot_pic<5>, 1300, 250, 730, 250, 0, 1.0, E::back_in},
};

void PrintTo(const Slide& s, std::ostream* os) { *os << s.name; }

class SlideTest : public GameTest, public ::testing::WithParamInterface<Slide> {};

TEST_P(SlideTest, FollowsItsEaseFromItsStartTime) {
  const Slide& s = GetParam();
  auto& director = eng::Director::shared();
  director.set_view(&eng::View::shared());
  director.run_with_scene(s.open());
  eng::Node* node = s.node(*director.running_scene()->children().front());
  ASSERT_NE(node, nullptr);

  // At a quarter a back-in-out has not yet left its start; at a half it is
  // where a linear move would be. Between them every ease is told apart.
  for (double fraction : {0.25, 0.5}) {
    SCOPED_TRACE(fraction);
    advance_to(s.begins + fraction * s.duration);
    const double t = (now() - s.begins) / s.duration;
    const auto along = static_cast<float>(eng::ease_curve(s.ease, t));
    const eng::Vec2 from = design(s.from_x, s.from_y), to = design(s.to_x, s.to_y);
    EXPECT_NEAR(node->position().x, from.x + (to.x - from.x) * along, 0.05);
    EXPECT_NEAR(node->position().y, from.y + (to.y - from.y) * along, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SlideTest, ::testing::ValuesIn(slides),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
