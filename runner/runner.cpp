/*
 * Drives the game with script commands and writes what happens as timed lines to one stream.
 * run_script hands each command to run, which scales its point to the window and calls the
 * headless driver, the application or the native entry; stepping the driver is what lets a wait
 * pass. Backend events reach the stream through the listener set in the constructor and dumps
 * through line, so both appear in the order they happen. main calls start before the first
 * command.
 */
#include "runner/runner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/native_entry.h"
#include "engine/core/app_base.h"
#include "engine/core/director.h"
#include "engine/core/log.h"

namespace runner {
namespace {

constexpr float design_width = 1024;
constexpr float design_height = 768;

std::string time_stamp(double t) { return eng::format("[%.3f]", t); }

double g(float v) { return static_cast<double>(v); }

}  // namespace

// The listener holds `this` and the stream is kept by reference, so the runner must stay where it
// was built and the stream must outlive it.
Runner::Runner(std::ostream& trace, eng::Size window) : trace_(trace), window_(window) {
  backend_.set_listener([this](const eng::Event& e) { trace_ << time_stamp(e.time) << ' ' << e.text << '\n'; });
}

void Runner::start() { native_entry(static_cast<int>(window_.width), static_cast<int>(window_.height)); }

bool Runner::ended() const { return eng::Director::shared().has_ended(); }

// Each axis scales on its own: in a 2048x1536 window the design point (512, 384) becomes (1024,
// 768).
eng::Vec2 Runner::window_point(float x, float y) const {
  return {x * window_.width / design_width, y * window_.height / design_height};
}

void Runner::wait(double seconds) {
  // The script refuses longer waits; this keeps the conversion defined whatever the caller.
  seconds = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, max_wait);
  // Rounded to the nearest whole frame: at 60 frames a second 0.01 s is 0.6 of a frame and steps
  // once, while 0.005 s is 0.3 and steps not at all.
  const auto frames = static_cast<long>(seconds / eng::HeadlessDriver::frame + 0.5);
  for (long i = 0; i < frames && !ended(); ++i) driver_.step();
}

void Runner::run(const Command& c) {
  const eng::Vec2 p = window_point(c.x, c.y);
  switch (c.op) {
    case Op::wait: wait(c.seconds); break;
    case Op::down: driver_.down(p.x, p.y, c.id); break;
    case Op::move: driver_.move(p.x, p.y, c.id); break;
    case Op::up: driver_.up(p.x, p.y, c.id); break;
    case Op::tap: driver_.tap(p.x, p.y, c.id); break;
    case Op::back: driver_.back(); break;
    case Op::background:
      if (auto* app = eng::Application::shared()) app->enter_background();
      break;
    case Op::foreground:
      if (auto* app = eng::Application::shared()) app->will_enter_foreground();
      break;
    case Op::surface: start(); break;
    case Op::dump: dump(); break;
  }
  // Printed as they came; keeping them would only grow with the script.
  backend_.clear_events();
}

void Runner::line(const std::string& text) { trace_ << time_stamp(eng::Director::shared().time()) << ' ' << text << '\n'; }

std::string describe_node(const eng::Node& node) {
  const eng::Node* parent = node.parent();
  // A node's position and box are relative to its parent, so it is the parent's transform that
  // takes them to the window; a node without a parent is printed as it stands.
  const eng::Vec2 pos = parent ? parent->convert_to_world_space(node.position()) : node.position();
  const eng::Rect box = parent ? parent->node_to_world().apply(node.bounding_box()) : node.bounding_box();
  std::string text = node.describe();
  if (!node.name().empty()) text += " name=" + node.name();
  text += eng::format(" pos=(%g,%g) scale=(%g,%g) rot=%g opacity=%d visible=%d z=%d box=(%g,%g,%g,%g)", g(pos.x),
                      g(pos.y), g(node.scale_x()), g(node.scale_y()), g(node.rotation()), int(node.opacity()),
                      node.visible() ? 1 : 0, node.z_order(), g(box.origin.x), g(box.origin.y), g(box.size.width),
                      g(box.size.height));
  return text;
}

void Runner::dump() {
  const eng::Scene* scene = eng::Director::shared().running_scene();
  if (!scene) {
    line("dump (no scene)");
    return;
  }
  line("dump " + scene->name());
  // A named type can call itself for the children. Depth starts at 1, so the scene's direct
  // children stand two spaces in and their children four.
  struct Visit {
    Runner& self;
    void operator()(const eng::Node& node, int depth) const {
      self.line(std::string(static_cast<size_t>(depth) * 2, ' ') + describe_node(node));
      for (const eng::Node* child : node.children_in_draw_order()) (*this)(*child, depth + 1);
    }
  };
  for (const eng::Node* child : scene->children_in_draw_order()) Visit{*this}(*child, 1);
}

bool run_script(Runner& runner, const Script& script) {
  for (const Command& c : script.commands) {
    if (runner.ended()) break;
    runner.run(c);
    if (!runner.flush_trace()) return false;
  }
  // Covers a script without commands too, where the output of start would otherwise go unchecked.
  return runner.flush_trace();
}

bool Runner::flush_trace() {
  trace_.flush();
  // A stream keeps its failed state, so after one failed write this stays false.
  return static_cast<bool>(trace_);
}

}  // namespace runner
