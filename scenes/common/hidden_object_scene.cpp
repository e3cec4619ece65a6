/*
 * Runs a timed search for ten objects and leaves what follows it to subclass hooks. A touch start
 * tests the objects, the hint button and the stage, and the slower consequences run as named
 * callbacks: opacity() counts the find and reopens the lock, panel_objshow() turns the picture
 * panel from objects 1-5 to 6-10, and transparant() looks for the end after a touch ends. They
 * share obj_found, where find_step() sets an entry to 1 and the checks demand exactly 1. The
 * countdown runs beside this and ends the search through time_out() if it gets there first.
 */
#include "scenes/common/hidden_object_scene.h"

#include "app/progress.h"
#include "engine/core/action.h"
#include "engine/core/backend.h"
#include "engine/core/log.h"
#include "engine/core/sound.h"
#include "scenes/common/navigation.h"

namespace {

constexpr const char* font = "CHEESEBU";
const eng::Color3 white{255, 255, 255};

}  // namespace

HiddenObjectScene::HiddenObjectScene(const SceneContent& content) : content_(content) {}

bool HiddenObjectScene::init() {
  if (!GameLayer::init()) return false;
  build();
  return true;
}

// --- build ----------------------------------------------------------------------

void HiddenObjectScene::build() {
  set_keypad_enabled(true);
  set_touch_enabled(true);
  read_window();
  hint_count = 2;
  time_left = 180.0f;
  time_min = time_sec = 0;

  auto layer = std::make_unique<eng::Layer>();
  layer->init();
  obj_layer = add_child(std::move(layer), 0);
  eng::sound().play_effect("Finger_Cut_Sond.mp3");
  build_objects_layer();
  build_controls();
  // With an intro the clock waits for the tap that closes it, so reading the panel costs no time.
  if (!content_.intro) start_countdown();

  dim_backdrop = add_parked("transparent-bg.png");
  build_stage_nodes();
  build_result_nodes();
  schedule_update("objcount", [this](float) { objcount(); });
  if (content_.intro) build_intro();
}

void HiddenObjectScene::build_objects_layer() {
  using Kind = LayerItem::Kind;
  const Spot body_spot = content_.object(10).spot;
  for (const LayerItem& item : content_.layer_order()) {
    switch (item.kind) {
      case Kind::background:
        background = add_sprite(*obj_layer, content_.background, 512, 384);
        // The panel strip is the scene layer's second child, made while the
        // objects layer is filled.
        panel_strip = add_sprite("panel_new.png", content_.panel_strip.x, content_.panel_strip.y);
        panel_strip_built();
        break;
      case Kind::object: {
        const HiddenObject& o = content_.object(item.object);
        obj_sprite[static_cast<size_t>(item.object)] = add_sprite(*obj_layer, o.picture, o.spot.x, o.spot.y);
        break;
      }
      case Kind::half_body:
        half_body = add_sprite(*obj_layer, content_.body_pair.half, body_spot.x, body_spot.y);
        break;
      case Kind::full_body:
        full_body = add_sprite(*obj_layer, content_.body_pair.full, body_spot.x, body_spot.y);
        full_body->set_visible(false);
        break;
      case Kind::highlight:
        highlight = add_sprite(*obj_layer, content_.highlight_picture, content_.highlight_spot.x,
                               content_.highlight_spot.y);
        highlight->set_scale(0, 0);
        break;
      case Kind::decor: {
        eng::Sprite* s = add_sprite(*obj_layer, item.decor.picture, item.decor.spot.x, item.decor.spot.y);
        if (!item.decor.frames.empty())
          s->run_action(eng::repeat_forever(eng::animate(item.decor.frames, item.decor.frame_delay)));
        break;
      }
    }
  }
  // With a body pair, entry 10 is the picture whose box takes the tap. It can be the full body,
  // which is still invisible: object_tests() looks at the box and not at visibility.
  if (content_.has_body_pair) obj_sprite[10] = content_.body_pair.full_is_tested ? full_body : half_body;
}

