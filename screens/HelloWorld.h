#pragma once
// The title menu: play (case selection), credits and more games. The back key quits.
#include <memory>

#include "screens/menu_screen.h"
#include "engine/core/sprite.h"

class HelloWorld : public MenuScreen {
 public:
  static std::unique_ptr<eng::Scene> scene() { return make_scene<HelloWorld>("HelloWorld"); }

  bool init() override;
  void touches_began(const eng::TouchSet& touches) override;
  void key_back() override;

  eng::Sprite* background = nullptr;
  eng::Sprite* title_pic = nullptr;
  eng::Sprite* play_button = nullptr;
  eng::Sprite* title_line = nullptr;
  eng::Sprite* front_layer_2 = nullptr;
  eng::Sprite* front_layer_3 = nullptr;
  eng::Sprite* character = nullptr;
  eng::Sprite* credits_button = nullptr;
  eng::Sprite* more_button = nullptr;
};
