/*
 * Runs a scene on a store file of its own and drives it with touches and virtual time. Opening
 * sets the window, starts the scene and returns its first child as the layer. The point and find
 * helpers fetch that layer afresh, so they follow a scene change and throw when no hidden-object
 * scene is running. The director, the settings store and the progress flags are shared by the
 * whole process, so both SetUp and TearDown deal with them.
 */
#include "scenes/support/scene_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/progress.h"
#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/settings_store.h"

void SceneFixture::SetUp() {
  eng::Director::shared().reset();
  eng::set_asset_root(DETECTIVE_ASSET_DIR);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  // Names of parameterised tests contain slashes, which the path would take for folders:
  // Windows/VariantTest becomes Windows_VariantTest.
  for (char& c : name)
    if (c == '/') c = '_';
  // The process id keeps test programs running side by side off each other's file.
  store_path = (std::filesystem::temp_directory_path() /
                ("scenes_" + std::to_string(getpid()) + "_" + name + ".xml"))
                   .string();
  std::filesystem::remove(store_path);
  eng::SettingsStore::shared().open(store_path);
  progress::reset_flags_for_tests();
}

void SceneFixture::TearDown() {
  eng::Director::shared().reset();
  eng::SettingsStore::shared().close();
  progress::reset_flags_for_tests();
  // With an error code, a failed removal is ignored instead of throwing out of TearDown.
  std::error_code ec;
  std::filesystem::remove(store_path, ec);
  std::filesystem::remove(store_path + ".bak", ec);
  std::filesystem::remove(store_path + ".lock", ec);
}

void SceneFixture::set_window(Window window) {
  eng::View::shared().set_frame_size(window.width, window.height);
  eng::Director::shared().set_view(&eng::View::shared());
}

HiddenObjectScene& SceneFixture::open(const SceneEntry& entry, Window window) {
  // The window comes first, so that the scene is built with its size already in place.
  set_window(window);
  run(entry.scene());
  return layer();
}

void SceneFixture::run(std::unique_ptr<eng::Scene> scene) {
  eng::Director::shared().run_with_scene(std::move(scene));
  // A scene already running is replaced at the next frame.
  if (eng::Director::shared().has_pending_scene()) driver.step();
}

HiddenObjectScene& SceneFixture::layer() const {
  eng::Scene* scene = eng::Director::shared().running_scene();
  if (!scene || scene->children().empty()) throw std::runtime_error("no scene layer running");
  auto* l = dynamic_cast<HiddenObjectScene*>(scene->children().front().get());
  if (!l) throw std::runtime_error("the running scene is not a hidden-object scene: " + scene->name());
  return *l;
}

std::string SceneFixture::running_scene() const {
  eng::Scene* scene = eng::Director::shared().running_scene();
  return scene ? scene->name() : std::string();
}

eng::Vec2 SceneFixture::at(Spot spot) const { return layer().design(spot.x, spot.y); }

// The bounding box is in the object layer's space, while a tap needs scene coordinates. Another
// object may cover this centre; point_only_in avoids that.
eng::Vec2 SceneFixture::object_point(int i) const {
  const HiddenObjectScene& l = layer();
  const eng::Sprite* s = l.obj_sprite[static_cast<size_t>(i)];
  return l.obj_layer->convert_to_world_space(s->bounding_box().center());
}

eng::Vec2 SceneFixture::point_only_in(int i) const {
  const HiddenObjectScene& l = layer();
  const eng::Rect box = l.obj_sprite[static_cast<size_t>(i)]->bounding_box();
  for (int v = 1; v < 16; ++v)
    for (int u = 1; u < 16; ++u) {
      const eng::Vec2 q{box.min_x() + box.size.width * static_cast<float>(u) / 16,
                        box.min_y() + box.size.height * static_cast<float>(v) / 16};
      bool alone = true;
      // Compares with all ten objects, whether found or not, so a point is accepted only if it
      // stays unambiguous on both pages.
      for (int j = 1; j <= 10; ++j)
        if (j != i && l.obj_sprite[static_cast<size_t>(j)]->bounding_box().contains(q)) alone = false;
      if (alone) return l.obj_layer->convert_to_world_space(q);
    }
  throw std::runtime_error("object " + std::to_string(i) + " lies under other objects");
}

eng::Vec2 SceneFixture::free_point() const {
  const HiddenObjectScene& l = layer();
  const eng::Size win = l.win_size;
  // p is in scene coordinates: it is converted for the object boxes, but compared as it is with
  // the button boxes.
  auto hits = [&](eng::Vec2 p) {
    for (int i = 1; i <= 10; ++i)
      if (l.obj_sprite[static_cast<size_t>(i)]->bounding_box().contains(l.obj_layer->convert_to_node_space(p)))
        return true;
    return l.hint_button->bounding_box().contains(p) || l.level_button->bounding_box().contains(p) ||
           l.share_button->bounding_box().contains(p);
  };
  // Scans from the top left in fortieths of the window: at 1024 by 768 the first point is (51.2,
  // 729.6), the next 25.6 further right, and each row 19.2 lower.
  for (float y = win.height * 0.95f; y > 0; y -= win.height / 40)
    for (float x = win.width * 0.05f; x < win.width; x += win.width / 40)
      if (!hits({x, y})) return {x, y};
  throw std::runtime_error("no free point in the scene");
}

void SceneFixture::expect_search_controls_parked() const {
  const HiddenObjectScene& l = layer();
  std::vector<const eng::Node*> controls{l.hint_button, l.hint_label, l.timer_base, l.timer_ring, l.time_label,
                                         l.count_label, l.total_label, l.panel_strip};
  for (int i = 1; i <= 5; ++i) controls.push_back(l.hint_pic[static_cast<size_t>(i)]);
  for (int i = 1; i <= 10; ++i) controls.push_back(l.panel_pic[static_cast<size_t>(i)]);
  for (const eng::Node* n : controls) EXPECT_EQ(n->position(), l.park_point()) << n->describe();
}

// The find lock lasts about 1.0 s; waiting 1.05 s lets the next tap count.
void SceneFixture::find(int i) {
  tap_object(i);
  advance(1.05);
}

// Objects already found are skipped, so a test may find some itself first. If page 2 is not up by
// then, a tap on an empty spot brings it.
void SceneFixture::find_page1() {
  for (int i = 1; i <= 5; ++i)
    if (layer().obj_found[static_cast<size_t>(i)] == 0) find(i);
  if (layer().panel_page2 == 0) {
    tap(free_point());
    advance(1.05);
  }
}

// Page 1 has to be finished first, as objects 6 to 10 do not answer touches before page 2.
void SceneFixture::find_all() {
  find_page1();
  for (int i = 6; i <= 10; ++i)
    if (layer().obj_found[static_cast<size_t>(i)] == 0) find(i);
}

// Without an intro there is no panel to dismiss, and no tap is sent.
void SceneFixture::start_countdown_by_touch() {
  if (layer().intro_on == 1) tap(free_point());
}

// Test names may hold only letters, digits and underscores; the casts to int keep the decimal
// point of 1024.000000 out.
std::string scene_case_name(const SceneEntry& entry, Window w) {
  return std::string(entry.content().class_name) + "_" + std::to_string(static_cast<int>(w.width)) + "x" +
         std::to_string(static_cast<int>(w.height));
}

std::string window_name(const ::testing::TestParamInfo<Window>& info) {
  return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
}