eng::Label* HiddenObjectScene::add_label(const std::string& text, float size, Spot spot, int z) {
  auto label = eng::Label::create(text, font, size, white);
  label->set_position(design(spot.x, spot.y));
  label->set_scale(scale_x, scale_y);
  return add_child(std::move(label), z);
}

void HiddenObjectScene::build_controls() {
  for (int i = 1; i <= 5; ++i) {
    const Spot spot = page1_spots[static_cast<size_t>(i - 1)];
    panel_pic[static_cast<size_t>(i)] = add_sprite(content_.object(i).panel, spot.x, spot.y);
  }
  for (int i = 6; i <= 10; ++i)
    panel_pic[static_cast<size_t>(i)] = add_sprite(content_.object(i).panel, page2_waiting_spot.x, page2_waiting_spot.y);
  for (int i = 1; i <= 10; ++i) {
    const ScaleFactor& f = content_.object(i).panel_scale;
    panel_pic[static_cast<size_t>(i)]->set_scale(f.apply(scale_x), f.apply(scale_y));
  }

  hint_button = add_sprite("Hint.png", 975, 47);
  hint_label = add_label("2", 26, {975, 47}, 5);
  hint_pic[1] = add_sprite("Hint_01.png", 975, 47);
  hint_pic[2] = add_sprite("Hint_02.png", 976, 47);
  hint_pic[3] = add_sprite("Hint_03.png", 976, 47);
  hint_pic[4] = add_sprite("Hint_04.png", 975.66666f, 46.5f);
  hint_pic[5] = add_sprite("Hint_05.png", 975, 47);

  timer_base = add_sprite("Timer_Down_Part.png", 50, 48);
  if (auto ring = eng::ProgressTimer::create(eng::Sprite::create("Timer_Up_Part.png"))) {
    ring->set_type(eng::ProgressTimer::Type::radial);
    ring->set_anchor({0, 0});
    ring->set_midpoint({0.5f, 0.5f});
    ring->set_bar_change_rate({1, 1});
    ring->set_percentage(100);
    ring->set_position(design(3, 3));
    ring->set_scale(scale_x, scale_y);
    timer_ring = add_child(std::move(ring), 0);
  }
  time_label = add_label("03:00", 20, {50, 50}, 5);
  count_label = add_label("0", 20, {530, 80}, 0);
  total_label = add_label("/10 ", 20, {560, 80}, 0);
}

void HiddenObjectScene::build_result_nodes() {
  const Spot w = result_waiting_spot;
  solved_panel = add_sprite(content_.solved_picture, w.x, w.y, content_.solved_z);
  failed_panel = add_sprite("Case_Failed.png", w.x, w.y, content_.failed_z);
  level_button = add_sprite("Level_Button.png", w.x, w.y, content_.level_button_z);
  share_button = add_sprite("Share.png", w.x, w.y, 11);
}

void HiddenObjectScene::build_intro() {
  intro_on = 1;
  info_backdrop = add_sprite("transparent-bg.png", 512, 384, 11);
  info_panel = add_sprite("Info_Panle.png", 512, 384, 11);
}

// --- helpers ----------------------------------------------------------------------

eng::Sprite* HiddenObjectScene::add_parked(const std::string& picture, int z) {
  eng::Sprite* s = add_sprite(picture, 0, 0, z);
  park(s);
  return s;
}

// A null node is skipped, here and in place(), so callers can pass nodes that some scenes do not
// build, such as the scan's fingerprint.
void HiddenObjectScene::park(eng::Node* node) const {
  if (node) node->set_position(park_point());
}

void HiddenObjectScene::place(eng::Node* node, Spot spot) const {
  if (node) node->set_position(design(spot.x, spot.y));
}

void HiddenObjectScene::show_result(eng::Sprite* panel, const ResultSpots& spots) const {
  place(dim_backdrop, spots.backdrop);
  place(panel, spots.panel);
  place(level_button, spots.level_button);
  place(share_button, spots.share_button);
}

