// The assembled pictures as the solved stages show them: the outlines of a
// puzzle, laid at their spots on the 1024 x 768 screen in drawing order, give
// back the one picture that the generator paints for that puzzle. They agree
// wherever two of them overlap, leave no hole inside the picture, lose
// nothing of it, and show no seam when the window scales them with filtering.
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "scenes/assembly/assembly_scenes.h"
#include "scenes/common/assembly_scene.h"
#include "scenes/pile/Case2_level_4.h"
#include "scratch_dir.h"
#include "support/game_manifest.h"

namespace {

using asset_fixture::asset_file;
using asset_fixture::game_manifest;

constexpr int kW = 1024, kH = 768;

// Premultiplied ARGB texels, alpha in the top byte, row by row.
struct Texels {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const {
    return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
  uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
};

unsigned alpha(uint32_t t) { return t >> 24; }

// A PNG's texels; empty when it cannot be read.
Texels read_png(const std::string& path) {
  Texels t;
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    t.w = cairo_image_surface_get_width(png);
    t.h = cairo_image_surface_get_height(png);
    // Drawn onto a surface with alpha: an opaque PNG loads without any.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.w, t.h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    t.px.resize(static_cast<size_t>(t.w) * static_cast<size_t>(t.h));
    for (int y = 0; y < t.h; ++y)
      std::copy_n(reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride), t.w,
                  t.px.begin() + static_cast<ptrdiff_t>(y) * t.w);
    cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(png);
  return t;
}

// `src` drawn over `dst`, both premultiplied.
uint32_t over(uint32_t src, uint32_t dst) {
  unsigned keep = 255 - alpha(src);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    unsigned s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
    out |= static_cast<uint32_t>(std::min(255u, s + (d * keep + 127) / 255)) << shift;
  }
  return out;
}

