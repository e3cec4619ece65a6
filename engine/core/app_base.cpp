/*
 * Holds the process-wide view, application pointer and notification center, and passes platform
 * calls and posted names on to the code registered for them.
 */
#include "engine/core/app_base.h"

#include <algorithm>

#include "engine/core/settings_store.h"

namespace eng {
namespace {
Application* current_app = nullptr;
}

View& View::shared() {
  static View v;
  return v;
}

Application::Application() { current_app = this; }
Application::~Application() {
  // A later application may have taken the slot, and destroying an older one must not clear it.
  if (current_app == this) current_app = nullptr;
}
Application* Application::shared() { return current_app; }
int Application::run() { return did_finish_launching() ? 0 : 1; }

void Application::enter_background() {
  did_enter_background();
  SettingsStore::shared().write_pending();
}

NotificationCenter& NotificationCenter::shared() {
  static NotificationCenter c;
  return c;
}

void NotificationCenter::add_observer(const std::string& name, const void* owner, std::function<void()> cb) {
  observers_.push_back({name, owner, std::move(cb)});
}

void NotificationCenter::remove_observers(const void* owner) {
  std::erase_if(observers_, [owner](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::post(const std::string& name) {
  posted_.push_back(name);
  // Callbacks run from a copy, so they may add or remove observers. One removed midway is still
  // called in this round, and one added waits for the next post.
  const auto snapshot = observers_;
  for (const auto& o : snapshot)
    if (o.name == name && o.cb) o.cb();
}

void NotificationCenter::clear() {
  observers_.clear();
  posted_.clear();
}

}  // namespace eng
