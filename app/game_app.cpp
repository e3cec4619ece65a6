#include "app/game_app.h"

#include "engine/core/backend.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/core/sound.h"
#include "screens/load_screen.h"

bool game_app::did_finish_launching() {
  auto& director = eng::Director::shared();
  director.set_view(&eng::View::shared());
  director.set_display_stats(false);
  director.set_animation_interval(1.0 / 60);

  // The music is never stopped: it plays on through every screen and scene.
  eng::sound().play_background_music("main.mp3", true);
  eng::sound().set_background_music_volume(0.6f);

  // Not flushed here: the store writes it with the next progress flush, or
  // when the application goes to the background or quits.
  auto& store = eng::SettingsStore::shared();
  if (!store.get_bool("IsLaunchFirst")) {
    store.set_bool("IsLaunchFirst", true);
    eng::log("hello");
  }

  director.run_with_scene(load_screen::scene());
  return true;
}

void game_app::did_enter_background() {
  eng::Director::shared().stop_animation();
  eng::sound().pause_background_music();
  eng::sound().pause_all_effects();
}

void game_app::will_enter_foreground() {
  eng::Director::shared().start_animation();
  eng::sound().resume_background_music();
  eng::sound().resume_all_effects();
}
