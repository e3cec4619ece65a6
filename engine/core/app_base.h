#pragma once
// The drawing view, the application object and named notifications.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

/// The platform's drawing surface; its frame size is the window size in points.
class View {
 public:
  static View& shared();
  void set_frame_size(float width, float height) { size_ = {width, height}; }
  Size frame_size() const { return size_; }

 private:
  Size size_;
};

/// The application object the platform side runs once.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  /// The one application of the process, or null before it was created.
  static Application* shared();

  virtual bool did_finish_launching() = 0;
  virtual void did_enter_background() = 0;
  virtual void will_enter_foreground() = 0;
  /// Launches the application (calls did_finish_launching).
  int run();
  /// What the platform calls when the application goes to the background:
  /// did_enter_background(), then the settings store writes what is pending,
  /// as platform stores do.
  void enter_background();
};

class NotificationCenter {
 public:
  static NotificationCenter& shared();
  void add_observer(const std::string& name, const void* owner, std::function<void()> cb);
  void remove_observers(const void* owner);
  void post(const std::string& name);
  /// Every name posted so far, in order (what tests and traces read).
  const std::vector<std::string>& posted() const { return posted_; }
  void clear();

 private:
  struct Observer {
    std::string name;
    const void* owner;
    std::function<void()> cb;
  };
  std::vector<Observer> observers_;
  std::vector<std::string> posted_;
};

}  // namespace eng
