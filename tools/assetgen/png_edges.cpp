// PNG files that keep a colour under their transparent texels.
//
// cairo writes a texel with no alpha as transparent black. A picture that is
// scaled with filtering mixes its edge texels with their transparent
// neighbours, and where those are black its edge darkens: a dark seam where
// two pictures meet edge to edge. Such pictures give the colour their
// transparent texels are to keep.
#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/paint.h"

namespace assetgen {

std::string png_with_colour_under(cairo_surface_t* surface, const std::vector<uint32_t>& colour_under) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (colour_under.size() != count) throw std::runtime_error("the colours under a picture must match its size");
  std::vector<unsigned char> rgba(count * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      uint32_t t;
      std::memcpy(&t, data + static_cast<ptrdiff_t>(y) * stride + x * 4, 4);
      const uint32_t a = t >> 24;
      const uint32_t c = a > 0 ? t : colour_under[i];
      const uint32_t ca = c >> 24;
      // Unpremultiplied with the rounding of cairo's own PNG writer.
      for (int k = 0; k < 3; ++k)
        rgba[i * 4 + static_cast<size_t>(k)] =
            static_cast<unsigned char>(ca == 0 ? 0 : (((c >> (16 - 8 * k)) & 0xff) * 255 + ca / 2) / ca);
      rgba[i * 4 + 3] = static_cast<unsigned char>(a);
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
