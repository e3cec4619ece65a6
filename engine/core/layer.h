#pragma once
// Layers (nodes that take touches and the back key) and scenes.
#include <memory>

#include "engine/core/node.h"
#include "engine/core/touch.h"

namespace eng {

/// Fills the window; anchored at its bottom-left corner at (0,0).
/// Touch and keypad input reach it only while it is in the running scene and
/// the input is switched on.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  Layer();
  ~Layer() override;
  /// Engine-side initialisation; false when the layer cannot be set up.
  virtual bool init();

  bool touch_enabled() const { return touch_enabled_; }
  /// While off, no touch handler runs; touches that began while off are never
  /// delivered later. A touch that began before it went off and is still down
  /// when it comes on again delivers its later moves and its end.
  void set_touch_enabled(bool on);
  bool keypad_enabled() const { return keypad_enabled_; }
  void set_keypad_enabled(bool on);

  void on_enter() override;
  void on_exit() override;
  std::string describe() const override { return "layer"; }

 private:
  bool touch_enabled_ = false;
  bool keypad_enabled_ = false;
};

class Scene : public Node {
 public:
  Scene();
  static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
  std::string describe() const override { return "scene"; }
};

}  // namespace eng
