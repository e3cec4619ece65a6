#pragma once
// A find scene running on the headless backend, driven by touches at the
// objects' spots and by virtual time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/director.h"
#include "engine/headless/headless.h"
#include "scenes/common/hidden_object_scene.h"
#include "scenes/find/find_scenes.h"

struct Window {
  float width;
  float height;
};
inline void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }
inline constexpr Window small_window{1024, 768};
inline constexpr Window large_window{2048, 1536};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Sets the window and runs `entry`'s scene; returns its layer.
  HiddenObjectScene& open(const SceneEntry& entry, Window window = small_window);
  void set_window(Window window);
  /// Runs `scene` on the window already set.
  void run(std::unique_ptr<eng::Scene> scene);
  /// The running scene's layer (fails the test when it is not a hidden-object scene).
  HiddenObjectScene& layer() const;

  /// Design spot to window point.
  eng::Vec2 at(Spot spot) const;
  /// The centre of object i's tested box, in scene coordinates.
  eng::Vec2 object_point(int i) const;
  /// A point in object i's box and in no other object's box (throws if none).
  eng::Vec2 point_only_in(int i) const;
  /// A point in no object's box and in no button's box.
  eng::Vec2 free_point() const;

  /// Every search control and all ten panel pictures stand at the park position.
  void expect_search_controls_parked() const;

  void tap(eng::Vec2 p) { driver.tap(p.x, p.y); }
  void tap_object(int i) { tap(object_point(i)); }
  /// Taps object i and waits until the find lock is released.
  void find(int i);
  /// Finds objects 1..5 and waits until page 2 is up.
  void find_page1();
  /// Finds every object that is not found yet, page by page.
  void find_all();
  /// In an intro scene, touches the info panel (the countdown starts).
  void start_countdown_by_touch();
  void advance(double seconds) { driver.advance(seconds); }
  double now() const { return eng::Director::shared().time(); }
  /// The running engine scene's name.
  std::string running_scene() const;

  eng::HeadlessBackend backend;
  eng::HeadlessDriver driver{backend};
  std::string store_path;
};

/// Window points of a node's position expected at design spot `s` on `w`.
inline eng::Vec2 design_point(Window w, Spot s) { return {s.x * w.width / 1024, s.y * w.height / 768}; }

/// "level_1@1024x768" for parameterised test names.
std::string scene_case_name(const SceneEntry& entry, Window w);

/// "1024x768" for tests parameterised by window.
std::string window_name(const ::testing::TestParamInfo<Window>& info);
