#include "engine/sdl/picture_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <thread>
#include <vector>

namespace eng::sdl {
namespace {

/// The source texels and weights (summing to 1) of each output texel along one axis.
struct Taps {
  std::vector<int> first;      // first source texel of output i
  std::vector<int> count;      // number of taps of output i
  std::vector<float> weights;  // `count[i]` weights per output, one after another
  std::vector<int> offset;     // where output i's weights start
};

Taps taps(int from, int to) {
  Taps t;
  const double ratio = static_cast<double>(from) / to;
  const double radius = std::max(1.0, ratio);
  for (int i = 0; i < to; ++i) {
    const double centre = (i + 0.5) * ratio - 0.5;
    const int lo = std::max(0, static_cast<int>(std::ceil(centre - radius)));
    const int hi = std::min(from - 1, static_cast<int>(std::floor(centre + radius)));
    t.first.push_back(lo);
    t.offset.push_back(static_cast<int>(t.weights.size()));
    double sum = 0;
    const size_t begin = t.weights.size();
    for (int j = lo; j <= hi; ++j) {
      const double w = 1.0 - std::abs(j - centre) / radius;
      t.weights.push_back(static_cast<float>(std::max(0.0, w)));
      sum += std::max(0.0, w);
    }
    if (sum <= 0) {  // a footprint between texels: the nearest one alone
      const int nearest = std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1);
      t.weights.resize(begin);
      t.first.back() = nearest;
      t.weights.push_back(1.0f);
      sum = 1;
    }
    for (size_t k = begin; k < t.weights.size(); ++k) t.weights[k] = static_cast<float>(t.weights[k] / sum);
    t.count.push_back(static_cast<int>(t.weights.size() - begin));
  }
  return t;
}

using Premultiplied = std::array<float, 4>;  // alpha, red, green, blue; colours times alpha, 0..255

// Below this many output texels a picture is resampled on the calling thread alone.
constexpr long parallel_texels = 1L << 18;

/// Runs `rows(first, last)` over [0, count) in bands on up to eight threads;
/// every row is worked out alone, so the result is the same however it is cut.
template <class Rows>
void in_bands(int count, long texels, const Rows& rows) {
  const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  const int bands =
      texels < parallel_texels ? 1 : static_cast<int>(std::min<unsigned>(cores, static_cast<unsigned>(count)));
  std::vector<std::thread> workers;
  for (int b = 1; b < bands; ++b)
    workers.emplace_back([&rows, count, bands, b] { rows(count * b / bands, count * (b + 1) / bands); });
  rows(0, count / std::max(bands, 1));
  for (std::thread& t : workers) t.join();
}

}  // namespace

int scaled_extent(int size, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * static_cast<double>(scale))));
}

void resample(const PixelsArgb& from, const PixelsArgb& to) {
  if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
  const Taps across = taps(from.width, to.width);
  const Taps down = taps(from.height, to.height);

  // Rounds half away from zero, as std::lround does, without its library call
  // (a float plus a half is exact in double).
  const auto byte = [](float v) {
    return v <= 0 ? 0u : std::min(255u, static_cast<uint32_t>(static_cast<double>(v) + 0.5));
  };
  const auto width = static_cast<size_t>(to.width);

  // Output rows a few at a time: the source rows they take, across first into
  // premultiplied rows of the output's width, then down, back to straight alpha.
  const long texels = static_cast<long>(to.width) * to.height;
  in_bands(to.height, texels, [&](int first_row, int last_row) {
    constexpr int rows_at_once = 16;
    std::vector<Premultiplied> source(static_cast<size_t>(from.width));
    std::vector<Premultiplied> rows;
    for (int y0 = first_row; y0 < last_row; y0 += rows_at_once) {
      const int y1 = std::min(last_row, y0 + rows_at_once);
      int lo = from.height, hi = 0;  // the source rows [lo, hi) these output rows take
      for (int y = y0; y < y1; ++y) {
        lo = std::min(lo, down.first[static_cast<size_t>(y)]);
        hi = std::max(hi, down.first[static_cast<size_t>(y)] + down.count[static_cast<size_t>(y)]);
      }
      rows.resize(static_cast<size_t>(hi - lo) * width);
      for (int sy = lo; sy < hi; ++sy) {
        const uint32_t* in = from.pixels + static_cast<std::ptrdiff_t>(sy) * from.pitch;
        for (int x = 0; x < from.width; ++x) {
          const uint32_t p = in[x];
          const float a = static_cast<float>(p >> 24);
          const float k = a / 255.0f;
          source[static_cast<size_t>(x)] = {a, static_cast<float>((p >> 16) & 0xff) * k,
                                            static_cast<float>((p >> 8) & 0xff) * k, static_cast<float>(p & 0xff) * k};
        }
        Premultiplied* out = rows.data() + static_cast<size_t>(sy - lo) * width;
        for (int x = 0; x < to.width; ++x) {
          Premultiplied sum{};
          const float* w = across.weights.data() + across.offset[static_cast<size_t>(x)];
          const Premultiplied* s = source.data() + across.first[static_cast<size_t>(x)];
          for (int k = 0; k < across.count[static_cast<size_t>(x)]; ++k)
            for (size_t c = 0; c < 4; ++c) sum[c] += s[k][c] * w[k];
          out[x] = sum;
        }
      }
      for (int y = y0; y < y1; ++y) {
        const float* w = down.weights.data() + down.offset[static_cast<size_t>(y)];
        const int first = down.first[static_cast<size_t>(y)], count = down.count[static_cast<size_t>(y)];
        uint32_t* out = to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch;
        for (int x = 0; x < to.width; ++x) {
          Premultiplied sum{};
          for (int k = 0; k < count; ++k) {
            const Premultiplied& s = rows[static_cast<size_t>(first + k - lo) * width + static_cast<size_t>(x)];
            for (size_t c = 0; c < 4; ++c) sum[c] += s[c] * w[k];
          }
          const uint32_t a = byte(sum[0]);
          if (a == 0) {
            out[x] = 0;
            continue;
          }
          const float unmul = 255.0f / sum[0];
          out[x] = a << 24 | byte(sum[1] * unmul) << 16 | byte(sum[2] * unmul) << 8 | byte(sum[3] * unmul);
        }
      }
    }
  });
}

}  // namespace eng::sdl
