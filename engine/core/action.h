#pragma once
// Timed actions and their eased forms.
//
// Time carries over exactly: step(dt) consumes what it needs and hands back the
// rest, so a sequence's next step starts inside the same frame and where a node
// ends up never depends on frame length.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class Node;
class Texture;

class Action {
 public:
  virtual ~Action() = default;
  /// Binds the action to `target` and captures its start state.
  virtual void start(Node* target) { target_ = target; }
  /// Advances by `dt` seconds; returns the time left over once the action is
  /// done (0 while it still runs).
  virtual double step(double dt) = 0;
  virtual bool done() const = 0;
  Node* target() const { return target_; }

 protected:
  Node* target_ = nullptr;
};

/// An action with a fixed duration, driven by update(t) with t = elapsed / duration.
/// Eased wrappers feed it t values outside 0..1 (overshoot); update(1) lands
/// exactly on the end state.
class TimedAction : public Action {
 public:
  explicit TimedAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
  double duration() const { return duration_; }
  void start(Node* target) override;
  double step(double dt) override;
  bool done() const override { return done_; }
  /// Applies progress `t` (0 start, 1 end).
  virtual void update(double t) = 0;

 protected:
  double duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;
using TimedPtr = std::unique_ptr<TimedAction>;

// --- basic actions -------------------------------------------------------
TimedPtr move_to(double duration, Vec2 target);
/// Absolute scale on both axes.
TimedPtr scale_to(double duration, float scale);
TimedPtr scale_to(double duration, float sx, float sy);
/// Degrees, clockwise.
TimedPtr rotate_to(double duration, float degrees);
TimedPtr fade_in(double duration);
TimedPtr fade_out(double duration);
TimedPtr fade_to(double duration, uint8_t opacity);
TimedPtr delay(double duration);
TimedPtr show();
TimedPtr hide();
/// Sprite frame animation: one picture per `frame_delay` seconds, in order.
TimedPtr animate(std::vector<std::string> pictures, double frame_delay);

// --- composition ----------------------------------------------------------
TimedPtr sequence(std::vector<TimedPtr> steps);
template <class... A>
TimedPtr sequence(A... steps) {
  std::vector<TimedPtr> v;
  (v.push_back(std::move(steps)), ...);
  return sequence(std::move(v));
}
/// Repeats a timed action forever, leftover time flowing into the next round.
ActionPtr repeat_forever(TimedPtr inner);

// --- easing ---------------------------------------------------------------
enum class Ease { linear, back_in, back_out, back_in_out, bounce_out, ease_out };
/// The easing curve; `rate` is used by ease_out (t^(1/rate)). curve(1) == 1.
double ease_curve(Ease e, double t, double rate = 2.0);
TimedPtr eased(Ease e, TimedPtr inner, double rate = 2.0);
inline TimedPtr back_in(TimedPtr a) { return eased(Ease::back_in, std::move(a)); }
inline TimedPtr back_out(TimedPtr a) { return eased(Ease::back_out, std::move(a)); }
inline TimedPtr back_in_out(TimedPtr a) { return eased(Ease::back_in_out, std::move(a)); }
inline TimedPtr bounce_out(TimedPtr a) { return eased(Ease::bounce_out, std::move(a)); }
inline TimedPtr ease_out(TimedPtr a, double rate) { return eased(Ease::ease_out, std::move(a), rate); }

/// Scale-to as a type of its own, for actions that derive from it.
class ScaleTo : public TimedAction {
 public:
  ScaleTo(double duration, float sx, float sy) : TimedAction(duration), end_x_(sx), end_y_(sy) {}
  void start(Node* target) override;
  void update(double t) override;

 protected:
  float start_x_ = 0, start_y_ = 0, end_x_, end_y_;
};

/// Runs every node's actions; owned by the director. Actions step in the
/// order they were started; adding, counting and removing a node's actions
/// cost O(log n) in the number of running actions (plus that node's own).
class ActionManager {
 public:
  Action* add(Node* target, ActionPtr action);
  void remove_all(Node* target);
  size_t count(const Node* target) const;
  /// Steps every running action by dt; finished ones are dropped.
  void update(double dt);
  void clear();
  size_t size() const { return live_; }

 private:
  struct Entry {
    Node* target;
    ActionPtr action;
    bool dead = false;  // stopped or finished; erased once no update walks the list
  };
  /// Marks `e` dead and erases it, or leaves that to the end of the update.
  void bury(uint64_t seq, Entry& e);

  std::map<uint64_t, Entry> entries_;  // by order of start
  std::unordered_map<const Node*, std::set<uint64_t>> by_target_;
  std::vector<uint64_t> dead_;
  uint64_t next_seq_ = 0;
  size_t live_ = 0;
  bool updating_ = false;
};

}  // namespace eng
