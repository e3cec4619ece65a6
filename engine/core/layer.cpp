/*
 * Keeps a layer's registration with the director's touch and keypad dispatchers in step with its
 * two switches. The setters record a switch and go to the dispatcher only while the layer is
 * running; on_enter registers from the recorded switches, and on_exit withdraws both.
 */
#include "engine/core/layer.h"

#include "engine/core/director.h"

namespace eng {

Layer::Layer() {
  set_anchor({0, 0});
  set_content_size(Director::shared().win_size());
}

Layer::~Layer() {
  // The dispatchers were handed a bare `this`, so it is withdrawn here as well, even if on_exit
  // did not run.
  auto& d = Director::shared();
  d.touch().remove_delegate(this);
  d.keypad().remove_delegate(this);
}

bool Layer::init() {
  set_content_size(Director::shared().win_size());
  return true;
}

void Layer::set_touch_enabled(bool on) {
  if (on == touch_enabled_) return;
  touch_enabled_ = on;
  if (!is_running()) return;
  TouchDispatcher& touch = Director::shared().touch();
  // Off only stops listening, so the touches in progress are kept for when it comes on again.
  if (touch.has_delegate(this)) {
    touch.set_listening(this, on);
  } else if (on) {
    touch.add_delegate(this);
  }
}

void Layer::set_keypad_enabled(bool on) {
  if (on == keypad_enabled_) return;
  keypad_enabled_ = on;
  if (!is_running()) return;
  if (on) {
    Director::shared().keypad().add_delegate(this);
  } else {
    Director::shared().keypad().remove_delegate(this);
  }
}

void Layer::on_enter() {
  Node::on_enter();
  if (touch_enabled_) Director::shared().touch().add_delegate(this);
  if (keypad_enabled_) Director::shared().keypad().add_delegate(this);
}

void Layer::on_exit() {
  // Unconditional, since a layer whose touch was switched off while running is still a delegate,
  // just not listening.
  Director::shared().touch().remove_delegate(this);
  Director::shared().keypad().remove_delegate(this);
  Node::on_exit();
}

Scene::Scene() {
  set_anchor({0, 0});
  set_content_size(Director::shared().win_size());
}

}  // namespace eng