// A count of texels and the screen box around them, for messages.
struct Tally {
  int count = 0, x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  void add(int x, int y) {
    ++count;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

std::ostream& operator<<(std::ostream& os, const Tally& t) {
  os << t.count << " texels";
  if (t.count > 0) os << " within (" << t.x0 << ", " << t.y0 << ") to (" << t.x1 << ", " << t.y1 << ")";
  return os;
}

struct PuzzleCase {
  const char* name;  // the scene class whose stage assembles it
};

void PrintTo(const PuzzleCase& c, std::ostream* os) { *os << c.name; }

const PuzzleCase kPuzzles[] = {{"level1_2"},      {"Case2_level_2"}, {"Case3_level_2"},
                               {"Case4_level_2"}, {"Case5_level_2"}, {"Case2_level_4"}};

// The pieces of a puzzle as its scene lays them out, in drawing order.
std::vector<PuzzlePiece> pieces_of(const std::string& scene) {
  if (scene == "Case2_level_4") return Case2_level_4::paper_pieces();
  for (const SceneEntry& e : assembly_scenes())
    if (scene == e.content().class_name) return static_cast<const AssemblyContent&>(e.content()).pieces;
  return {};
}

// A piece at its outline spot.
struct Laid {
  std::string picture;
  int left = 0, top = 0;  // its top left texel on the screen
};

// The solved stage of one puzzle: its outlines composed on the screen.
struct Solved {
  std::string art;  // which picture the pieces are cut from
  std::vector<Laid> pieces;
  Texels screen{kW, kH, std::vector<uint32_t>(static_cast<size_t>(kW) * kH, 0)};
  Tally disagree;  // texels where a piece differs from an earlier one under it
  std::string first_disagreement;
};

class AssembledPicture : public ::testing::TestWithParam<PuzzleCase> {
 protected:
  Solved solve() {
    Solved s;
    const std::vector<PuzzlePiece> pieces = pieces_of(GetParam().name);
    EXPECT_FALSE(pieces.empty()) << GetParam().name << " lays out no pieces";
    for (const PuzzlePiece& p : pieces) {
      const assets::Entry* e = game_manifest().find(p.picture);
      if (!e) {
        ADD_FAILURE() << p.picture << " is not in the manifest";
        continue;
      }
      std::string art = e->look.get("art");
      if (s.art.empty()) s.art = art;
      EXPECT_EQ(art, s.art) << p.picture << " is cut from another picture than the first piece";
      Texels t = read_png(asset_file(p.picture));
      if (t.px.empty()) {
        ADD_FAILURE() << p.picture << " cannot be read";
        continue;
      }
      // Sprites are anchored at their centre; y turns from up to down.
      double left = p.outline.x - t.w / 2.0, top = kH - p.outline.y - t.h / 2.0;
      EXPECT_TRUE(left == static_cast<int>(left) && top == static_cast<int>(top))
          << p.picture << " at its outline spot falls between texels";
      s.pieces.push_back({p.picture, static_cast<int>(left), static_cast<int>(top)});
      for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
          int sx = static_cast<int>(left) + x, sy = static_cast<int>(top) + y;
          uint32_t texel = t.at(x, y);
          if (sx < 0 || sy < 0 || sx >= kW || sy >= kH || alpha(texel) == 0) continue;
          uint32_t& under = s.screen.at(sx, sy);
          if (alpha(under) > 0 && under != texel) {
            if (s.disagree.count == 0)
              s.first_disagreement = p.picture + " at screen (" + std::to_string(sx) + ", " + std::to_string(sy) + ")";
            s.disagree.add(sx, sy);
          }
          under = over(texel, under);
        }
    }
    return s;
  }

  // The generator paints the puzzle whole once more, from a manifest of that one
  // picture; returns the file.
  std::string paint_whole(const std::string& art) {
    {
      std::ofstream manifest(dir_ / "manifest.tsv");
      manifest << "whole.png\tpicture\t1024x768\ttest\tpuzzle art=" << art << "\n";
    }
    // The generator keeps its font libraries until exit; see tools/assetgen/CMakeLists.txt.
    std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + DETECTIVE_ASSETGEN + "\" --manifest \"" +
                      (dir_ / "manifest.tsv") + "\" --out \"" + (dir_ / "out") + "\" --jobs 1 " +
                      DETECTIVE_ASSETGEN_FONTS + " > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir_ / "out/whole.png";
  }

  test_support::ScratchDir dir_{std::string("puzzle-") + GetParam().name};
};

TEST_P(AssembledPicture, PiecesAgreeWhereverTheyOverlap) {
  Solved s = solve();
  EXPECT_EQ(s.disagree.count, 0) << GetParam().name << ": pieces differ from the pieces under them in " << s.disagree
                                 << "; first " << s.first_disagreement;
}

TEST_P(AssembledPicture, LeavesNoHoleInsideThePicture) {
  Solved s = solve();
  // Every texel that is not fully opaque must be reachable from the screen's
  // border through such texels; the others are holes that show what lies under.
  std::vector<char> outside(static_cast<size_t>(kW) * kH, 0);
  std::vector<std::pair<int, int>> todo;
  auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    char& seen = outside[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
    if (seen || alpha(s.screen.at(x, y)) == 255) return;
    seen = 1;
    todo.emplace_back(x, y);
  };
  for (int x = 0; x < kW; ++x) reach(x, 0), reach(x, kH - 1);
  for (int y = 0; y < kH; ++y) reach(0, y), reach(kW - 1, y);
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
  }
  Tally holes;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (alpha(s.screen.at(x, y)) < 255 && !outside[static_cast<size_t>(y) * kW + static_cast<size_t>(x)])
        holes.add(x, y);
  EXPECT_EQ(holes.count, 0) << GetParam().name << ": see-through holes inside the assembled picture: " << holes;
}

TEST_P(AssembledPicture, IsTheWholePictureTheGeneratorPaints) {
  Solved s = solve();
  ASSERT_FALSE(s.art.empty());
  Texels whole = read_png(paint_whole(s.art));
  ASSERT_EQ(whole.w, kW);
  ASSERT_EQ(whole.h, kH);
  Tally lost, added, changed;  // painted but not shown; shown but not painted; shown otherwise
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint32_t want = whole.at(x, y), got = s.screen.at(x, y);
      if (want == got) continue;
      if (alpha(got) == 0)
        lost.add(x, y);
      else if (alpha(want) == 0)
        added.add(x, y);
      else
        changed.add(x, y);
    }
  EXPECT_EQ(lost.count, 0) << GetParam().name << ": texels of the picture that no piece shows: " << lost;
  EXPECT_EQ(added.count, 0) << GetParam().name << ": texels the pieces show outside the picture: " << added;
  EXPECT_EQ(changed.count, 0) << GetParam().name << ": texels the pieces show otherwise than the picture: " << changed;
}