// The time-out clears everything, while end_search() leaves out the pictures of objects 1 to 5:
// panel_objshow() has parked them by then, since objects 6 to 10 are tested only once the page has
// turned.
void HiddenObjectScene::park_search_controls(bool count_labels, bool page1_pictures) const {
  park(hint_button);
  for (int i = 1; i <= 5; ++i) park(hint_pic[static_cast<size_t>(i)]);
  park(timer_ring);
  park(timer_base);
  park(hint_label);
  if (count_labels) {
    park(count_label);
    park(total_label);
  }
  park(time_label);
  park(panel_strip);
  for (int i = 6; i <= 10; ++i) park(panel_pic[static_cast<size_t>(i)]);
  if (page1_pictures)
    for (int i = 1; i <= 5; ++i) park(panel_pic[static_cast<size_t>(i)]);
}

void HiddenObjectScene::start_countdown() {
  schedule("tick", 1.0, [this](float) { tick(); });
}

void HiddenObjectScene::stop_countdown() { unschedule("tick"); }

eng::Node* HiddenObjectScene::visible_node(int i) const {
  // For object 10 this is the half body even when the full one takes the tap, so the sparkle and
  // the hint appear at the picture the player sees.
  if (i == 10 && half_body) return half_body;
  return obj_sprite[static_cast<size_t>(i)];
}

// The panel pictures belong to the scene layer and the flying objects to obj_layer. Going through
// world space gives the picture's place in the objects' own coordinates, which holds even when
// obj_layer is shifted or scaled.
eng::Vec2 HiddenObjectScene::panel_target(int i) const {
  const eng::Node* pic = panel_pic[static_cast<size_t>(i)];
  return obj_layer->convert_to_node_space(convert_to_world_space(pic->position()));
}

std::unique_ptr<eng::Scene> HiddenObjectScene::level_screen() const {
  return level_button_target(content_.case_no, content_.scene_no);
}

// --- touches ----------------------------------------------------------------------

void HiddenObjectScene::touches_began(const eng::TouchSet& touches) {
  store_touch(touches);
  // Object boxes are in obj_layer's coordinates, so the object tests take the converted point q
  // and not touch_point.
  const eng::Vec2 q = obj_layer->convert_to_node_space(touch_point);
  if (content_.intro) intro_test();
  first_touch_tests();
  level_button_test();
  // The lock is read once per tap, ahead of both object tests. It holds back finds but not hints
  // or the stage's tests, which run on each tap.
  if (find_lock == 0) {
    object_tests(1, 5, q);
    page1_tested();
    // Requested by each tap that passes the lock; the callback itself decides whether the page
    // turns. The tap that finds the last of objects 1 to 5 thus turns it 1.0 s later, and only
    // then do objects 6 to 10 take taps.
    schedule_once("panel_objshow", 1.0, [this](float) { panel_objshow(); });
    if (panel_page2 == 1) object_tests(6, 10, q);
  }
  hint_test();
  stage_touch_tests();
}

void HiddenObjectScene::touches_moved(const eng::TouchSet& touches) {
  store_touch(touches);
  stage_touches_moved();
}

void HiddenObjectScene::touches_ended(const eng::TouchSet& touches) {
  store_touch(touches);
  stage_touches_ended();
  schedule_once("transparant", content_.all_found_delay, [this](float) { transparant(); });
  eng::log("x=%f,y=%f", static_cast<double>(touch_point.x), static_cast<double>(touch_point.y));
}

void HiddenObjectScene::key_back() { eng::Director::shared().replace_scene(case_level_screen(content_.case_no)); }

void HiddenObjectScene::intro_test() {
  // Only while the panel is up: parked, the full-screen backdrop's box reaches
  // back into windows wider than about 1333 points and would restart the
  // countdown after it had stopped for good.
  if (intro_on != 1 || !touched(*info_backdrop)) return;
  intro_on = 0;
  start_countdown();
  park(info_panel);
  park(info_backdrop);
}

void HiddenObjectScene::level_button_test() {
  if (!touched(*level_button)) return;
  eng::sound().play_effect("click.mp3");
  eng::Director::shared().replace_scene(level_screen());
}

void HiddenObjectScene::object_tests(int first, int last, eng::Vec2 q) {
  for (int i = first; i <= last; ++i) {
    const eng::Sprite* s = obj_sprite[static_cast<size_t>(i)];
    if (s && s->bounding_box().contains(q)) find_step(i);
  }
}

