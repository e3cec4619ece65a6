#pragma once
// What a backend implements to draw a frame. render_tree walks the scene.
#include "engine/core/geometry.h"

namespace eng {

class Node;
class Sprite;
class Label;
class ProgressTimer;
class ParticleSystem;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw_sprite(const Sprite&, const Affine& /*world*/) {}
  virtual void draw_label(const Label&, const Affine& /*world*/) {}
  virtual void draw_progress(const ProgressTimer&, const Affine& /*world*/) {}
  /// `world` is the effect's own transform; particle positions are kept in the
  /// effect's parent's space (see Particle), so a renderer maps them back first.
  virtual void draw_particles(const ParticleSystem&, const Affine& /*world*/) {}
};

/// Visits `root` and its visible descendants in draw order, calling draw().
/// An invisible node hides its whole subtree.
void render_tree(const Node& root, Renderer& r);

}  // namespace eng
