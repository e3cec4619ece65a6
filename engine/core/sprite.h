#pragma once
// Sprites, text labels and progress indicators.
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/texture.h"

namespace eng {

struct Color3 {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3&) const = default;
};

/// A picture from a file; its content size is the picture's size.
class Sprite : public Node {
 public:
  /// Never null: a picture that cannot be read gives a zero-size sprite (logged).
  static std::unique_ptr<Sprite> create(const std::string& picture);
  explicit Sprite(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Shows another picture; the content size follows it.
  void set_texture(std::shared_ptr<Texture> texture);
  const Color3& color() const { return color_; }
  void set_color(Color3 c) { color_ = c; }
  std::string describe() const override;
  void draw(Renderer& r, const Affine& world) const override;

 private:
  std::shared_ptr<Texture> texture_;
  Color3 color_;
};

/// Text in a TrueType font. The content size is the measured text.
class Label : public Node {
 public:
  static std::unique_ptr<Label> create(const std::string& text, const std::string& font, float size,
                                       Color3 color = {});
  Label(std::string text, std::string font, float size, Color3 color);

  const std::string& text() const { return text_; }
  void set_text(const std::string& text);
  const std::string& font() const { return font_; }
  /// The font file the name resolved to (empty when none was found).
  const std::string& font_path() const { return font_path_; }
  float font_size() const { return font_size_; }
  Color3 color() const { return color_; }
  void set_color(Color3 c) { color_ = c; }
  std::string describe() const override;
  void draw(Renderer& r, const Affine& world) const override;
  /// Bumped on every text change (lets a backend cache its rendering).
  uint64_t revision() const { return revision_; }

 private:
  void measure();
  std::string text_, font_, font_path_;
  float font_size_;
  Color3 color_;
  uint64_t revision_ = 0;
};

/// Shows a sprite partly, by percentage: a radial sweep or a growing bar.
class ProgressTimer : public Node {
 public:
  enum class Type { radial, bar };
  /// Null when `sprite` is null (the indicator cannot be created).
  static std::unique_ptr<ProgressTimer> create(std::unique_ptr<Sprite> sprite);
  explicit ProgressTimer(std::unique_ptr<Sprite> sprite);

  Type type() const { return type_; }
  void set_type(Type t) { type_ = t; }
  /// Radial: the centre of the sweep. Bar: where growth starts (0..1 each axis).
  Vec2 midpoint() const { return midpoint_; }
  void set_midpoint(Vec2 m) { midpoint_ = m; }
  /// Bar: which axes grow (1) and which stay whole (0).
  Vec2 bar_change_rate() const { return bar_change_rate_; }
  void set_bar_change_rate(Vec2 r) { bar_change_rate_ = r; }
  /// 0..100, clamped.
  float percentage() const { return percentage_; }
  void set_percentage(float p);
  const Sprite& sprite() const { return *sprite_; }
  std::string describe() const override;
  void draw(Renderer& r, const Affine& world) const override;

 private:
  std::unique_ptr<Sprite> sprite_;
  Type type_ = Type::radial;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 bar_change_rate_{1, 1};
  float percentage_ = 0;
};

}  // namespace eng
