#include "app/native_entry.h"

#include <memory>

#include "app/game_app.h"
#include "engine/core/app_base.h"
#include "engine/core/director.h"
#include "engine/core/texture.h"

void native_entry(int width, int height) {
  auto& director = eng::Director::shared();
  if (!director.has_view()) {
    eng::View::shared().set_frame_size(static_cast<float>(width), static_cast<float>(height));
    // One application object per process. Only a director reset (tests) brings
    // the first-call path back; it then launches the same object again.
    static std::unique_ptr<game_app> app;
    if (!app) app = std::make_unique<game_app>();
    app->run();
    return;
  }
  // The surface was recreated: the drawing state is lost, the game state is not.
  director.reinit_primitives();
  director.invalidate_state_cache();
  director.reload_shaders();
  eng::TextureCache::shared().reload_all();
  eng::NotificationCenter::shared().post("event_come_to_foreground");
  director.set_default_values();
}
