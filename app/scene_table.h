#pragma once
// Every scene class of the game, by case and scene, with its `scene` factory.
// The level-selection screens' play buttons lead here.
#include <memory>

#include "engine/core/layer.h"

struct SceneContent;
using SceneFactory = std::unique_ptr<eng::Scene> (*)();

/// A screen or scene class that a button leads to. A null factory: the class is
/// not built yet, and the button only logs that it is missing.
struct SceneLink {
  const char* class_name;
  SceneFactory factory;
  /// A scene class's table (null for screens): what tests and tools read of it.
  const SceneContent& (*content)() = nullptr;
};

/// Scene `scene_no` of case `case_no` (1..5 each).
const SceneLink& scene_link(int case_no, int scene_no);

/// Plays `sound` (if any) and replaces the running scene by `link`'s class. A
/// missing class is only logged: no sound, no change. True when the change was
/// requested.
bool open_scene(const SceneLink& link, const char* sound = nullptr);
