#pragma once
// Touch input: touches with identifiers, delivered as sets to delegates.
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

/// One finger. Locations are in view coordinates (points, origin top left);
/// location() converts to scene coordinates (origin bottom left).
struct Touch {
  int id = 0;
  Vec2 view_location;
  Vec2 previous_view_location;
  Vec2 start_view_location;

  Vec2 location() const;
  Vec2 previous_location() const;
  Vec2 start_location() const;
};

/// A set of touches that changed together. Handlers that follow one touch
/// read the first.
using TouchSet = std::vector<const Touch*>;

/// Receives touches. A delegate only hears of touches that began while it
/// was registered and listening.
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  virtual void touches_began(const TouchSet&) {}
  virtual void touches_moved(const TouchSet&) {}
  virtual void touches_ended(const TouchSet&) {}
  virtual void touches_cancelled(const TouchSet&) {}
};

/// What the platform reports for one finger: identifier and view location.
struct RawTouch {
  int id;
  float x, y;
};

/// Delivers touches to its delegates. Adding, finding and removing a delegate
/// cost O(log n) in the number of delegates; a dispatch visits each once, and
/// costs each of them O(1) per touch in the set.
class TouchDispatcher {
 public:
  /// Lower priority values hear touches first; equal ones in order of registration.
  void add_delegate(TouchDelegate* d, int priority = 0);
  void remove_delegate(TouchDelegate* d);
  bool has_delegate(const TouchDelegate* d) const { return index_.count(d) != 0; }
  /// While a delegate is not listening it hears nothing, and the touches that
  /// begin meanwhile are never its own. It keeps its place in the order and
  /// the touches it had: once listening again, it hears their later moves and
  /// their end, unless they ended in the meantime.
  void set_listening(const TouchDelegate* d, bool listening);

  void touches_began(const std::vector<RawTouch>& touches);
  void touches_moved(const std::vector<RawTouch>& touches);
  void touches_ended(const std::vector<RawTouch>& touches);
  void touches_cancelled(const std::vector<RawTouch>& touches);
  /// Touches currently down.
  size_t active_touches() const { return touches_.size(); }
  void clear();

 private:
  enum class Phase { began, moved, ended, cancelled };
  void dispatch(Phase phase, const std::vector<RawTouch>& raw);
  struct Entry {
    TouchDelegate* delegate;
    std::unordered_set<int> claimed;  // ids of touches that began while registered and listening
    bool listening = true;
  };
  /// Place in the delivery order: priority, then order of registration.
  using Rank = std::pair<int, uint64_t>;
  using Entries = std::map<Rank, Entry>;
  Entry* find(const TouchDelegate* d);
  Entries entries_;
  std::unordered_map<const TouchDelegate*, Entries::iterator> index_;
  std::unordered_map<int, Touch> touches_;  // by id
  uint64_t next_order_ = 0;
};

/// The back key (keypad).
class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void key_back() {}
};

/// Delivers the back key to its delegates in order of registration.
class KeypadDispatcher {
 public:
  void add_delegate(KeypadDelegate* d);
  void remove_delegate(KeypadDelegate* d);
  void back_pressed();
  void clear() {
    delegates_.clear();
    index_.clear();
  }

 private:
  std::map<uint64_t, KeypadDelegate*> delegates_;  // by order of registration
  std::unordered_map<const KeypadDelegate*, uint64_t> index_;
  uint64_t next_order_ = 0;
};

}  // namespace eng
