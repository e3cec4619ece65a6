#pragma once
// What differs between the hidden-object scenes, as data. A scene starts from
// the defaults below and changes only what its table states; everything not
// named here is the same in every scene and lives in HiddenObjectScene.
//
// Positions are design coordinates (1024 x 768); the scene places and scales
// them for the window it runs in.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

struct Spot {
  float x = 0;
  float y = 0;
};

/// A factor on the design scale, computed the way the scene's numbers were
/// tuned: in double precision and stored as a float, or in single precision.
struct ScaleFactor {
  double value = 1;
  bool in_double = false;

  float apply(float scale) const {
    return in_double ? static_cast<float>(value * static_cast<double>(scale))
                     : static_cast<float>(value) * scale;
  }
};

/// The action sequence of a found object. The standard one swells to 1.5 and
/// settles (0.4 s), flies to its panel picture (0.5 s), hides there and leaves
/// for the park position (0.5 s); variants add or change single steps and combine.
struct FlyOff {
  double delay = 0;     // delayed: stands still this long first
  bool show = false;    // shown: made visible before it moves
  double rise = 0.2;    // slow rise: 0.3
  double pause = 0;     // paused: waits this long after settling
  bool shrink = false;  // shrinking: scales to 0.3 at the panel

  FlyOff delayed(double seconds) const { FlyOff f = *this; f.delay = seconds; return f; }
  FlyOff shown() const { FlyOff f = *this; f.show = true; return f; }
  FlyOff slow_rise() const { FlyOff f = *this; f.rise = 0.3; return f; }
  FlyOff paused() const { FlyOff f = *this; f.pause = 0.7; return f; }
  FlyOff shrinking() const { FlyOff f = *this; f.shrink = true; return f; }
};

/// One hidden object: its picture and spot, and its picture in the object panel.
struct HiddenObject {
  HiddenObject() = default;
  HiddenObject(std::string picture_, Spot spot_, std::string panel_, FlyOff fly_off_ = {})
      : picture(std::move(picture_)), spot(spot_), panel(std::move(panel_)), fly_off(fly_off_) {}

  std::string picture;
  Spot spot;
  std::string panel;
  /// On the panel picture's (scale_x, scale_y).
  ScaleFactor panel_scale;
  FlyOff fly_off;
};

/// Object 10 as two sprites at one spot: a visible half body and a hidden full
/// body that replaces it at the find (the body swap).
struct BodyPair {
  std::string half;
  std::string full;
  /// The node whose box finds object 10: the hidden full body, or the visible half.
  bool full_is_tested = true;
  /// Whether the half body also leaves for the park position once hidden.
  bool half_leaves = false;
};

/// A still picture or a looping frame animation in the objects layer.
struct Decor {
  std::string picture;
  Spot spot;
  std::vector<std::string> frames;  // empty: a still picture
  double frame_delay = 0;
};

/// One entry of the objects layer's draw order.
struct LayerItem {
  enum class Kind { background, object, half_body, full_body, highlight, decor };
  Kind kind = Kind::background;
  int object = 0;  // Kind::object: index 1..10
  Decor decor;     // Kind::decor

  static LayerItem background() { return {Kind::background, 0, {}}; }
  static LayerItem hidden_object(int i) { return {Kind::object, i, {}}; }
  static LayerItem half_body() { return {Kind::half_body, 0, {}}; }
  static LayerItem full_body() { return {Kind::full_body, 0, {}}; }
  static LayerItem highlight() { return {Kind::highlight, 0, {}}; }
  static LayerItem still(std::string picture, Spot spot) { return {Kind::decor, 0, {std::move(picture), spot, {}, 0}}; }
  static LayerItem animated(std::string first, Spot spot, std::vector<std::string> frames, double delay) {
    return {Kind::decor, 0, {std::move(first), spot, std::move(frames), delay}};
  }
};
/// Objects first..last in index order.
std::vector<LayerItem> hidden_objects(int first, int last);

/// The highlight's sequence when the highlighted object is found.
enum class HighlightPop { A, B, C };

/// Where a result panel puts its nodes.
struct ResultSpots {
  Spot backdrop{512, 384};
  Spot panel{512, 390};
  Spot level_button{430, 305};
  Spot share_button{620, 305};
};

struct SceneContent {
  /// The class name (also the engine scene's name).
  const char* class_name = "";
  /// Case C and scene L: the progress key, the lock flag and the level-selection screen.
  int case_no = 1;
  int scene_no = 1;

  std::string background;
  /// Objects 1..10; read them by object(i).
  std::array<HiddenObject, 10> objects;
  /// Object 10 is a body pair instead of objects[9]'s picture (its spot stays objects[9]'s).
  bool has_body_pair = false;
  BodyPair body_pair;
  /// The objects layer in draw order; empty means background, objects 1..10, highlight.
  std::vector<LayerItem> layer;

  /// Where panel pictures 6..10 stand once the panel has turned.
  std::array<Spot, 5> page2_spots{{{187, 35}, {344, 30}, {510, 35}, {675, 35}, {830, 30}}};
  Spot panel_strip{512, 50};

  /// The object whose find pops the highlight.
  int highlighted = 10;
  std::string highlight_picture = "BG_01_Hidden_Object_10_High_Light.png";
  Spot highlight_spot;
  HighlightPop highlight_pop = HighlightPop::A;

  /// The find sparkle's factor on (scale_x, scale_y).
  ScaleFactor sparkle{0.8, true};
  /// The all-found check runs this long after a touch end.
  double all_found_delay = 4.0;

  /// The solved panel's picture.
  std::string solved_picture = "Case_Solve.png";
  int solved_z = 11;
  int failed_z = 6;
  int level_button_z = 11;
  /// The solved panel's layout (the failed one always uses the standard spots).
  ResultSpots solved_spots;

  /// The scene opens with an info panel; the countdown starts when it is touched.
  bool intro = false;

  HiddenObject& object(int i) { return objects[static_cast<size_t>(i - 1)]; }
  const HiddenObject& object(int i) const { return objects[static_cast<size_t>(i - 1)]; }
  /// The layer order, with the default filled in.
  std::vector<LayerItem> layer_order() const;
};

/// A scene class as the tables, tests, runner and benchmarks see it.
struct SceneEntry {
  const SceneContent& (*content)();
  std::unique_ptr<eng::Scene> (*scene)();
};
