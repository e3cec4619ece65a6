#pragma once
// The real game on the headless backend: a fresh director, the generated assets,
// a settings store on a temporary file and every lock flag at 1.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_layer.h"
#include "app/progress.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/settings_store.h"
#include "engine/headless/headless.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::shared().reset();
    eng::NotificationCenter::shared().clear();
    progress::reset_flags_for_tests();
    eng::set_asset_root(DETECTIVE_ASSET_DIR);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // A folder of its own: the store keeps a last good copy and temporaries beside its file.
    store_dir = std::filesystem::temp_directory_path() / ("detective-shell-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(store_dir);
    std::filesystem::create_directories(store_dir);
    store_path = (store_dir / "settings.xml").string();
    eng::SettingsStore::shared().open(store_path);
    // Not the design size: at 1024 x 768 a spot or scale left out of the design
    // conversion would still land right.
    set_window(1280, 720);
  }
  void TearDown() override {
    eng::Director::shared().reset();
    eng::SettingsStore::shared().close();
    progress::reset_flags_for_tests();
    std::filesystem::remove_all(store_dir);
  }

  /// The window size in points, for screens run directly.
  void set_window(float w, float h) { eng::View::shared().set_frame_size(w, h); }

  /// Runs screen or scene class T as the first scene, as the launch would.
  template <class T>
  T* run_screen() {
    auto& director = eng::Director::shared();
    director.set_view(&eng::View::shared());
    director.run_with_scene(T::scene());
    return running<T>();
  }

  /// The running scene's layer as T, or null.
  template <class T>
  T* running() const {
    eng::Scene* scene = eng::Director::shared().running_scene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front().get());
  }

  /// The running scene's class name ("" when none).
  std::string running_name() const {
    eng::Scene* scene = eng::Director::shared().running_scene();
    return scene ? scene->name() : "";
  }

  double now() const { return eng::Director::shared().time(); }
  /// Steps frames until the virtual clock reaches `t` seconds.
  void advance_to(double t) { driver.advance(t - now()); }

  /// A design spot (1024 x 768) in window points.
  static eng::Vec2 design(float x, float y) {
    const eng::Size w = eng::View::shared().frame_size();
    return {x * w.width / GameLayer::design_width, y * w.height / GameLayer::design_height};
  }
  void tap_at(eng::Vec2 p) { driver.tap(p.x, p.y); }
  void tap_design(float x, float y) { tap_at(design(x, y)); }

  std::filesystem::path store_dir;
  std::string store_path;
  eng::HeadlessBackend backend;
  eng::HeadlessDriver driver{backend};
};

/// Screen class T running on its own, with the events of its build cleared.
template <class T>
class ScreenTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    screen = run_screen<T>();
    ASSERT_NE(screen, nullptr);
    backend.clear_events();
  }
  T* screen = nullptr;
};

/// Asserts that `expected` occur in `actual` in this order (others may lie between).
inline ::testing::AssertionResult in_order(const std::vector<std::string>& actual,
                                           const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const auto& e : expected) {
    while (at < actual.size() && actual[at] != e) ++at;
    if (at == actual.size()) return ::testing::AssertionFailure() << "missing or out of order: \"" << e << "\"";
    ++at;
  }
  return ::testing::AssertionSuccess();
}
