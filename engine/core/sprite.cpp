/*
 * Gives pictures, text and partial pictures their content sizes and hands their drawing to the
 * Renderer. A size is computed when the content is set, by the texture or by the backend's text
 * measuring, so a backend must be installed before a Label is built. Each draw override passes the
 * node itself to the renderer, which reads what it needs through the accessors.
 */
#include "engine/core/sprite.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/backend.h"
#include "engine/core/log.h"
#include "engine/core/renderer.h"

namespace eng {

// --- Sprite ----------------------------------------------------------------------

std::unique_ptr<Sprite> Sprite::create(const std::string& picture) {
  return std::make_unique<Sprite>(TextureCache::shared().get(picture));
}

Sprite::Sprite(std::shared_ptr<Texture> texture) { set_texture(std::move(texture)); }

void Sprite::set_texture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  // A null texture is accepted and gives size zero, so no old size is left behind.
  set_content_size(texture_ ? texture_->size() : Size{});
}

std::string Sprite::describe() const { return "sprite " + (texture_ ? texture_->name() : std::string("(none)")); }

void Sprite::draw(Renderer& r, const Affine& world) const { r.draw_sprite(*this, world); }

// --- Label ---------------------------------------------------------------------------

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& font, float size, Color3 color) {
  return std::make_unique<Label>(text, font, size, color);
}

Label::Label(std::string text, std::string font, float size, Color3 color)
    : text_(std::move(text)), font_(std::move(font)), font_size_(size), color_(color) {
  // Must come before measure(), which passes font_path_ to the backend.
  font_path_ = resolve_font(font_);
  measure();
}

void Label::set_text(const std::string& text) {
  // Setting the same text again leaves revision_ alone, so a rendering cached under that number
  // stays valid and nothing is measured twice.
  if (text == text_) return;
  text_ = text;
  ++revision_;
  measure();
}

void Label::measure() { set_content_size(backend().measure_text(font_path_, font_size_, text_)); }

std::string Label::describe() const { return "label \"" + text_ + "\" " + font_ + " " + format("%g", double(font_size_)); }

void Label::draw(Renderer& r, const Affine& world) const { r.draw_label(*this, world); }

// --- ProgressTimer ---------------------------------------------------------------

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::unique_ptr<Sprite> sprite) {
  if (!sprite) return nullptr;
  return std::make_unique<ProgressTimer>(std::move(sprite));
}

// Needs a non-null sprite, since it is dereferenced here and by sprite(); create() turns null away
// first. The size is taken once, at construction.
ProgressTimer::ProgressTimer(std::unique_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {
  set_content_size(sprite_->content_size());
}

// Values outside the range land on its nearest end: 130 becomes 100 and -5 becomes 0.
void ProgressTimer::set_percentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

std::string ProgressTimer::describe() const {
  return format("progress %s %s %g%%", type_ == Type::radial ? "radial" : "bar",
                sprite_->texture() ? sprite_->texture()->name().c_str() : "(none)", double(percentage_));
}

void ProgressTimer::draw(Renderer& r, const Affine& world) const { r.draw_progress(*this, world); }

}  // namespace eng