void HiddenObjectScene::hint_test() {
  if (touched(*hint_button)) hint_step();
}

// --- the find ----------------------------------------------------------------------

void HiddenObjectScene::find_step(int i) {
  // Closed here and reopened by opacity() 1.0 s later, so a second tap in between finds nothing.
  find_lock = 1;
  eng::sound().play_effect("Change_Sound.mp3");
  obj_found[static_cast<size_t>(i)] = 1;
  const eng::Vec2 target = panel_target(i);
  if (i == 10 && content_.has_body_pair) {
    body_swap(target);
  } else {
    fly_off(i, target);
  }
  if (i == content_.highlighted) pop_highlight();
  sparkle_at(visible_node(i)->position());
  schedule_once("opacity", 1.0, [this](float) { opacity(); });
  find_done(i);
}

// The steps run one after another: with no optional step the object reaches the panel rise + 0.7 s
// after the tap (0.2 to shrink back, 0.5 to move). The last move parks it, because hiding alone
// would leave its box on the panel, where object_tests() would still accept a tap.
void HiddenObjectScene::fly_off(int i, eng::Vec2 target) {
  const FlyOff& f = content_.object(i).fly_off;
  std::vector<eng::TimedPtr> steps;
  if (f.delay > 0) steps.push_back(eng::delay(f.delay));
  if (f.show) steps.push_back(eng::show());
  steps.push_back(eng::scale_to(f.rise, 1.5f));
  steps.push_back(eng::scale_to(0.2, 1.0f));
  if (f.pause > 0) steps.push_back(eng::delay(f.pause));
  steps.push_back(eng::move_to(0.5, target));
  if (f.shrink) steps.push_back(eng::scale_to(0.1, 0.3f));
  steps.push_back(eng::hide());
  steps.push_back(eng::move_to(0.5, park_point()));
  obj_sprite[static_cast<size_t>(i)]->run_action(eng::sequence(std::move(steps)));
}

void HiddenObjectScene::body_swap(eng::Vec2 target) {
  if (content_.body_pair.half_leaves) {
    half_body->run_action(eng::sequence(eng::delay(0.5), eng::hide(), eng::move_to(0.5, park_point())));
  } else {
    half_body->run_action(eng::sequence(eng::delay(0.5), eng::hide()));
  }
  // The full body appears at 0.5 s, just as the half one hides, reaches the panel at 1.0, is
  // hidden at 1.1 and parked at 1.6.
  full_body->run_action(eng::sequence(eng::delay(0.5), eng::show(), eng::move_to(0.5, target),
                                      eng::scale_to(0.1, 0.3f), eng::hide(), eng::move_to(0.5, park_point())));
}

// Each variant ends at scale 0, the scale the highlight was built with, so it is out of sight
// again after 0.8 s for A and 2.0 s for B and C.
void HiddenObjectScene::pop_highlight() {
  switch (content_.highlight_pop) {
    case HighlightPop::A:
      highlight->run_action(eng::sequence(eng::scale_to(0.3, 1.5f), eng::scale_to(0.5, 0.0f)));
      break;
    case HighlightPop::B:
      highlight->run_action(eng::sequence(eng::scale_to(1.0, 1.0f), eng::scale_to(1.0, 0.0f)));
      break;
    case HighlightPop::C:
      highlight->run_action(eng::sequence(eng::scale_to(1.0, 1.2f), eng::scale_to(1.0, 0.0f)));
      break;
  }
}

void HiddenObjectScene::sparkle_at(eng::Vec2 position) {
  auto sparkle = eng::ParticleSystem::create("sparkles.plist");
  sparkle->set_position(position);
  sparkle->set_scale(content_.sparkle.apply(scale_x), content_.sparkle.apply(scale_y));
  find_sparkle = obj_layer->add_child(std::move(sparkle), 5);
}

void HiddenObjectScene::opacity() {
  found_count += 1;
  // Goes over all finds so far, not just the newest: dimming an older one again changes nothing,
  // but found_dimmed() is called for it each time.
  for (int i = 1; i <= 10; ++i) {
    if (obj_found[static_cast<size_t>(i)] != 1) continue;
    find_lock = 0;
    panel_pic[static_cast<size_t>(i)]->set_opacity(100);
    found_dimmed(i);
  }
}

