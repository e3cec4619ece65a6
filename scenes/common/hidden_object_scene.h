#pragma once
// The hidden-object skeleton every scene class repeats: ten objects to find in
// 180 s with two hints, the object panel in two pages of five, the countdown
// ring, the all-found check and the result panel. A scene class gives its
// SceneContent; its kind (FindScene and the stage kinds) decides what the
// all-found check leads to and adds its nodes and touch tests through the hooks.
//
// A touch began runs its tests in this fixed order, none returning early:
//   intro backdrop (intro scenes) | first_touch_tests() | level button |
//   objects 1-5, panel_objshow request, objects 6-10 on page 2 (unless find_lock) |
//   hint button | stage_touch_tests()
#include <array>

#include "app/game_layer.h"
#include "engine/core/particles.h"
#include "engine/core/sprite.h"
#include "scenes/common/scene_content.h"

class HiddenObjectScene : public GameLayer {
 public:
  explicit HiddenObjectScene(const SceneContent& content);

  /// The engine layer's initialisation, then the build.
  bool init() override;
  void touches_began(const eng::TouchSet& touches) override;
  void touches_moved(const eng::TouchSet& touches) override;
  void touches_ended(const eng::TouchSet& touches) override;
  void key_back() override;

  const SceneContent& scene_content() const { return content_; }

  // Scheduled operations (public so that a stage and the tests can name them).
  /// 1.0 s after a find: one more found, the lock released, found pictures dimmed.
  void opacity();
  /// Every frame: the count label shows found_count.
  void objcount();
  /// 1.0 s after a touch that reached the object tests: page 2 once 1-5 are found.
  void panel_objshow();
  /// Every 1.0 s: the countdown.
  void tick();
  /// The all-found check, the all-found delay after a touch end.
  void transparant();

  // --- state (index 1..10 for the per-object arrays; 0 unused) ----------------
  std::array<int, 11> obj_found{};  // 1 found; the all-found check sets the first to 2
  int panel_page2 = 0;
  int hint_count = 0;
  int find_lock = 0;
  int found_count = 0;
  float time_left = 0;
  float time_min = 0;
  float time_sec = 0;
  /// 1 while the info panel of an intro scene is up.
  int intro_on = 0;

  // --- nodes (owned by the scene graph) --------------------------------------
  eng::Layer* obj_layer = nullptr;
  eng::Sprite* background = nullptr;
  /// The tested node of each object (object 10 of a body pair: the pair's tested half).
  std::array<eng::Sprite*, 11> obj_sprite{};
  eng::Sprite* half_body = nullptr;
  eng::Sprite* full_body = nullptr;
  eng::Sprite* highlight = nullptr;
  eng::ParticleSystem* find_sparkle = nullptr;
  eng::Sprite* panel_strip = nullptr;
  std::array<eng::Sprite*, 11> panel_pic{};
  eng::Sprite* hint_button = nullptr;
  eng::Label* hint_label = nullptr;
  std::array<eng::Sprite*, 6> hint_pic{};  // 1..5
  eng::ParticleSystem* hint_star = nullptr;
  eng::Sprite* timer_base = nullptr;
  eng::ProgressTimer* timer_ring = nullptr;
  eng::Label* time_label = nullptr;
  eng::Label* count_label = nullptr;
  eng::Label* total_label = nullptr;
  eng::Sprite* dim_backdrop = nullptr;
  eng::Sprite* solved_panel = nullptr;
  eng::Sprite* failed_panel = nullptr;
  eng::Sprite* level_button = nullptr;
  eng::Sprite* share_button = nullptr;
  eng::Sprite* info_backdrop = nullptr;
  eng::Sprite* info_panel = nullptr;

  // --- helpers for the kinds and the shared stages ------------------------------
  /// A sprite at the park position, scaled, on the scene layer.
  eng::Sprite* add_parked(const std::string& picture, int z = 0);
  /// Moves `node` (if any) to the park position, or to design spot `spot`.
  void park(eng::Node* node) const;
  void place(eng::Node* node, Spot spot) const;

  /// Page-1 spots of panel pictures 1..5.
  static constexpr std::array<Spot, 5> page1_spots{{{187, 35}, {344, 35}, {510, 35}, {675, 35}, {845, 35}}};
  /// Where result nodes and second-page panel pictures wait (design coordinates).
  static constexpr Spot result_waiting_spot{2500, 384};
  static constexpr Spot page2_waiting_spot{1500, 40};

 protected:
  // --- hooks of the scene kinds and scene classes ------------------------------
  /// Build step 10: nodes between the dim backdrop and the result nodes.
  virtual void build_stage_nodes() {}
  /// Build, right after the object panel's strip: a kind's nodes that follow it.
  virtual void panel_strip_built() {}
  /// Touch began, right after the intro test (first scene of case 1: the share button).
  virtual void first_touch_tests() {}
  /// Touch began, after the first five object tests (a debug line in one scene).
  virtual void page1_tested() {}
  /// Touch began, last: the stage's own tests.
  virtual void stage_touch_tests() {}
  virtual void stage_touches_moved() {}
  /// Touch ended, before the all-found check is requested: the stage's drops.
  virtual void stage_touches_ended() {}
  /// The start of every tick (a debug line in one scene).
  virtual void tick_started() {}
  /// The end of the find step of object i (a debug line in one scene).
  virtual void find_done(int /*i*/) {}
  /// In opacity, for each found object as its panel picture is dimmed (a debug line in one scene).
  virtual void found_dimmed(int /*i*/) {}
  /// What the all-found check leads to, once all ten are found.
  virtual void all_found_outcome() = 0;
  /// After the outcome: search controls off the screen, countdown stopped.
  virtual void end_search();
  /// The time-out's last step: stage nodes that leave with the search controls.
  virtual void park_stage_at_time_out() {}

  /// The result panel: backdrop, `panel`, level and share buttons at `spots`.
  void show_result(eng::Sprite* panel, const ResultSpots& spots) const;
  /// The search controls to the park position; the count labels and page-1
  /// panel pictures only when asked.
  void park_search_controls(bool count_labels, bool page1_pictures) const;
  void start_countdown();
  void stop_countdown();

 private:
  void build();
  void build_objects_layer();
  void build_controls();
  void build_result_nodes();
  void build_intro();
  eng::Label* add_label(const std::string& text, float size, Spot spot, int z);
  void intro_test();
  void level_button_test();
  void object_tests(int first, int last, eng::Vec2 q);
  void hint_test();
  void find_step(int i);
  void fly_off(int i, eng::Vec2 target);
  void body_swap(eng::Vec2 target);
  void pop_highlight();
  void sparkle_at(eng::Vec2 position);
  void hint_step();
  void time_out();
  /// The node a hint pulses for object i.
  eng::Node* visible_node(int i) const;
  /// Panel picture i's position in the objects layer's space.
  eng::Vec2 panel_target(int i) const;
  std::unique_ptr<eng::Scene> level_screen() const;

  const SceneContent& content_;
};
