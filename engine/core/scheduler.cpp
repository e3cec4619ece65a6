#include "engine/core/scheduler.h"

#include <algorithm>
#include <limits>

namespace eng {
namespace {
// Frame times are sums of binary fractions: a due time this close to the
// clock counts as reached, so a 1.0 s timer fires on the frame that ends at 1.0 s.
constexpr double epsilon = 1e-7;
}  // namespace

Scheduler::Timer* Scheduler::find(const Node* owner, const std::string& key) {
  for (auto& t : timers_)
    if (!t.removed && t.owner == owner && t.key == key) return &t;
  return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* owner, const std::string& key) const {
  for (const auto& t : timers_)
    if (!t.removed && t.owner == owner && t.key == key) return &t;
  return nullptr;
}

void Scheduler::add(Node* owner, const std::string& key, Kind kind, double interval, TimerCallback cb) {
  if (!owner || find(owner, key)) return;
  if (interval < 0) interval = 0;
  if (kind == Kind::interval && interval < 1e-6) kind = Kind::every_frame;
  Timer t{owner, key, kind, interval, now_, 0, now_ + interval, next_order_++, std::move(cb)};
  timers_.push_back(std::move(t));
}

void Scheduler::remove(Node* owner, const std::string& key) {
  if (Timer* t = find(owner, key)) t->removed = true;
  sweep();
}

void Scheduler::remove_all(Node* owner) {
  for (auto& t : timers_)
    if (t.owner == owner) t.removed = true;
  sweep();
}

bool Scheduler::contains(const Node* owner, const std::string& key) const { return find(owner, key) != nullptr; }

size_t Scheduler::size() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.removed; }));
}

void Scheduler::sweep() {
  if (updating_ == 0) std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

void Scheduler::clear() {
  if (updating_) {
    for (auto& t : timers_) t.removed = true;
  } else {
    timers_.clear();
  }
  now_ = 0;
}

void Scheduler::update(double dt) {
  ++updating_;
  const double start = now_;
  const double end = now_ + dt;

  // Every-frame timers requested before this update, in order of request.
  const uint64_t frame_limit = next_order_;
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].removed || timers_[i].kind != Kind::every_frame || timers_[i].order >= frame_limit) continue;
    now_ = end;
    TimerCallback cb = timers_[i].cb;  // the vector may grow while it runs
    cb(static_cast<float>(dt));
  }

  // Interval and once timers fire in time order, each once per elapsed interval.
  for (;;) {
    size_t best = std::numeric_limits<size_t>::max();
    for (size_t i = 0; i < timers_.size(); ++i) {
      const Timer& t = timers_[i];
      if (t.removed || t.kind == Kind::every_frame || t.due > end + epsilon) continue;
      if (best == std::numeric_limits<size_t>::max() || t.due < timers_[best].due ||
          (t.due == timers_[best].due && t.order < timers_[best].order))
        best = i;
    }
    if (best == std::numeric_limits<size_t>::max()) break;
    Timer& t = timers_[best];
    now_ = std::max(start, t.due);
    TimerCallback cb = t.cb;
    const float arg = static_cast<float>(t.interval);
    if (t.kind == Kind::once) {
      t.removed = true;  // may be requested anew from inside its own callback
    } else {
      ++t.fired;
      // Due times are computed from the origin, never accumulated: no drift.
      t.due = t.origin + t.interval * static_cast<double>(t.fired + 1);
    }
    cb(arg);
  }
  now_ = end;
  --updating_;
  sweep();
}

}  // namespace eng