void HiddenObjectScene::objcount() { count_label->set_text(eng::format("%d", found_count)); }

void HiddenObjectScene::panel_objshow() {
  for (int i = 1; i <= 5; ++i)
    if (obj_found[static_cast<size_t>(i)] != 1) return;
  for (int i = 1; i <= 5; ++i) park(panel_pic[static_cast<size_t>(i)]);
  for (int i = 6; i <= 10; ++i) place(panel_pic[static_cast<size_t>(i)], content_.page2_spots[static_cast<size_t>(i - 6)]);
  panel_page2 = 1;
}

// --- hints and the countdown ------------------------------------------------------

void HiddenObjectScene::hint_step() {
  eng::sound().play_effect("like.mp3");
  // The sound plays even when no hint is left. From a count of 2, the third tap gets no further
  // than this line.
  if (hint_count < 1) return;
  hint_count -= 1;
  hint_label->set_text(eng::format("%d", hint_count));
  int target = 0;
  // Lowest number first, so the objects of the second page are hinted only when 1 to 5 are found.
  for (int i = 1; i <= 10 && target == 0; ++i)
    if (obj_found[static_cast<size_t>(i)] != 1) target = i;
  if (target == 0) return;

  eng::Node* node = visible_node(target);
  if (target <= 9) {
    node->run_action(eng::sequence(eng::scale_to(0.5, 1.5f), eng::scale_to(0.5, 1.0f), eng::scale_to(0.5, 1.5f),
                                   eng::scale_to(0.5, 1.0f)));
  } else {
    node->run_action(eng::sequence(eng::show(), eng::scale_to(0.3, 0.7f), eng::scale_to(0.3, 1.0f)));
  }
  auto star = eng::ParticleSystem::create("sine_star.plist");
  star->set_position(hint_button->position());
  star->set_scale(scale_x, scale_y);
  hint_star = add_child(std::move(star), 0);
  hint_star->run_action(eng::move_to(0.5, node->position()));
}

// Takes a second off before showing the time. From 180, the 180th tick shows 00:00 and the 181st
// brings -1 and the time-out, so the zero stays up for a full second.
void HiddenObjectScene::tick() {
  tick_started();
  time_left -= 1.0f;
  if (time_left < 0) {
    time_out();
    return;
  }
  // 180 ticks take off 180 * 0.55 = 99, which leaves the ring at 1 percent when the clock reads
  // 00:00.
  if (timer_ring) timer_ring->set_percentage(static_cast<float>(static_cast<double>(timer_ring->percentage()) - 0.55));
  // With 125 seconds left the minutes come out as 2 after the cast below, and 125 % 60 gives 5, so
  // the label reads 02:05.
  time_min = time_left / 60;
  time_sec = static_cast<float>(static_cast<int>(time_left) % 60);
  time_label->set_text(eng::format("%.2d:%.2d", static_cast<int>(time_min), static_cast<int>(time_sec)));
}

// Stops the clock first, so that no further tick repeats the ending, and sets the lock that closes
// the object tests. The hook at the end lets a subclass clear its own nodes.
void HiddenObjectScene::time_out() {
  eng::log("game over");
  stop_countdown();
  show_result(failed_panel, ResultSpots{});
  find_lock = 1;
  park_search_controls(true, true);
  park_stage_at_time_out();
}

// --- the all-found check ------------------------------------------------------------

void HiddenObjectScene::transparant() {
  for (int i = 1; i <= 10; ++i)
    if (obj_found[static_cast<size_t>(i)] != 1) return;
  // The 2 makes this check fail from now on, so the outcome runs once although each touch end
  // requests it. panel_objshow() fails on it too, which keeps a late tap from bringing back the
  // second page after end_search() has parked it.
  obj_found[1] = 2;
  zoom_enabled_var = 2;
  // The outcome comes before end_search(), so a subclass's override still finds the search
  // controls in place and the clock running.
  all_found_outcome();
  end_search();
}

void HiddenObjectScene::end_search() {
  park_search_controls(true, false);
  stop_countdown();
}
