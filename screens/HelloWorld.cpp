/*
 * Builds the title menu from sprites placed in design coordinates, starts their endless animations
 * in init, and turns taps on its buttons into a scene change or a link. The touch handler
 * dereferences buttons that init creates, so it must not run before init has succeeded.
 */
#include "screens/HelloWorld.h"

#include "engine/core/action.h"
#include "engine/core/backend.h"
#include "engine/core/sound.h"
#include "screens/credit_screen.h"
#include "screens/mainCase_screen.h"

namespace {

// Two absolute scales in turn, forever.
eng::ActionPtr pulse(float first, float second, double each) {
  return eng::repeat_forever(eng::sequence(eng::scale_to(each, first), eng::scale_to(each, second)));
}

}  // namespace

bool HelloWorld::init() {
  if (!MenuScreen::init()) return false;

  background = add_sprite("Theme_BG_01.png", 512, 384);
  title_pic = add_sprite("Tittle.png", 509, 540);
  play_button = add_sprite("Play.png", 513, 320);

  // The line rests at x 150, sweeps to x 1000, and goes back hidden: 3.2 s a round.
  title_line = add_sprite("Line.png", 150, 384);
  // The first move goes to where the line already is and so acts as a 1.5 s rest; the 0.1 s move
  // to x 1000 is a short pause in the same way. The round is 1.5 + 1.5 + 0.1 + 0.1 = 3.2 s.
  title_line->run_action(eng::repeat_forever(eng::sequence(
      eng::show(), eng::move_to(1.5, design(150, 384)), eng::move_to(1.5, design(1000, 384)), eng::hide(),
      eng::move_to(0.1, design(1000, 384)), eng::move_to(0.1, design(150, 384)), eng::show())));

  front_layer_2 = add_sprite("Theme_BG_02.png", 512, 384);
  front_layer_3 = add_sprite("Theme_BG_03.png", 512, 384);

  character = add_sprite("Character.png", 512, 280);
  character->run_action(pulse(1.0f, 0.98f, 1.0));

  credits_button = add_sprite("Crdits_btn.png", 513, 150);
  credits_button->run_action(pulse(0.9f, 1.0f, 2.0));

  more_button = add_sprite("More.png", 730, 96);
  more_button->set_scale(0.7f * scale_x, 0.7f * scale_y);
  more_button->run_action(pulse(0.8f, 0.7f, 2.0));
  return true;
}

void HelloWorld::touches_began(const eng::TouchSet& touches) {
  // Stored first, because touched() is given only a sprite and tests it against the stored point.
  store_touch(touches);
  auto& director = eng::Director::shared();
  if (touched(*play_button)) {
    eng::sound().play_effect("fix_success.mp3");
    director.replace_scene(mainCase_screen::scene());
  }
  if (touched(*credits_button)) {
    eng::sound().play_effect("fix_success.mp3");
    director.replace_scene(credit_screen::scene());
  }
  if (touched(*more_button)) {
    eng::sound().play_effect("fix_success.mp3");
    eng::open_url("Chartboost_othergames");
  }
}

void HelloWorld::key_back() { eng::Director::shared().end(); }
