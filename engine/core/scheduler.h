#pragma once
// Per-node timers on a virtual clock. Owned by the director.
//
// Every operation costs O(log n) in the number of timers (a lookup by owner
// and key is a hash lookup): timers are indexed by owner and key, every-frame
// timers are kept in order of request, and interval and once timers in a
// queue ordered by (due time, order of request).
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/node.h"

namespace eng {

class Scheduler {
 public:
  /// Kinds of timer: every frame, every `interval`, or once after `interval`.
  enum class Kind { every_frame, interval, once };

  /// Adds a timer unless `owner` already has one under `key`.
  void add(Node* owner, const std::string& key, Kind kind, double interval, TimerCallback cb);
  void remove(Node* owner, const std::string& key);
  void remove_all(Node* owner);
  bool contains(const Node* owner, const std::string& key) const;

  /// Advances the clock by dt: every-frame timers run once, then interval and
  /// once timers fire in time order, once per elapsed interval. A timer removed
  /// during the update never runs again, even within this update.
  void update(double dt);
  /// Seconds since the clock started; while a timer fires it reads that timer's due time.
  double now() const { return now_; }
  void clear();
  size_t size() const { return count_; }

 private:
  /// Position in the due queue: earlier due first, ties in order of request.
  using DueKey = std::pair<double, uint64_t>;
  struct Timer {
    Node* owner;
    std::string key;
    Kind kind;
    double interval;
    double origin;     // time of the request
    uint64_t fired;    // interval ticks so far
    double due;        // next due time
    uint64_t order;    // ties fire in order of request
    TimerCallback cb;
  };
  using OwnerTimers = std::unordered_map<std::string, Timer>;

  Timer* find(const Node* owner, const std::string& key);
  /// Takes `t` out of the every-frame list or the due queue.
  void unqueue(const Timer& t);

  // Node-based maps: a Timer stays where it is until it is erased, so the
  // lists below may point at it.
  std::unordered_map<const Node*, OwnerTimers> timers_;
  std::map<uint64_t, Timer*> every_frame_;  // by order of request
  std::map<DueKey, Timer*> queue_;
  size_t count_ = 0;
  double now_ = 0;
  uint64_t next_order_ = 0;
};

}  // namespace eng
