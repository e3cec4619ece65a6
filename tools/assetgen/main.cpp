// assetgen: writes every file of the asset manifest into one folder.
//
//   assetgen --manifest assets/manifest.tsv --out build/assets
//            --font rounded=FILE --font marker=FILE --font sans=FILE --font sansbold=FILE
//            --licence rounded=FILE --licence marker=FILE [--jobs N]
//
// The fonts named rounded, marker, sans and sansbold draw the text inside the
// pictures; the manifest's font entries ship "rounded" and "marker" with
// their licences under licenses/. Beside the files it writes captions.tsv:
// where each text landed on its picture, for the layout tests. The output
// depends only on the manifest and those files: the same inputs give the same
// bytes. A picture that paints a word under 10 px tall as its screen shows
// it, or a character its font has no glyph for, is an error naming the
// picture and the word.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "assets/manifest.h"
#include "tools/assetgen/audio.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/plist.h"

namespace fs = std::filesystem;
using assets::Entry;
using assets::Kind;

namespace {

struct Options {
  std::string manifest, out;
  std::map<std::string, std::string> fonts, licences;
  unsigned jobs = 0;
};

std::pair<std::string, std::string> key_value(const std::string& arg) {
  auto eq = arg.find('=');
  if (eq == std::string::npos) throw std::runtime_error("expected NAME=FILE, got " + arg);
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--manifest")
      o.manifest = value();
    else if (a == "--out")
      o.out = value();
    else if (a == "--font")
      o.fonts.insert(key_value(value()));
    else if (a == "--licence")
      o.licences.insert(key_value(value()));
    else if (a == "--jobs")
      o.jobs = static_cast<unsigned>(std::stoul(value()));
    else
      throw std::runtime_error("unknown argument " + a);
  }
  if (o.manifest.empty() || o.out.empty()) throw std::runtime_error("--manifest and --out are required");
  return o;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes through a temporary file so that a failed run leaves no half file.
void write_file(const fs::path& path, const std::string& bytes) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, path);
}

cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Every word painted into a picture must read on the 1024 x 768 screen, where
// the picture shows at its design size times the scale that its screen gives
// it (the look's shown=, 1 where it has none).
void check_letters(const Entry& e, const std::vector<assetgen::PaintedText>& texts) {
  double shown = e.look.number("shown", 1);
  std::string small;
  for (const assetgen::PaintedText& t : texts) {
    if (t.symbol) continue;
    double height = t.letter_height * shown;
    if (height >= assetgen::kMinLetterHeight) continue;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", height);
    small += (small.empty() ? "" : ", ") + ("'" + t.text + "' (" + figure + " px)");
  }
  if (!small.empty())
    throw std::runtime_error("words under " + std::to_string(static_cast<int>(assetgen::kMinLetterHeight)) +
                             " px tall on the 1024 x 768 screen: " + small);
}

std::string render_picture(const Entry& e, const assets::Manifest& m, std::vector<assetgen::PaintedText>& texts) {
  auto it = assetgen::painters().find(e.look.style);
  if (it == assetgen::painters().end()) throw std::runtime_error("no painter for style '" + e.look.style + "'");
  assetgen::Canvas canvas(e.width, e.height);
  cairo_t* cr = canvas.cr;
  assetgen::Ctx ctx{cr, e, m, static_cast<double>(e.width), static_cast<double>(e.height), assetgen::Rng(e.name), {}};
  assetgen::take_painted_texts();
  it->second(ctx);
  texts = assetgen::take_painted_texts();
  check_letters(e, texts);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(cairo_status(cr)));
  cairo_surface_flush(canvas.surface);
  if (!ctx.colour_under.empty()) return assetgen::png_with_colour_under(canvas.surface, ctx.colour_under);
  std::string png;
  if (cairo_surface_write_to_png_stream(canvas.surface, append_png, &png) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot encode PNG");
  return png;
}

