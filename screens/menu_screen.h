#pragma once
// What the loading screen, the title menu, the credits and the selection
// screens share: touch and back key on, the window read at build, and touch
// moved and ended storing the point (ended also writes "x=%f,y=%f").
#include "app/game_layer.h"

class MenuScreen : public GameLayer {
 public:
  bool init() override;
  void touches_moved(const eng::TouchSet& touches) override;
  void touches_ended(const eng::TouchSet& touches) override;
};
