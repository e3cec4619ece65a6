// PNG files whose transparent texels keep the colour beside them.
//
// cairo writes a texel with no alpha as transparent black. A picture that is
// scaled with filtering mixes its edge texels with their transparent
// neighbours, and where those are black its edge darkens: a dark seam where
// two pictures meet edge to edge. Here every transparent texel beside a
// visible one takes the colour of its visible neighbours instead.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/paint.h"

namespace assetgen {

std::string png_keeping_edge_colour(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  auto texel = [&](int x, int y) {
    uint32_t t;
    std::memcpy(&t, data + static_cast<ptrdiff_t>(y) * stride + x * 4, 4);
    return t;
  };
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      const uint32_t t = texel(x, y);
      const uint32_t a = t >> 24;
      uint32_t sum[3] = {0, 0, 0}, weight = a;
      if (a > 0) {
        for (int k = 0; k < 3; ++k) sum[k] = (t >> (16 - 8 * k)) & 0xff;
      } else {  // premultiplied colours of the visible neighbours, weighted by their alpha
        weight = 0;
        for (int v = std::max(0, y - 1); v <= std::min(h - 1, y + 1); ++v)
          for (int u = std::max(0, x - 1); u <= std::min(w - 1, x + 1); ++u) {
            const uint32_t n = texel(u, v);
            weight += n >> 24;
            for (int k = 0; k < 3; ++k) sum[k] += (n >> (16 - 8 * k)) & 0xff;
          }
      }
      // Unpremultiplied with the rounding cairo's own PNG writer uses.
      for (int k = 0; k < 3; ++k)
        out[k] = weight == 0 ? 0 : static_cast<unsigned char>(std::min(255u, (sum[k] * 255 + weight / 2) / weight));
      out[3] = static_cast<unsigned char>(a);
    }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error(std::string("cannot encode PNG: ") + image.message);
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error(std::string("cannot encode PNG: ") + image.message);
  png.resize(size);
  return png;
}

}  // namespace assetgen
