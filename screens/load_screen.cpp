/*
 * Runs a timed show as a chain of scheduled calls: init requests progressbar_come, which requests
 * progressbar_start, which starts the repeating progress_done. The bar's own percentage decides
 * when the repetition ends, and percent_count drives the number beside it. After that the play
 * button slides in, and a tap on it opens the title menu.
 */
#include "screens/load_screen.h"

#include "engine/core/action.h"
#include "engine/core/backend.h"
#include "engine/core/log.h"
#include "engine/core/sound.h"
#include "screens/HelloWorld.h"

bool load_screen::init() {
  if (!MenuScreen::init()) return false;

  background = add_sprite("loading_screen_bg.png", 512, 384);
  play_button = add_sprite("play_button.png", -350, 384);
  more_button = add_sprite("more_game_button.png", 1500, 70);
  portrait = add_sprite("poitrat_loading_02.png", 354, -384);
  counter_plate = add_sprite("count_button.png", 280, -384);

  // Creation may give null; loading_bar then stays null, which is why progress_done checks it
  // before each use.
  if (auto bar = eng::ProgressTimer::create(eng::Sprite::create("poitrat_loading_01.png"))) {
    bar->set_type(eng::ProgressTimer::Type::bar);
    bar->set_midpoint({0, 1});
    bar->set_bar_change_rate({1, 0});
    bar->set_percentage(0);
    bar->set_position(design(512, 354));
    bar->set_scale(scale_x, scale_y);
    loading_bar = add_child(std::move(bar));
  }

  percent_count = 0;
  auto label = eng::Label::create("0", "Marker Felt.ttf", 30, eng::Color3{0, 0, 0});
  label->set_position(design(512, 280));
  // Scale 0 keeps the number out of sight until progressbar_come makes it grow.
  label->set_scale(0);
  percent_label = add_child(std::move(label));

  schedule_once("progressbar_come", 1.0, [this](float) { progressbar_come(); });
  return true;
}

void load_screen::progressbar_come() {
  portrait->run_action(eng::back_out(eng::move_to(1.0, design(512, 354))));
  counter_plate->run_action(eng::back_out(eng::move_to(1.0, design(512, 280))));
  percent_label->run_action(eng::back_out(eng::sequence(eng::delay(0.3), eng::scale_to(0.5, 1.0f))));
  schedule_once("progressbar_start", 1.0, [this](float) { progressbar_start(); });
}

void load_screen::progressbar_start() {
  schedule("progress_done", 0.2, [this](float) { progress_done(); });
}

void load_screen::progress_done() {
  // Without a bar the count stands in for its percentage: the show keeps its timing.
  const float shown = loading_bar ? loading_bar->percentage() : static_cast<float>(percent_count);
  // The value was read before being raised, so the tick that sets 100 still takes this branch and
  // the closing actions wait for the next tick.
  if (shown < 100) {
    if (loading_bar) loading_bar->set_percentage(shown + 4);
  } else {
    // The percentage stays at 100 from here on, so without this every later tick would start the
    // closing actions again.
    unschedule("progress_done");
    percent_label->run_action(eng::scale_to(0.5, 0.0f));
    portrait->run_action(eng::scale_to(0.5, 0.0f));
    if (loading_bar) loading_bar->run_action(eng::scale_to(0.5, 0.0f));
    counter_plate->run_action(eng::scale_to(0.5, 0.0f));
    play_button->run_action(eng::sequence(eng::delay(1.0), eng::back_out(eng::move_to(1.0, design(512, 354)))));
  }
  // The count goes from 96 to 100 and then fails this test, so the number stops at 100. On the
  // closing tick the scale is therefore not set again, which would disturb the shrinking started
  // above.
  if (percent_count <= 99) {
    // One scale serves both directions, so the mean is used: 1.5 and 1.25 give 1.375.
    percent_label->set_scale((scale_x + scale_y) / 2);
    percent_count += 4;
    percent_label->set_text(eng::format("%d", percent_count));
  }
  schedule_once("more_come", 0.5, [this](float) { more_come(); });
}

void load_screen::more_come() { more_button->run_action(eng::back_out(eng::move_to(1.0, design(900, 60)))); }

void load_screen::touches_began(const eng::TouchSet& touches) {
  store_touch(touches);
  if (touched(*play_button)) {
    eng::sound().play_effect("click.mp3");
    eng::Director::shared().replace_scene(HelloWorld::scene());
  }
  if (touched(*more_button)) eng::open_url("Chartboost_othergames");
}

// Replaces the MenuScreen handler without calling it, so it has to store the point itself.
void load_screen::touches_ended(const eng::TouchSet& touches) {
  store_touch(touches);
  eng::log("x==>%f,y==>%f", static_cast<double>(touch_point.x), static_cast<double>(touch_point.y));
}

void load_screen::key_back() { eng::Director::shared().end(); }
