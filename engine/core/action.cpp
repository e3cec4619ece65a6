/*
 * Runs timed changes on nodes: position, rotation, scale, opacity, visibility and sprite pictures.
 * ActionManager::update steps the running actions, and TimedAction::step turns elapsed seconds
 * into progress for update(t), which writes to the node. Eased bypasses the inner action's step()
 * and calls its update() with curved progress, so Sequence supports both ways of being driven. An
 * action must be started before it is stepped or updated, because start() binds the node and
 * captures the values to blend from. Nodes are held by raw pointer, so a node's actions have to be
 * removed before it is destroyed.
 */
#include "engine/core/action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"

namespace eng {

// --- TimedAction -------------------------------------------------------------

void TimedAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  done_ = false;
}

// With duration 0.5 and 0.25 already elapsed, a dt of 0.5 ends the action and returns 0.25. For a
// dt of zero or more, a zero duration ends in its first step, so the division below is not reached
// with it.
double TimedAction::step(double dt) {
  if (done_) return dt;
  elapsed_ += dt;
  // Frame times are sums of binary fractions; within a hair of the end counts as the end.
  if (elapsed_ >= duration_ - 1e-9) {
    const double left = elapsed_ > duration_ ? elapsed_ - duration_ : 0.0;
    elapsed_ = duration_;
    done_ = true;
    update(1.0);
    return left;
  }
  update(elapsed_ / duration_);
  return 0;
}

namespace {

// A t outside 0..1 extrapolates beyond a or b, which is how an eased overshoot reaches the node.
float lerp(float a, float b, double t) {
  if (t == 1.0) return b;  // land exactly on the target
  return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

class MoveTo : public TimedAction {
 public:
  MoveTo(double d, Vec2 to) : TimedAction(d), to_(to) {}
  void start(Node* t) override { TimedAction::start(t); from_ = t->position(); }
  void update(double t) override { target_->set_position(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)); }

 private:
  Vec2 from_, to_;
};

class RotateTo : public TimedAction {
 public:
  RotateTo(double d, float to) : TimedAction(d), to_(to) {}
  void start(Node* t) override { TimedAction::start(t); from_ = t->rotation(); }
  void update(double t) override { target_->set_rotation(lerp(from_, to_, t)); }

 private:
  float from_ = 0, to_;
};

class FadeTo : public TimedAction {
 public:
  FadeTo(double d, uint8_t to) : TimedAction(d), to_(to) {}
  void start(Node* t) override { TimedAction::start(t); from_ = t->opacity(); }
  void update(double t) override {
    // Overshoot can leave the byte range, and converting such a double to uint8_t would be
    // undefined. Going from 200 to 255 at t = 1.1 gives 260.5, rounded to 261 and clamped to 255.
    const double v = std::clamp(std::round(from_ + (double(to_) - from_) * t), 0.0, 255.0);
    target_->set_opacity(t == 1.0 ? to_ : static_cast<uint8_t>(v));
  }

 private:
  uint8_t from_ = 0, to_;
};

class Delay : public TimedAction {
 public:
  using TimedAction::TimedAction;
  void update(double) override {}
};

// Has zero duration, so the change happens in the first step and the whole dt passes on to the
// next action.
class SetVisible : public TimedAction {
 public:
  explicit SetVisible(bool v) : TimedAction(0), visible_(v) {}
  void update(double) override { target_->set_visible(visible_); }

