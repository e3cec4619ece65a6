/*
 * Builds the credits screen, whose moving pictures start away from their final spots and whose
 * credit pictures start transparent; init starts every action, and nothing later steers them. The
 * back button and the back key both replace the scene with a new title menu.
 */
#include "screens/credit_screen.h"

#include "engine/core/action.h"
#include "engine/core/backend.h"
#include "engine/core/sound.h"
#include "screens/HelloWorld.h"

namespace {

// Transparent to opaque, hold, and out again. Fades go from the current
// opacity, so the picture starts transparent for every round to look alike.
eng::ActionPtr fade_cycle(double hold) {
  // A round lasts 2 + hold + 2 seconds: 6 s for a hold of 2.0 and 5 s for 1.0. Two pictures with
  // these holds drift apart and are in step again every 30 s.
  return eng::repeat_forever(eng::sequence(eng::fade_in(2.0), eng::delay(hold), eng::fade_out(2.0)));
}

}  // namespace

bool credit_screen::init() {
  if (!MenuScreen::init()) return false;

  background = add_sprite("Credits_Page_BG_1024-x-768.png", 512, 384);

  credits_title = add_sprite("Credits_Page_tittle.png", 512, 1000);
  // This action and the next run on the same sprite at the same time. One changes only the
  // rotation and the other only the position, so the wobble goes on after the drop has ended.
  credits_title->run_action(eng::repeat_forever(eng::sequence(eng::rotate_to(0.8, 1.0f), eng::rotate_to(0.8, -1.0f))));
  credits_title->run_action(eng::bounce_out(eng::move_to(1.5, design(512, 620))));

  credits_character = add_sprite("creditCharacter.png", 775, -1500);
  credits_character->run_action(eng::back_in_out(eng::move_to(2.0, design(850, 162))));

  developer_credit = add_sprite("Developed-By_Imbrel_Oskatt.png", 512, 510);
  developer_credit->set_opacity(0);
  developer_credit->run_action(fade_cycle(2.0));

  designer_credit = add_sprite("Designed_By_Pelko_Vurn.png", 512, 430);
  designer_credit->set_opacity(0);
  designer_credit->run_action(fade_cycle(1.0));

  studio_board = add_sprite("Zelva_Games_Board.png", -300, 200);
  studio_board->run_action(eng::back_in_out(eng::move_to(2.0, design(350, 200))));

  back_button = add_sprite("back (1).png", -60, 620);
  back_button->run_action(eng::back_in_out(eng::move_to(2.0, design(65, 620))));
  return true;
}

void credit_screen::touches_began(const eng::TouchSet& touches) {
  store_touch(touches);
  if (touched(*back_button)) {
    eng::sound().play_effect("click.mp3");
    eng::Director::shared().replace_scene(HelloWorld::scene());
  }
}

void credit_screen::key_back() { eng::Director::shared().replace_scene(HelloWorld::scene()); }
