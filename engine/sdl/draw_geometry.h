#pragma once
// The shapes the desktop renderer draws, worked out in a node's content space
// (points, origin bottom left) so that the node's world transform carries them
// onto the screen. Nothing here touches SDL.
#include <vector>

#include "engine/core/geometry.h"

namespace eng::sdl {

/// Where a content point samples its picture: (0,0) is the picture's top left.
Vec2 texcoord(Size content, Vec2 p);

/// The visible part of a bar indicator at `percentage` (0..100). Each axis
/// whose change rate is 1 shows `percentage` of the picture, one whose rate is
/// 0 shows all of it; the shown span is centred on the midpoint and pushed back
/// inside the picture, so a midpoint at 0 grows from the left or bottom edge.
Rect bar_rect(Size content, Vec2 midpoint, Vec2 change_rate, float percentage);

/// The radial sweep at `percentage` as a triangle fan: the sweep's centre (the
/// midpoint), then the outline from 12 o'clock clockwise to the sweep's edge.
/// The angle is a true angle in content space: 25 % points at 3 o'clock
/// whatever the picture's shape. Empty when nothing shows.
std::vector<Vec2> radial_fan(Size content, Vec2 midpoint, float percentage);

/// The four corners of a square particle of side `size` centred on `centre`,
/// turned `rotation` degrees clockwise, in the order bottom left, bottom right,
/// top right, top left (before turning).
void particle_corners(Vec2 centre, float size, float rotation, Vec2 out[4]);

/// How a particle effect's GL blend factors map onto what every SDL renderer
/// can do: a destination factor of GL_ONE adds light, anything else blends.
enum class Blend { alpha, additive };
Blend blend_for(int gl_src, int gl_dst);

}  // namespace eng::sdl