 private:
  bool visible_;
};

class Animate : public TimedAction {
 public:
  Animate(std::vector<std::string> pictures, double frame_delay)
      : TimedAction(frame_delay * static_cast<double>(pictures.size())), pictures_(std::move(pictures)) {
    auto& cache = TextureCache::shared();
    // Textures are fetched at construction and held by the action, so changing frames needs no
    // cache lookup.
    for (const auto& p : pictures_) textures_.push_back(cache.get(p));
  }
  void update(double t) override {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || textures_.empty()) return;
    const double n = static_cast<double>(textures_.size());
    // With 4 pictures, t = 0.6 gives floor(2.4) = 2. At t = 1 the floor is 4, one past the end, so
    // it is clamped to 3.
    size_t i = static_cast<size_t>(std::clamp(std::floor(t * n), 0.0, n - 1));
    if (i != shown_) {
      shown_ = i;
      sprite->set_texture(textures_[i]);
    }
  }
  void start(Node* t) override {
    TimedAction::start(t);
    // The largest size_t matches no index, so the first update after each start sets a texture
    // even if the last run ended on the same picture.
    shown_ = static_cast<size_t>(-1);
  }

 private:
  std::vector<std::string> pictures_;
  std::vector<std::shared_ptr<Texture>> textures_;
  size_t shown_ = static_cast<size_t>(-1);
};

/// Children run one after another. update(t) maps the overall progress onto
/// the child it falls in; every child before it is brought to its end first,
/// so instant steps (show, hide) between two timed ones are never skipped.
class Sequence : public TimedAction {
 public:
  explicit Sequence(std::vector<TimedPtr> steps) : TimedAction(total(steps)), steps_(std::move(steps)) {}

  void start(Node* t) override {
    TimedAction::start(t);
    // No child is started here. Each starts when its turn comes, so it captures the state its
    // predecessors left behind.
    current_ = 0;
    started_ = false;
  }

  // Steps children directly so every child's leftover time flows exactly into the next.
  double step(double dt) override {
    if (done_) return dt;
    double left = dt;
    while (current_ < steps_.size()) {
      if (!started_) {
        steps_[current_]->start(target_);
        started_ = true;
      }
      // With children of 0.5 and 1 second, a dt of 0.75 ends the first, which returns 0.25, and
      // the second starts and uses that 0.25 in the same call.
      left = steps_[current_]->step(left);
      if (!steps_[current_]->done()) return 0;
      ++current_;
      started_ = false;
    }
    done_ = true;
    return left;
  }

  void update(double t) override {
    // Eased use: place the sequence at overall progress t (which may overshoot).
    if (steps_.empty()) return;
    const double at = t * duration_;
    size_t index = steps_.size() - 1;
    // Default for t >= 1: the last child is chosen, measured from its own begin, so an overshoot
    // carries on in that child.
    double begin = duration_ - steps_.back()->duration();
    if (t < 1.0) {
      double b = 0;
      for (size_t i = 0; i < steps_.size(); ++i) {
        // For children of 1 and 3 seconds, t = 0.5 gives at = 2, so index is 1 and begin is 1, and
        // the local progress below is (2 - 1) / 3. A negative t stays in the first child with
        // negative progress.
        if (at < b + steps_[i]->duration() || i + 1 == steps_.size()) {
          index = i;
          begin = b;
          break;
        }
        b += steps_[i]->duration();
      }
    }
    // Finish every child before `index` that has not ended yet.
    while (current_ < index) {
      if (!started_) steps_[current_]->start(target_);
      // update(1.0) is used instead of step(), as time is not counted on this path. A skipped
      // child must still be started first to have its target bound.
      steps_[current_]->update(1.0);
      ++current_;
      started_ = false;
    }
    if (current_ > index) {  // eased progress went back into an earlier child
      current_ = index;
      // Marked as started so that the child keeps the start values it captured on its first run;
      // starting it again would blend from the node's present state.
      started_ = true;
    }
    if (!started_) {
      steps_[current_]->start(target_);
      started_ = true;
    }
    const double d = steps_[current_]->duration();
    // A child of zero length has no progress to divide out and goes straight to its end state.
    const double local = d > 0 ? (at - begin) / d : 1.0;
    steps_[current_]->update(t == 1.0 ? 1.0 : local);
  }

