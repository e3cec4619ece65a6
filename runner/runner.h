#pragma once
// Runs the real game on the headless backend with a virtual clock and prints
// a trace: every event the backend records, as "[12.350] scene HelloWorld".
#include <iosfwd>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/headless/headless.h"
#include "runner/script.h"

namespace runner {

class Runner {
 public:
  /// Installs the headless backend and routes its events to `trace`. The
  /// store and the asset root must be set before start().
  explicit Runner(std::ostream& trace, eng::Size window = {1024, 768});

  /// The platform creates its surface for the first time: the native entry.
  void start();
  void run(const Command& command);
  /// True once the game has quit.
  bool ended() const;
  /// Writes out what the trace holds; false once a write failed.
  bool flush_trace();

 private:
  eng::Vec2 window_point(float design_x, float design_y) const;
  void wait(double seconds);
  void dump();
  void line(const std::string& text);

  std::ostream& trace_;
  eng::Size window_;
  eng::HeadlessBackend backend_;
  eng::HeadlessDriver driver_{backend_};
};

/// Runs `script`'s commands until its end or until the game quits; false
/// (and stopped) as soon as the trace could not be written.
bool run_script(Runner& runner, const Script& script);

/// One line of a dump, without time and indentation: what the node shows, its
/// position, scale, rotation, opacity, visibility, z-order and bounding box,
/// position and box in window points.
std::string describe_node(const eng::Node& node);

}  // namespace runner
