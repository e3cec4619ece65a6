#include "engine/core/scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Frame times are sums of binary fractions: a due time this close to the
// clock counts as reached, so a 1.0 s timer fires on the frame that ends at 1.0 s.
constexpr double epsilon = 1e-7;
}  // namespace

Scheduler::Timer* Scheduler::find(const Node* owner, const std::string& key) {
  auto o = timers_.find(owner);
  if (o == timers_.end()) return nullptr;
  auto t = o->second.find(key);
  return t == o->second.end() ? nullptr : &t->second;
}

void Scheduler::unqueue(const Timer& t) {
  if (t.kind == Kind::every_frame) {
    every_frame_.erase(t.order);
  } else {
    queue_.erase(DueKey{t.due, t.order});
  }
}

void Scheduler::add(Node* owner, const std::string& key, Kind kind, double interval, TimerCallback cb) {
  if (!owner) return;
  OwnerTimers& mine = timers_[owner];
  if (mine.count(key)) return;
  if (interval < 0) interval = 0;
  if (kind == Kind::interval && interval < 1e-6) kind = Kind::every_frame;
  Timer& t = mine.emplace(key, Timer{owner, key, kind, interval, now_, 0, now_ + interval, next_order_++, std::move(cb)}).first->second;
  if (kind == Kind::every_frame) {
    every_frame_.emplace(t.order, &t);
  } else {
    queue_.emplace(DueKey{t.due, t.order}, &t);
  }
  ++count_;
}

void Scheduler::remove(Node* owner, const std::string& key) {
  auto o = timers_.find(owner);
  if (o == timers_.end()) return;
  auto t = o->second.find(key);
  if (t == o->second.end()) return;
  unqueue(t->second);
  o->second.erase(t);
  --count_;
  if (o->second.empty()) timers_.erase(o);
}

void Scheduler::remove_all(Node* owner) {
  auto o = timers_.find(owner);
  if (o == timers_.end()) return;
  for (const auto& [key, t] : o->second) unqueue(t);
  count_ -= o->second.size();
  timers_.erase(o);
}

bool Scheduler::contains(const Node* owner, const std::string& key) const {
  auto o = timers_.find(owner);
  return o != timers_.end() && o->second.count(key) != 0;
}

void Scheduler::clear() {
  every_frame_.clear();
  queue_.clear();
  timers_.clear();
  count_ = 0;
  now_ = 0;
}

void Scheduler::update(double dt) {
  const double start = now_;
  const double end = now_ + dt;

  // Every-frame timers requested before this update, in order of request.
  // Callbacks may add and remove timers: the next one is looked up afresh
  // after each call, never through a kept iterator.
  const uint64_t frame_limit = next_order_;
  for (auto it = every_frame_.begin(); it != every_frame_.end() && it->first < frame_limit;) {
    const uint64_t order = it->first;
    now_ = end;
    TimerCallback cb = it->second->cb;  // the timer may be removed while it runs
    cb(static_cast<float>(dt));
    it = every_frame_.upper_bound(order);
  }

  // Interval and once timers fire in time order, each once per elapsed
  // interval; one requested by a callback fires in this update too when it
  // falls due before its end.
  while (!queue_.empty() && queue_.begin()->first.first <= end + epsilon) {
    Timer& t = *queue_.begin()->second;
    queue_.erase(queue_.begin());
    now_ = std::max(start, t.due);
    TimerCallback cb = t.cb;
    const float arg = static_cast<float>(t.interval);
    if (t.kind == Kind::once) {
      // Gone before it runs: it may be requested anew from its own callback.
      Node* owner = t.owner;
      const std::string key = t.key;
      remove(owner, key);
    } else {
      ++t.fired;
      // Due times are computed from the origin, never accumulated: no drift.
      t.due = t.origin + t.interval * static_cast<double>(t.fired + 1);
      queue_.emplace(DueKey{t.due, t.order}, &t);
    }
    cb(arg);
  }
  now_ = end;
}

}  // namespace eng
