#pragma once
// What makes a scene class out of its content table and its kind: the
// constructor that hands the table to the skeleton and the `scene` factory.
#include <memory>

#include "app/game_layer.h"
#include "scenes/common/scene_content.h"

/// class level_x : public SceneClass<level_x, FindScene> { public: static SceneContent table(); };
///
/// `table()` returns the content type its kind takes: SceneContent for a find
/// scene, the kind's own content (derived from SceneContent) for a stage scene.
template <class T, class Kind>
class SceneClass : public Kind {
 public:
  SceneClass() : Kind(content()) {}
  /// The scene's table, built once.
  static const auto& content() {
    static const auto c = T::table();
    return c;
  }
  /// The same table as the skeleton sees it.
  static const SceneContent& table_content() { return content(); }
  /// An engine scene holding one new instance of T.
  static std::unique_ptr<eng::Scene> scene() { return make_scene<T>(content().class_name); }
  static SceneEntry entry() {
    return {&SceneClass::table_content, &SceneClass::scene};
  }
};