 private:
  static double total(const std::vector<TimedPtr>& steps) {
    double d = 0;
    for (const auto& s : steps) d += s->duration();
    return d;
  }
  std::vector<TimedPtr> steps_;
  size_t current_ = 0;
  bool started_ = false;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(TimedPtr inner) : inner_(std::move(inner)) {}
  void start(Node* t) override {
    Action::start(t);
    inner_->start(t);
  }
  // With a 0.5 second round, a dt of 1.25 leaves 0.75, then 0.25, which the third round uses. Each
  // restart captures the node's current state again.
  double step(double dt) override {
    double left = inner_->step(dt);
    // A round of zero length runs once per frame instead of spinning.
    int rounds = 0;
    // The cap bounds the work when a round is tiny compared with dt; time left after 1000 restarts
    // is dropped.
    while (inner_->done() && rounds++ < 1000) {
      inner_->start(target_);
      if (inner_->duration() <= 0) break;
      left = inner_->step(left);
    }
    return 0;
  }
  bool done() const override { return false; }

 private:
  TimedPtr inner_;
};

class Eased : public TimedAction {
 public:
  // The base is initialised before the members, so the duration is read before inner is moved
  // away. inner must not be null.
  Eased(Ease e, TimedPtr inner, double rate) : TimedAction(inner->duration()), ease_(e), rate_(rate), inner_(std::move(inner)) {}
  void start(Node* t) override {
    TimedAction::start(t);
    inner_->start(t);
  }
  void update(double t) override { inner_->update(t >= 1.0 ? 1.0 : ease_curve(ease_, t, rate_)); }

 private:
  Ease ease_;
  double rate_;
  TimedPtr inner_;
};

double bounce_time(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

}  // namespace

