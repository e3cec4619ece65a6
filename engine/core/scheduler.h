#pragma once
// Per-node timers on a virtual clock. Owned by the director.
#include <cstdint>
#include <string>
#include <vector>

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
  size_t size() const;

 private:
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
    bool removed = false;
  };
  Timer* find(const Node* owner, const std::string& key);
  const Timer* find(const Node* owner, const std::string& key) const;
  void sweep();

  std::vector<Timer> timers_;
  double now_ = 0;
  uint64_t next_order_ = 0;
  int updating_ = 0;
};

}  // namespace eng