// A picture as its file stores it, colour not premultiplied and kept under
// transparent texels too, sampled as a GPU samples a texture that it scales
// with linear filtering (texel centres at i + 0.5, clamped at the edges).
struct Filtered {
  int w = 0, h = 0;
  std::vector<std::array<double, 4>> px;  // r, g, b, a in 0..1

  std::array<double, 4> sample(double s, double t) const {
    const double fs = s - 0.5, ft = t - 0.5;
    const int i0 = static_cast<int>(std::floor(fs)), j0 = static_cast<int>(std::floor(ft));
    const double u = fs - i0, v = ft - j0;
    auto texel = [&](int i, int j) -> const std::array<double, 4>& {
      i = std::clamp(i, 0, w - 1), j = std::clamp(j, 0, h - 1);
      return px[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)];
    };
    std::array<double, 4> out{};
    for (int k = 0; k < 4; ++k)
      out[static_cast<size_t>(k)] = (texel(i0, j0)[k] * (1 - u) + texel(i0 + 1, j0)[k] * u) * (1 - v) +
                                    (texel(i0, j0 + 1)[k] * (1 - u) + texel(i0 + 1, j0 + 1)[k] * u) * v;
    return out;
  }
};

Filtered read_filtered(const std::string& path) {
  Filtered f;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return f;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return f;
  }
  f.w = static_cast<int>(image.width), f.h = static_cast<int>(image.height);
  for (size_t i = 0; i + 3 < bytes.size(); i += 4)
    f.px.push_back({bytes[i] / 255.0, bytes[i + 1] / 255.0, bytes[i + 2] / 255.0, bytes[i + 3] / 255.0});
  return f;
}

// A window `scale` times the design screen, with pictures blended over it as
// the renderer blends them (colour times alpha over what lies under).
struct Window {
  int scale, w, h;
  std::vector<std::array<double, 4>> px;
  explicit Window(int s) : scale(s), w(kW * s), h(kH * s), px(static_cast<size_t>(w) * static_cast<size_t>(h)) {}

  void draw(const Filtered& f, int left, int top) {
    for (int y = std::max(0, top * scale); y < std::min(h, (top + f.h) * scale); ++y)
      for (int x = std::max(0, left * scale); x < std::min(w, (left + f.w) * scale); ++x) {
        std::array<double, 4> src = f.sample((x + 0.5) / scale - left, (y + 0.5) / scale - top);
        std::array<double, 4>& dst = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        for (int k = 0; k < 3; ++k) dst[k] = src[k] * src[3] + dst[k] * (1 - src[3]);
        dst[3] = src[3] + dst[3] * (1 - src[3]);
      }
  }
};

TEST_P(AssembledPicture, ShowsNoSeamWhenTheWindowScalesItWithFiltering) {
  Solved s = solve();
  ASSERT_FALSE(s.art.empty());
  Window pieces(2), whole(2);  // 2048 x 1536
  for (const Laid& p : s.pieces) {
    Filtered f = read_filtered(asset_file(p.picture));
    ASSERT_FALSE(f.px.empty()) << p.picture << " cannot be read";
    pieces.draw(f, p.left, p.top);
  }
  Filtered painting = read_filtered(paint_whole(s.art));
  ASSERT_EQ(painting.w, kW);
  whole.draw(painting, 0, 0);
  // Wherever the painting itself shows solid, the pieces show it just as solid
  // and in its colours: a cut shows neither what lies under it nor a darker line.
  Tally see_through, darker;
  for (int y = 0; y < whole.h; ++y)
    for (int x = 0; x < whole.w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(whole.w) + static_cast<size_t>(x);
      const std::array<double, 4>& want = whole.px[i];
      const std::array<double, 4>& got = pieces.px[i];
      if (want[3] < 1) continue;  // the painting's own outer edge
      double off = 0;
      for (int k = 0; k < 3; ++k) off = std::max(off, std::abs(got[k] - want[k]));
      if (got[3] < 1 - 0.5 / 255)
        see_through.add(x / 2, y / 2);
      else if (off > 2 / 255.0)
        darker.add(x / 2, y / 2);
    }
  EXPECT_EQ(see_through.count, 0) << GetParam().name << ": at 2048x1536 the cuts let the stage show through at "
                                  << see_through << " (design texels)";
  EXPECT_EQ(darker.count, 0) << GetParam().name << ": at 2048x1536 the cuts show in other colours than the picture at "
                             << darker << " (design texels)";
}

INSTANTIATE_TEST_SUITE_P(Puzzles, AssembledPicture, ::testing::ValuesIn(kPuzzles),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