double ease_curve(Ease e, double t, double rate) {
  if (t >= 1.0) return 1.0;
  // Nested easing can pass in a negative t. Only the two curves that dip below zero at the start
  // carry it on; for ease_out, pow of a negative base could yield NaN.
  if (t <= 0.0 && e != Ease::back_in && e != Ease::back_in_out) return 0.0;
  constexpr double overshoot = 1.70158;
  switch (e) {
    case Ease::linear:
      return t;
    case Ease::back_in:
      // Dips below zero before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
      // back_out mirrors this and reaches about 1.088 there.
      return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::back_out: {
      const double u = t - 1;
      return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::back_in_out: {
      constexpr double o = overshoot * 1.525;
      // Each half of t is stretched to a full back curve and halved in height; both meet at 0.5
      // when t = 0.5.
      double u = t * 2;
      if (u < 1) return (u * u * ((o + 1) * u - o)) / 2;
      u -= 2;
      return (u * u * ((o + 1) * u + o)) / 2 + 1;
    }
    case Ease::bounce_out:
      return bounce_time(t);
    case Ease::ease_out:
      // A rate of 2 turns t = 0.25 into 0.5. A rate of zero or less falls back to linear instead
      // of dividing by it.
      return rate > 0 ? std::pow(t, 1.0 / rate) : t;
  }
  return t;
}

void ScaleTo::start(Node* t) {
  TimedAction::start(t);
  start_x_ = t->scale_x();
  start_y_ = t->scale_y();
}

void ScaleTo::update(double t) { target_->set_scale(lerp(start_x_, end_x_, t), lerp(start_y_, end_y_, t)); }

TimedPtr move_to(double d, Vec2 to) { return std::make_unique<MoveTo>(d, to); }
TimedPtr scale_to(double d, float s) { return std::make_unique<ScaleTo>(d, s, s); }
TimedPtr scale_to(double d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy); }
TimedPtr rotate_to(double d, float deg) { return std::make_unique<RotateTo>(d, deg); }
// Fades begin at the opacity the node has when the action starts, so fade_in does not first make
// the node transparent.
TimedPtr fade_in(double d) { return std::make_unique<FadeTo>(d, uint8_t{255}); }
TimedPtr fade_out(double d) { return std::make_unique<FadeTo>(d, uint8_t{0}); }
TimedPtr fade_to(double d, uint8_t o) { return std::make_unique<FadeTo>(d, o); }
TimedPtr delay(double d) { return std::make_unique<Delay>(d); }
TimedPtr show() { return std::make_unique<SetVisible>(true); }
TimedPtr hide() { return std::make_unique<SetVisible>(false); }
TimedPtr animate(std::vector<std::string> pictures, double frame_delay) {
  return std::make_unique<Animate>(std::move(pictures), frame_delay);
}
TimedPtr sequence(std::vector<TimedPtr> steps) {
  // Callers may pass null steps. They have to go before the constructor, which reads every step's
  // duration.
  std::erase(steps, nullptr);
  return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr repeat_forever(TimedPtr inner) { return std::make_unique<RepeatForever>(std::move(inner)); }
TimedPtr eased(Ease e, TimedPtr inner, double rate) { return std::make_unique<Eased>(e, std::move(inner), rate); }

// --- ActionManager -------------------------------------------------------------

Action* ActionManager::add(Node* target, ActionPtr action) {
  if (!target || !action) return nullptr;
  // The manager keeps ownership. The returned pointer is valid only until the action is finished
  // or removed and its entry erased.
  Action* raw = action.get();
  raw->start(target);
  const uint64_t seq = next_seq_++;
  entries_.emplace(seq, Entry{target, std::move(action)});
  by_target_[target].insert(seq);
  ++live_;
  return raw;
}

// The caller takes seq out of by_target_ itself. Outside an update, e is destroyed here and must
// not be used afterwards.
void ActionManager::bury(uint64_t seq, Entry& e) {
  e.dead = true;
  --live_;
  if (updating_) {
    dead_.push_back(seq);  // the update's walk may stand on it
  } else {
    entries_.erase(seq);
  }
}

void ActionManager::remove_all(Node* target) {
  auto mine = by_target_.find(target);
  if (mine == by_target_.end()) return;
  // The set is moved out because its map entry is erased before the loop walks it.
  const std::set<uint64_t> seqs = std::move(mine->second);
  by_target_.erase(mine);
  for (uint64_t seq : seqs) bury(seq, entries_.at(seq));
}

size_t ActionManager::count(const Node* target) const {
  auto mine = by_target_.find(target);
  if (mine == by_target_.end()) return 0;
  return static_cast<size_t>(std::count_if(mine->second.begin(), mine->second.end(),
                                           [this](uint64_t seq) { return !entries_.at(seq).action->done(); }));
}

void ActionManager::update(double dt) {
  updating_ = true;
  // Actions added while stepping start with the next frame. Nothing is erased
  // from the list during the walk, so the iterator stays valid.
  const uint64_t limit = next_seq_;
  for (auto it = entries_.begin(); it != entries_.end() && it->first < limit; ++it) {
    Entry& e = it->second;
    if (e.dead) continue;
    e.action->step(dt);
    // The step may have removed its own node's actions or cleared the manager. Then by_target_ no
    // longer holds this entry, and the lookup below would give an end iterator.
    if (e.dead || !e.action->done()) continue;
    auto mine = by_target_.find(e.target);
    mine->second.erase(it->first);
    if (mine->second.empty()) by_target_.erase(mine);
    bury(it->first, e);
  }
  updating_ = false;
  for (uint64_t seq : dead_) entries_.erase(seq);
  dead_.clear();
}

void ActionManager::clear() {
  if (updating_) {
    // An action may call this from its own step, so entries are only marked and update erases them
    // after its walk. Those already dead are in dead_ and are not queued twice.
    for (auto& [seq, e] : entries_)
      if (!e.dead) {
        e.dead = true;
        dead_.push_back(seq);
      }
  } else {
    entries_.clear();
    dead_.clear();
  }
  by_target_.clear();
  live_ = 0;
}

}  // namespace eng
