#pragma once
// Smooth resampling of pictures, done once when a picture is loaded so that
// drawing it at the window's design scale is a plain copy. Nothing here
// touches SDL.
#include <cstdint>

namespace eng::sdl {

/// A view of 32-bit pixels with straight (not premultiplied) alpha in the top
/// byte and red, green, blue below it (SDL's ARGB8888); rows `pitch` pixels apart.
struct PixelsArgb {
  uint32_t* pixels;
  int width, height, pitch;
};

/// Resamples `from` into `to` (any sizes) with a tent filter: bilinear when
/// growing, an average over each output texel's footprint when shrinking.
/// Colours are weighted by their alpha, so transparent texels never darken or
/// tint the edges of what they surround.
void resample(const PixelsArgb& from, const PixelsArgb& to);

/// The size, in whole texels, of a picture of `size` texels drawn at `scale`.
int scaled_extent(int size, float scale);

}  // namespace eng::sdl