std::string font_family(const std::string& path) {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  std::string name = fs::path(path).filename().string();
  if (FT_Init_FreeType(&lib) == 0) {
    if (FT_New_Face(lib, path.c_str(), 0, &face) == 0) {
      if (face->family_name) name = face->family_name;
      FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
  }
  return name;
}

// Ships the font file under the manifest's name and its licence under licenses/.
std::string copy_font(const Entry& e, const Options& o, const fs::path& out) {
  std::string source = e.look.get("source");
  auto font = o.fonts.find(source);
  auto licence = o.licences.find(source);
  if (font == o.fonts.end()) throw std::runtime_error(e.name + ": no --font " + source + "=FILE");
  if (licence == o.licences.end()) throw std::runtime_error(e.name + ": no --licence " + source + "=FILE");
  std::string note = e.name + " is the font \"" + font_family(font->second) + "\" (" +
                     fs::path(font->second).filename().string() + "), shipped unmodified under this file name.\n" +
                     "Its copyright and licence follow.\n\n" + read_file(licence->second);
  write_file(out / "licenses" / (fs::path(e.name).stem().string() + ".txt"), note);
  return read_file(font->second);
}

// One line per text drawn on a picture, in manifest order, then drawing order:
// the picture, the text and its ink box in whole pixels (left, top, right,
// bottom; y down), rounded outwards.
std::string caption_table(const std::vector<Entry>& entries,
                          const std::vector<std::vector<assetgen::PaintedText>>& texts) {
  std::string out =
      "# Texts drawn on the pictures: picture, text, ink box in picture pixels (left top right bottom, y down).\n";
  char box[96];
  for (size_t i = 0; i < entries.size(); ++i)
    for (const assetgen::PaintedText& t : texts[i]) {
      std::snprintf(box, sizeof box, "\t%.0f\t%.0f\t%.0f\t%.0f\n", std::floor(t.x0), std::floor(t.y0), std::ceil(t.x1),
                    std::ceil(t.y1));
      out += entries[i].name + "\t" + t.text + box;
    }
  return out;
}

std::string render(const Entry& e, const assets::Manifest& m, const Options& o, const fs::path& out,
                   std::vector<assetgen::PaintedText>& texts) {
  switch (e.kind) {
    case Kind::picture:
      return render_picture(e, m, texts);
    case Kind::sound: {
      auto samples = assetgen::synthesise(e);
      auto mp3 = assetgen::encode_mp3(samples, e.look.style == "music" ? 64 : 48);
      return std::string(mp3.begin(), mp3.end());
    }
    case Kind::particles: {
      const Entry* tex = m.find(e.look.get("texture"));
      if (!tex || tex->kind != Kind::picture) throw std::runtime_error(e.name + ": its texture is not a picture entry");
      return assetgen::particle_plist(e);
    }
    case Kind::font:
      return copy_font(e, o, out);
  }
  throw std::runtime_error("unknown kind");
}

}  // namespace

int main(int argc, char** argv) {
  auto started = std::chrono::steady_clock::now();
  Options opt;
  assets::Manifest manifest;
  try {
    opt = parse(argc, argv);
    manifest = assets::Manifest::load(opt.manifest);
    assetgen::set_font_files(opt.fonts);
  } catch (const std::exception& err) {
    std::cerr << "assetgen: " << err.what() << "\n";
    return 2;
  }
  fs::path out(opt.out);
  fs::create_directories(out / "licenses");

  const auto& entries = manifest.entries();
  std::atomic<size_t> next{0};
  std::atomic<uintmax_t> bytes{0};
  std::mutex errors_mutex;
  std::vector<std::string> errors;
  std::vector<std::vector<assetgen::PaintedText>> texts(entries.size());
  auto worker = [&] {
    for (size_t i = next++; i < entries.size(); i = next++) {
      const Entry& e = entries[i];
      try {
        std::string data = render(e, manifest, opt, out, texts[i]);
        write_file(out / e.name, data);
        bytes += data.size();
      } catch (const std::exception& err) {
        std::lock_guard<std::mutex> lock(errors_mutex);
        errors.push_back(opt.manifest + ":" + std::to_string(e.line) + ": " + e.name + ": " + err.what());
      }
    }
  };
  unsigned jobs = opt.jobs ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < jobs; ++j) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  // Asset files that no manifest line names any more are removed. Only
  // asset kinds are touched: the folder may hold the build's own files too.
  std::set<std::string> wanted;
  for (const Entry& e : entries) wanted.insert(e.name);
  const std::set<std::string> asset_extensions = {".png", ".mp3", ".plist", ".ttf", ".tmp"};
  for (const auto& f : fs::directory_iterator(out)) {
    if (f.is_regular_file() && asset_extensions.count(f.path().extension().string()) &&
        !wanted.count(f.path().filename().string()))
      fs::remove(f.path());
  }
  std::set<std::string> licences;
  for (const Entry& e : entries)
    if (e.kind == Kind::font) licences.insert(fs::path(e.name).stem().string() + ".txt");
  for (const auto& f : fs::directory_iterator(out / "licenses")) {
    if (f.is_regular_file() && !licences.count(f.path().filename().string())) fs::remove(f.path());
  }

  if (errors.empty()) {
    try {
      write_file(out / "captions.tsv", caption_table(entries, texts));
    } catch (const std::exception& err) {
      errors.push_back(err.what());
    }
  }
  if (!errors.empty()) {
    std::sort(errors.begin(), errors.end());
    for (auto& e : errors) std::cerr << "assetgen: " << e << "\n";
    return 1;
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("assetgen: %zu files, %.1f MiB, %.1f s, %u threads\n", entries.size(),
              static_cast<double>(bytes.load()) / (1024.0 * 1024.0), secs, jobs);
  return 0;
}
