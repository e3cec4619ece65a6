#pragma once
// The application object: what the game does when it is launched, sent to the
// background and brought back. Created once per process by the first native-entry
// call (app/native_entry.h).
#include "engine/core/app_base.h"

class game_app : public eng::Application {
 public:
  /// Attaches the view, starts the music and runs the loading screen.
  bool did_finish_launching() override;
  /// Stops the frame loop and pauses the music and all effects.
  void did_enter_background() override;
  /// Restarts the frame loop and resumes the music and all effects.
  void will_enter_foreground() override;
};
