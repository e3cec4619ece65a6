#include "engine/core/touch.h"

#include "engine/core/director.h"

namespace eng {

Vec2 Touch::location() const { return Director::shared().convert_to_gl(view_location); }
Vec2 Touch::previous_location() const { return Director::shared().convert_to_gl(previous_view_location); }
Vec2 Touch::start_location() const { return Director::shared().convert_to_gl(start_view_location); }

TouchDispatcher::Entry* TouchDispatcher::find(const TouchDelegate* d) {
  auto it = index_.find(d);
  return it == index_.end() ? nullptr : &it->second->second;
}

void TouchDispatcher::add_delegate(TouchDelegate* d, int priority) {
  if (!d || index_.count(d)) return;
  auto placed = entries_.emplace(Rank{priority, next_order_++}, Entry{d, {}, true}).first;
  index_.emplace(d, placed);
}

void TouchDispatcher::remove_delegate(TouchDelegate* d) {
  auto it = index_.find(d);
  if (it == index_.end()) return;
  entries_.erase(it->second);
  index_.erase(it);
}

void TouchDispatcher::set_listening(const TouchDelegate* d, bool listening) {
  if (Entry* e = find(d)) e->listening = listening;
}

void TouchDispatcher::clear() {
  entries_.clear();
  index_.clear();
  touches_.clear();
}

void TouchDispatcher::touches_began(const std::vector<RawTouch>& t) { dispatch(Phase::began, t); }
void TouchDispatcher::touches_moved(const std::vector<RawTouch>& t) { dispatch(Phase::moved, t); }
void TouchDispatcher::touches_ended(const std::vector<RawTouch>& t) { dispatch(Phase::ended, t); }
void TouchDispatcher::touches_cancelled(const std::vector<RawTouch>& t) { dispatch(Phase::cancelled, t); }

void TouchDispatcher::dispatch(Phase phase, const std::vector<RawTouch>& raw) {
  // Update the touches the platform reported; the set holds copies so that
  // handlers may safely cause new input to be recorded.
  std::vector<Touch> changed;
  changed.reserve(raw.size());
  for (const RawTouch& r : raw) {
    const Vec2 at{r.x, r.y};
    if (phase == Phase::began) {
      // A stale touch with a reused id starts over.
      changed.push_back(touches_.insert_or_assign(r.id, Touch{r.id, at, at, at}).first->second);
      continue;
    }
    auto it = touches_.find(r.id);
    if (it == touches_.end()) continue;  // never began: nothing to report
    Touch& t = it->second;
    t.previous_view_location = t.view_location;
    t.view_location = at;
    changed.push_back(t);
    if (phase == Phase::ended || phase == Phase::cancelled) touches_.erase(it);
  }
  if (changed.empty()) return;

  // Delegates may add or remove delegates while they run: walk a snapshot and
  // skip any that left in the meantime.
  std::vector<TouchDelegate*> order;
  order.reserve(entries_.size());
  for (const auto& [rank, e] : entries_) order.push_back(e.delegate);
  for (TouchDelegate* d : order) {
    Entry* e = find(d);
    if (!e) continue;
    if (!e->listening) {
      // What happens meanwhile is lost to it. A touch that ends, or one that
      // begins anew under a reused id, is no longer its own.
      if (phase != Phase::moved)
        for (const Touch& t : changed) e->claimed.erase(t.id);
      continue;
    }
    TouchSet set;
    for (const Touch& t : changed) {
      if (phase == Phase::began) {
        e->claimed.insert(t.id);
        set.push_back(&t);
      } else if (e->claimed.count(t.id)) {
        if (phase == Phase::ended || phase == Phase::cancelled) e->claimed.erase(t.id);
        set.push_back(&t);
      }
    }
    if (set.empty()) continue;
    switch (phase) {
      case Phase::began: d->touches_began(set); break;
      case Phase::moved: d->touches_moved(set); break;
      case Phase::ended: d->touches_ended(set); break;
      case Phase::cancelled: d->touches_cancelled(set); break;
    }
  }
}

void KeypadDispatcher::add_delegate(KeypadDelegate* d) {
  if (!d || index_.count(d)) return;
  delegates_.emplace(next_order_, d);
  index_.emplace(d, next_order_++);
}

void KeypadDispatcher::remove_delegate(KeypadDelegate* d) {
  auto it = index_.find(d);
  if (it == index_.end()) return;
  delegates_.erase(it->second);
  index_.erase(it);
}

void KeypadDispatcher::back_pressed() {
  // A delegate may add or remove others: walk a snapshot, skip any that left.
  std::vector<KeypadDelegate*> snapshot;
  snapshot.reserve(delegates_.size());
  for (const auto& [order, d] : delegates_) snapshot.push_back(d);
  for (KeypadDelegate* d : snapshot)
    if (index_.count(d)) d->key_back();
}

}  // namespace eng
