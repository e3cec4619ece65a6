/*
 * Builds a five-slot selection screen from a SelectionLayout and runs its unlocking. Two paths
 * lead to select_slot: touches_began for slots open in this run, and inapp_chack, scheduled as an
 * update, for unlocks found in the settings store. Both test the last stored touch point, and
 * slot_selected and the hidden state of the play button decide whether a pop-up may start again. A
 * tap on a slot's play button then opens its target.
 */
#include "screens/selection_screen.h"

#include "engine/core/action.h"
#include "engine/core/backend.h"
#include "engine/core/settings_store.h"
#include "engine/core/sound.h"

namespace {

/// Design spots of a slot. Picture, caption and lock slide from their start to
/// their target in 1.0 s; the glow sits at the picture target, the lock ends there.
struct SlotSpots {
  eng::Vec2 picture_target, picture_start, title_start, title_target, play;
};

// Row i belongs to slot i + 1. Slot 1 slides in from x -170 to 170, while slot 2 drops from y 900
// to 530; a caption starts where its picture does but ends lower.
constexpr SlotSpots slot_spots[5] = {
    {{170, 530}, {-170, 530}, {-170, 530}, {170, 410}, {170, 500}},
    {{510, 530}, {510, 900}, {510, 900}, {510, 410}, {510, 500}},
    {{850, 530}, {1300, 530}, {1300, 530}, {850, 410}, {850, 500}},
    {{260, 250}, {-330, 250}, {-330, 250}, {260, 120}, {260, 220}},
    {{730, 250}, {1300, 250}, {1300, 250}, {730, 120}, {730, 220}},
};

}  // namespace

bool SelectionScreen::init() {
  if (!MenuScreen::init()) return false;
  if (layout_.build_url) eng::open_url(layout_.build_url);

  auto slide_in = [this](eng::Sprite* sprite, eng::Vec2 target) {
    sprite->run_action(eng::back_in(eng::move_to(1.0, design(target.x, target.y))));
  };
  auto add_at = [this](const char* picture, eng::Vec2 spot) { return add_sprite(picture, spot.x, spot.y); };

  background = add_sprite("Level_Screen_BG.png", 512, 384);
  // Separate loops add all glows, then pictures, captions, locks and play buttons; merging them
  // would change the order in which the sprites are added.
  for (int i = 0; i < 5; ++i) {
    slot_glow[i] = add_at("Case_01_Level_Glow.png", slot_spots[i].picture_target);
    slot_glow[i]->set_visible(false);
  }
  for (int i = 0; i < 5; ++i) {
    slot_pic[i] = add_at(layout_.pictures[i], slot_spots[i].picture_start);
    slide_in(slot_pic[i], slot_spots[i].picture_target);
  }
  for (int i = 0; i < 5; ++i) {
    if (!layout_.titles[i]) continue;
    slot_title[i] = add_at(layout_.titles[i], slot_spots[i].title_start);
    slide_in(slot_title[i], slot_spots[i].title_target);
  }
  for (int i = 1; i < 5; ++i) {
    // A flag of 1 puts a lock on the slot. Otherwise slot_lock stays null, hence the null check in
    // inapp_chack.
    if (*layout_.unlock_flags[i] != 1) continue;
    slot_lock[i] = add_at(layout_.locks[i], slot_spots[i].picture_start);
    slide_in(slot_lock[i], slot_spots[i].picture_target);
  }
  for (int i = 0; i < 5; ++i) {
    play_button[i] = add_at("level_Play.png", slot_spots[i].play);
    play_button[i]->set_scale(0);
  }

  bottom_bar = add_sprite("panel_new1.png", 512, 58);
  rate_button = add_sprite("Rate_Us.png", 512, 35);
  rate_button->set_scale(0);
  rate_button->run_action(eng::scale_to(1.0, 1.0f));
  bar_more_pic = add_sprite("More (2).png", 950, 35);
  bar_more_pic->set_scale(0);
  bar_more_pic->run_action(eng::scale_to(1.0, 1.0f));
  back_button = add_sprite("back (1).png", 70, 35, 6);
  back_button->set_scale(0.8f * scale_x, 0.8f * scale_y);
  more_button = add_sprite("More.png", 920, 114);
  more_button->set_scale(0.7f * scale_x, 0.7f * scale_y);
  more_button->run_action(eng::repeat_forever(eng::sequence(eng::scale_to(2.0, 0.8f), eng::scale_to(2.0, 0.7f))));

  schedule_update("inapp_chack", [this](float) { inapp_chack(); });
  return true;
}

// Takes the slot number from 1 and starts another pop-up on each call, so the callers must decide
// when a repeat is wanted. With a delay of 0.3 the button reaches full size after 0.8 s.
void SelectionScreen::select_slot(int k, double delay) {
  const int i = k - 1;
  slot_selected[i] = 1;
  slot_glow[i]->set_visible(true);
  play_button[i]->run_action(eng::sequence(eng::delay(delay), eng::scale_to(0.5, 1.0f)));
}

// Works from the stored point, so a touch made earlier can still select a slot once its key reads
// 1.
void SelectionScreen::inapp_chack() {
  auto& store = eng::SettingsStore::shared();
  for (int k = 2; k <= 5; ++k) {
    const int i = k - 1;
    if (store.get_int(layout_.unlock_keys[i]) != 1) continue;
    // Comes before the touch test, so the lock goes away without a tap. The sprite is moved, not
    // removed, so the pointer stays usable on later updates.
    if (*layout_.unlock_flags[i] == 1 && slot_lock[i]) slot_lock[i]->set_position(park_point());
    const SlotGuard& guard = layout_.guards[i];
    if (!touched(*slot_pic[i])) continue;
    if (guard.unselected && slot_selected[i] != 0) continue;
    if (guard.hidden && !button_hidden(k)) continue;
    select_slot(k, guard.delay);
  }
}

void SelectionScreen::touches_began(const eng::TouchSet& touches) {
  store_touch(touches);
  if (touched(*more_button)) {
    eng::sound().play_effect("fix_success.mp3");
    eng::open_url("Chartboost_othergames");
  }
  if (touched(*rate_button)) {
    eng::sound().play_effect("click.mp3");
    eng::open_url("ratingus");
  }
  if (touched(*back_button)) open_scene(layout_.previous, "click.mp3");
  for (int k = 1; k <= 5; ++k) {
    const int i = k - 1;
    // The reselect slot is excused only from the not-yet-selected test; its button must still be
    // hidden.
    const bool fresh = slot_selected[i] == 0 || k == layout_.reselect_slot;
    if (open_in_run(k) && fresh && button_hidden(k) && touched(*slot_pic[i])) select_slot(k, 0.3);
    // This test does not ask whether the slot is open; the button stays at scale 0 until
    // select_slot makes it grow.
    if (touched(*play_button[i])) open_scene(*layout_.targets[i], layout_.play_sound);
  }
}

// Leads to the same screen as the back button, but names no sound.
void SelectionScreen::key_back() { open_scene(layout_.previous); }
