#pragma once
// The credits: a wobbling title drops in, a character rises, two credit pictures
// fade in and out on their own cycles, a board and the back button slide in.
#include <memory>

#include "screens/menu_screen.h"
#include "engine/core/sprite.h"

class credit_screen : public MenuScreen {
 public:
  static std::unique_ptr<eng::Scene> scene() { return make_scene<credit_screen>("credit_screen"); }

  bool init() override;
  void touches_began(const eng::TouchSet& touches) override;
  void key_back() override;

  eng::Sprite* background = nullptr;
  eng::Sprite* credits_title = nullptr;
  eng::Sprite* credits_character = nullptr;
  eng::Sprite* developer_credit = nullptr;
  eng::Sprite* designer_credit = nullptr;
  eng::Sprite* studio_board = nullptr;
  eng::Sprite* back_button = nullptr;
};
