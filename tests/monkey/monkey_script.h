#pragma once
// The monkey's scripts for detective-headless: from a seed, always the same.
#include <cstdint>
#include <string>
#include <vector>

struct SceneContent;

namespace monkey {

/// Where a run plays: the screens from the launch on, or one scene.
struct Target {
  int case_no = 0;  // 0: the screens
  int scene_no = 0;
  std::string name;
  /// The scene's table: its objects' spots steer some taps (null for the screens).
  const SceneContent* content = nullptr;
};

/// The screens, then every scene the scene table registers, in table order.
std::vector<Target> targets();

struct Run {
  uint64_t seed = 0;
  Target target;
  std::string size;    // "WxH", the window
  std::string script;  // detective-headless script
};

/// The run of `seed` on `target`: a window size, the way to the target (in
/// half the scene runs, every object found from the table, so the stage comes
/// up), then `events` random events (taps, taps on objects and on the opening's
/// buttons, drags, two-finger drags, back keys, background and foreground,
/// surface recreation, waits).
Run make_run(uint64_t seed, const Target& target, int events);

}  // namespace monkey
