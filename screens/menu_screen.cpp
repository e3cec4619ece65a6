/*
 * Reads the window before switching on keypad and touches, and keeps the stored touch point
 * current for the screens derived from it.
 */
#include "screens/menu_screen.h"

#include "engine/core/log.h"

bool MenuScreen::init() {
  if (!GameLayer::init()) return false;
  read_window();
  set_keypad_enabled(true);
  set_touch_enabled(true);
  return true;
}

void MenuScreen::touches_moved(const eng::TouchSet& touches) { store_touch(touches); }

void MenuScreen::touches_ended(const eng::TouchSet& touches) {
  store_touch(touches);
  eng::log("x=%f,y=%f", static_cast<double>(touch_point.x), static_cast<double>(touch_point.y));
}
