#include "engine/sdl/sdl_backend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/media_header.h"
#include "engine/core/particles.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/sdl/draw_geometry.h"
#include "engine/sdl/picture_scale.h"
#include "engine/sdl/sdl_file.h"

namespace eng::sdl {
namespace {

// A label unseen for this many frames gives its texture back.
constexpr uint64_t text_keep_frames = 60;
constexpr double stats_period = 0.5;  // seconds between frame-rate updates
// A grown picture none of whose draws was sent for this many frames lets its
// grown copy go (its original is kept to make it again).
constexpr uint64_t picture_keep_frames = 180;

Uint8 to_byte(float unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

SDL_Texture* handle(const Texture* t) { return t ? static_cast<SDL_Texture*>(t->handle) : nullptr; }

/// The larger side of a texture, in texels.
int extent(SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return std::max(w, h);
}

SDL_Color modulate(Color3 c, uint8_t opacity) { return {c.r, c.g, c.b, opacity}; }

/// Whether no pixel of `s` is below full alpha (a surface without alpha is opaque).
bool all_opaque(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (!f->Amask) return true;
  if (f->BytesPerPixel != 4) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) return false;
  }
  return true;
}

/// The box of the texels of `s` above zero alpha, when it holds at most half
/// of the picture (what trimming the rest is worth); else empty.
SDL_Rect mostly_margin(const Uint32* pixels, int w, int h, int pitch, Uint32 alpha) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const Uint32* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < w; ++x)
      if (row[x] & alpha) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = y;
      }
  }
  if (x1 < 0) return {};
  const SDL_Rect r{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return 2L * r.w * r.h <= static_cast<long>(w) * h ? r : SDL_Rect{};
}

SDL_Rect mostly_margin(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (!f->Amask || f->BytesPerPixel != 4) return {};
  return mostly_margin(static_cast<const Uint32*>(s->pixels), s->w, s->h, s->pitch / 4, f->Amask);
}

/// The box `box` of a `w` x `h` picture grown by (`sx`, `sy`): every texel of
/// the grown copy above zero alpha is inside (a texel takes its neighbours'
/// colours within one source texel). Empty for an empty box.
SDL_Rect grown_box(const SDL_Rect& box, int w, int h, float sx, float sy) {
  if (box.w <= 0 || box.h <= 0) return {};
  const auto lo = [](int texel, float scale) {
    return std::max(0, static_cast<int>(std::floor(static_cast<double>(texel - 1) * scale)) - 1);
  };
  const auto hi = [](int texel, float scale, int most) {
    return std::min(most, static_cast<int>(std::ceil(static_cast<double>(texel + 1) * scale)) + 1);
  };
  const int x0 = lo(box.x, sx), y0 = lo(box.y, sy);
  const int x1 = hi(box.x + box.w, sx, scaled_extent(w, sx)), y1 = hi(box.y + box.h, sy, scaled_extent(h, sy));
  return {x0, y0, x1 - x0, y1 - y0};
}

/// The box of `vertices` on screen.
struct Bounds {
  float min_x, min_y, max_x, max_y;
};
Bounds bounds_of(const SDL_Vertex* v, size_t n) {
  Bounds b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
  for (size_t i = 1; i < n; ++i) {
    b.min_x = std::min(b.min_x, v[i].position.x);
    b.max_x = std::max(b.max_x, v[i].position.x);
    b.min_y = std::min(b.min_y, v[i].position.y);
    b.max_y = std::max(b.max_y, v[i].position.y);
  }
  return b;
}

/// Whether `v` are the four corners of the upright box `b`, exactly.
bool is_box(const std::vector<SDL_Vertex>& v, const Bounds& b) {
  if (v.size() != 4) return false;
  for (const SDL_Vertex& p : v)
    if ((p.position.x != b.min_x && p.position.x != b.max_x) || (p.position.y != b.min_y && p.position.y != b.max_y))
      return false;
  return true;
}

/// An upright rectangle on screen whose picture x axis runs across the screen.
bool upright_unturned(const SDL_Vertex (&v)[4]) {
  constexpr float tiny = 1e-3f;
  const auto same = [](float a, float b) { return std::abs(a - b) < tiny; };
  const bool edges = same(v[0].position.y, v[1].position.y) && same(v[1].position.x, v[2].position.x) &&
                     same(v[2].position.y, v[3].position.y) && same(v[3].position.x, v[0].position.x);
  const bool colours = std::memcmp(&v[0].color, &v[1].color, sizeof(SDL_Color)) == 0 &&
                       std::memcmp(&v[0].color, &v[2].color, sizeof(SDL_Color)) == 0 &&
                       std::memcmp(&v[0].color, &v[3].color, sizeof(SDL_Color)) == 0;
  return edges && colours && !same(v[0].position.x, v[1].position.x) && !same(v[1].position.y, v[2].position.y);
}

}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer, SoundPlayer* sound) : renderer_(renderer), sound_(sound) {
  if (!sound_) {
    silent_ = std::make_unique<SilentSoundPlayer>();
    sound_ = silent_.get();
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) log("pictures: no PNG decoder (%s)", IMG_GetError());
  if (TTF_Init() != 0) log("text: SDL_ttf could not start (%s); labels stay empty", TTF_GetError());
  stats_last_ = SDL_GetPerformanceCounter();
  const char* draw_all = SDL_getenv("DETECTIVE_DRAW_ALL");
  draw_all_ = draw_all && std::strcmp(draw_all, "1") == 0;
  if (draw_all_) log("drawing: every draw is sent, hidden or not (DETECTIVE_DRAW_ALL=1)");
  note_renderer();
  set_backend(this);
}

SdlBackend::~SdlBackend() {
  // Textures loaded through this backend must not outlive it.
  TextureCache::shared().clear();
  forget_renderer();
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  set_backend(nullptr);
}

void SdlBackend::forget_renderer() {
  pending_.clear();
  for (auto& [t, picture] : textures_) {
    finish_growing(picture);
    if (picture.native) SDL_FreeSurface(picture.native);
    if (picture.design && picture.design != handle(t)) SDL_DestroyTexture(picture.design);
    if (SDL_Texture* h = handle(t)) SDL_DestroyTexture(h);
    t->handle = nullptr;
  }
  textures_.clear();
  drop_texts();
  renderer_ = nullptr;
}

void SdlBackend::use_renderer(SDL_Renderer* renderer) {
  renderer_ = renderer;
  note_renderer();
}

SDL_ScaleMode SdlBackend::scale_mode() const {
  // Smooth scaling costs SDL's software renderer three times the frame at
  // twice the design size; its nearest-texel scaling of the game's whole-number
  // design scales is plain pixel doubling.
  return software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

void SdlBackend::note_renderer() {
  SDL_RendererInfo info{};
  const bool known = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0;
  software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  gl_finish_ = nullptr;
  if (known && std::strncmp(info.name, "opengl", 6) == 0) {
    // Both of SDL's GL renderers (desktop GL and GL ES) have glFinish; the
    // renderer's context is current once it has presented.
    if (void* f = SDL_GL_GetProcAddress("glFinish")) std::memcpy(&gl_finish_, &f, sizeof f);
  }
  // Pictures are kept in the renderer's first format with alpha: the one its
  // fast copies and blends are written for (PNGs decode in RGBA byte order).
  native_format_ = SDL_PIXELFORMAT_ARGB8888;
  for (Uint32 i = 0; known && i < info.num_texture_formats; ++i)
    if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
      native_format_ = info.texture_formats[i];
      break;
    }
}

// --- pictures ----------------------------------------------------------------------

SDL_Texture* SdlBackend::texture_of(SDL_Surface* surface) const {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale_mode());
  }
  return t;
}

bool SdlBackend::make_picture(const std::string& path, Size& size, SDL_Texture*& texture, Picture& picture) {
  std::string why;
  // Sized from the header first: a picture over the limit is never decoded.
  SDL_Surface* decoded = load_file(
      path, why, [](SDL_RWops* file) { return IMG_Load_RW(file, 1); },
      [](int fd, long long, std::string& error) {
        Size header_size;
        return read_png_size(fd, header_size, &error);
      });
  if (!decoded) {
    log("picture %s: %s", path.c_str(), why.c_str());
    return false;
  }
  SDL_Surface* native = SDL_ConvertSurfaceFormat(decoded, native_format_, 0);
  SDL_FreeSurface(decoded);
  if (!native) {
    log("picture %s: cannot be converted for drawing (%s)", path.c_str(), SDL_GetError());
    return false;
  }
  size = {static_cast<float>(native->w), static_cast<float>(native->h)};
  const bool opaque = all_opaque(native);

  // The design-scale copy, on the software renderer only: there a copy at
  // the same size is a plain blit, and any other is SDL's scaled blend.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const float sx = design_size_.width > 0 ? static_cast<float>(out_w) / design_size_.width : 1;
  const float sy = design_size_.height > 0 ? static_cast<float>(out_h) / design_size_.height : 1;
  const bool grow = software_ && (sx != 1 || sy != 1) && native_format_ == SDL_PIXELFORMAT_ARGB8888;
  picture.opaque = opaque;
  if (grow && sx >= 1 && sy >= 1) {
    // Growing keeps every texel of the original: the grown copy serves every
    // draw. It is made when a draw is first sent (before the first frame: at
    // once, on a worker thread, for that frame), and let go again when none
    // has been sent for a while; the original is kept to make it again.
    picture.native = native;
    picture.design_w = scaled_extent(native->w, sx);
    picture.design_h = scaled_extent(native->h, sy);
    if (!opaque) picture.visible = grown_box(mostly_margin(native), native->w, native->h, sx, sy);
    picture.design_visible = picture.visible;
    if (frame_ == 0) texture = resampled(native, picture.design_w, picture.design_h, false, picture);
    return true;
  }
  texture = texture_of(native);
  if (!opaque) picture.visible = mostly_margin(native);
  if (grow && texture)
    resampled(native, scaled_extent(native->w, sx), scaled_extent(native->h, sy), !opaque, picture);
  if (!texture) log("picture %s: no texture (%s)", path.c_str(), SDL_GetError());
  if (!picture.growing) SDL_FreeSurface(native);
  return texture != nullptr;
}

SDL_Texture* SdlBackend::grown(Texture& texture, Picture& picture) {
  finish_growing(picture);
  picture.sent = frame_;
  if (texture.handle || !picture.native) return handle(&texture);
  SDL_Texture* t = resampled(picture.native, picture.design_w, picture.design_h, false, picture);
  finish_growing(picture);
  if (!t) {
    // Once: the picture is not tried again and draws nothing.
    log("picture %s: no texture at the window's scale (%s); shown empty", texture.name().c_str(), SDL_GetError());
    SDL_FreeSurface(picture.native);
    picture.native = nullptr;
  }
  texture.handle = t;
  return t;
}

void SdlBackend::sweep_pictures() {
  for (auto& [texture, picture] : textures_) {
    if (!picture.native || !texture->handle || picture.growing || frame_ - picture.sent <= picture_keep_frames) continue;
    SDL_DestroyTexture(handle(texture));
    texture->handle = nullptr;
    picture.design = nullptr;
  }
}

SDL_Texture* SdlBackend::resampled(SDL_Surface* from, int w, int h, bool find_visible, Picture& picture) {
  // A few at a time: each worker resamples in bands on threads of its own.
  constexpr int most_growing = 8;
  if (growing_ >= most_growing)
    for (auto& [t, p] : textures_) finish_growing(p);
  // Resampled straight into the texture's own pixels, which stay locked until
  // the worker is done: no copy of them on the way.
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* pixels = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, scale_mode());
  picture.design = t;
  picture.design_w = w;
  picture.design_h = h;
  auto g = std::make_shared<Growing>();
  g->from = picture.native == from ? nullptr : from;
  const PixelsArgb source{static_cast<uint32_t*>(from->pixels), from->w, from->h, from->pitch / 4};
  const PixelsArgb grown{static_cast<uint32_t*>(pixels), w, h, pitch / 4};
  g->worker = std::thread([g = g.get(), source, grown, find_visible] {
    resample(source, grown);
    if (find_visible) g->visible = mostly_margin(grown.pixels, grown.width, grown.height, grown.pitch, 0xff000000u);
  });
  picture.growing = std::move(g);
  ++growing_;
  return t;
}

void SdlBackend::finish_growing(Picture& picture) {
  if (!picture.growing) return;
  Growing& g = *picture.growing;
  g.worker.join();
  SDL_UnlockTexture(picture.design);
  if (g.from) {
    SDL_FreeSurface(g.from);
    picture.design_visible = g.visible;
  }
  picture.growing.reset();
  --growing_;
}

SdlBackend::Picture* SdlBackend::ready(const Texture* texture) {
  auto it = textures_.find(const_cast<Texture*>(texture));
  if (it == textures_.end()) return nullptr;
  finish_growing(it->second);
  return &it->second;
}

SDL_Texture* SdlBackend::texture_now(const Texture* texture) {
  Picture* picture = ready(texture);
  return picture ? grown(*picture->owner, *picture) : handle(texture);
}

bool SdlBackend::load_texture(Texture& texture, const std::string& path) {
  release_texture(texture);
  if (!renderer_) return false;
  Size size;
  SDL_Texture* t = nullptr;
  Picture picture;
  if (!make_picture(path, size, t, picture)) return false;
  texture.handle = t;
  texture.set_loaded(size);
  picture.sent = frame_;
  picture.owner = &texture;
  textures_[&texture] = picture;
  return true;
}

void SdlBackend::release_texture(Texture& texture) {
  // Queued draws may use it: they go first (what they draw stays as it would be).
  if (!pending_.empty()) flush_draws();
  auto it = textures_.find(&texture);
  if (it != textures_.end()) finish_growing(it->second);
  if (it != textures_.end() && it->second.design && it->second.design != handle(&texture))
    SDL_DestroyTexture(it->second.design);
  if (SDL_Texture* h = handle(&texture)) SDL_DestroyTexture(h);
  texture.handle = nullptr;
  if (it != textures_.end() && it->second.native) SDL_FreeSurface(it->second.native);
  if (it != textures_.end()) textures_.erase(it);
}

// --- text ------------------------------------------------------------------------------

TTF_Font* SdlBackend::font(const std::string& path, float size) {
  if (path.empty() || !TTF_WasInit()) return nullptr;
  const int points = std::max(1, static_cast<int>(std::lround(size)));
  const auto key = std::make_pair(path, points);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::string why;
  TTF_Font* f = load_file(path, why, [points](SDL_RWops* file) { return TTF_OpenFontRW(file, 1, points); });
  if (!f) log("font %s at %d points could not be opened (%s); its labels stay empty", path.c_str(), points, why.c_str());
  fonts_.emplace(key, f);
  return f;
}

Size SdlBackend::measure_text(const std::string& font_path, float size, const std::string& text) {
  int w = 0, h = 0;
  if (TTF_Font* f = font(font_path, size); f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0)
    return {static_cast<float>(w), static_cast<float>(h)};
  // No usable font: the same estimate the engine makes without a backend.
  return {size * 0.6f * static_cast<float>(text.size()), size};
}

SDL_Texture* SdlBackend::render_text(const std::string& font_path, float size, const std::string& text) {
  TTF_Font* f = font(font_path, size);
  if (!f || text.empty() || !renderer_) return nullptr;
  // White, so that the label's colour and opacity can tint it at draw time.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* t = texture_of(s);
  SDL_FreeSurface(s);
  return t;
}

void SdlBackend::drop_texts() {
  flush_draws();
  for (auto& [label, text] : texts_)
    if (text.texture) SDL_DestroyTexture(text.texture);
  texts_.clear();
  if (stats_texture_) SDL_DestroyTexture(stats_texture_);
  stats_texture_ = nullptr;
}

void SdlBackend::sweep_texts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.used > text_keep_frames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- frames ----------------------------------------------------------------------------

void SdlBackend::begin_frame() {
  ++frame_;
  if (frame_ % 60 == 0) sweep_pictures();
  draw_calls_ = 0;
  hidden_draws_ = 0;
  pending_.clear();
  frame_vertices_.clear();
  frame_indices_.clear();
  if (frame_ % text_keep_frames == 0) sweep_texts();
  if (!renderer_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  out_w_ = w;
  out_h_ = h;
  const Size view = View::shared().frame_size();
  view_height_ = view.height > 0 ? view.height : static_cast<float>(h);
  pixel_ratio_ = view.width > 0 && w > 0 ? static_cast<float>(w) / view.width : 1.0f;
  // Cleared with the first draws sent, unless the first covers the whole window.
  clear_pending_ = true;
  covered_ = false;
}

void SdlBackend::finish_frame() {
  flush_draws();
  const uint64_t now = SDL_GetPerformanceCounter();
  stats_since_update_ += static_cast<double>(now - stats_last_) / static_cast<double>(SDL_GetPerformanceFrequency());
  stats_last_ = now;
  ++stats_frames_;
  if (Director::shared().display_stats()) draw_stats();
  last_draw_calls_ = draw_calls_;
  last_hidden_draws_ = hidden_draws_;
}

void SdlBackend::draw_stats() {
  if (!renderer_) return;
  if (stats_font_.empty()) stats_font_ = resolve_font("DejaVuSansMono.ttf");
  if (!stats_texture_ || stats_since_update_ >= stats_period) {
    const double fps = stats_since_update_ > 0 ? stats_frames_ / stats_since_update_ : 0;
    const std::string line = format("%.1f fps  %.2f ms  %zu draws", fps, fps > 0 ? 1000.0 / fps : 0.0, draw_calls_);
    if (stats_texture_) SDL_DestroyTexture(stats_texture_);
    stats_texture_ = render_text(stats_font_, 14, line);
    stats_since_update_ = 0;
    stats_frames_ = 0;
  }
  if (!stats_texture_) return;
  int w = 0, h = 0, out_h = 0;
  SDL_QueryTexture(stats_texture_, nullptr, nullptr, &w, &h);
  SDL_GetRendererOutputSize(renderer_, nullptr, &out_h);
  const SDL_Rect box{0, out_h - h - 4, w + 8, h + 4};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
  SDL_RenderFillRect(renderer_, &box);
  const SDL_Rect text{4, out_h - h - 2, w, h};
  SDL_RenderCopy(renderer_, stats_texture_, nullptr, &text);
}

void SdlBackend::present() {
  if (!renderer_) return;
  flush_draws();
  SDL_RenderPresent(renderer_);
  if (gl_finish_) gl_finish_();
}

bool SdlBackend::save_png(const std::string& path) {
  if (!renderer_) return false;
  flush_draws();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (ok) {
    // The frame is opaque whatever the window surface keeps in its alpha.
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
    }
    std::string error;
    ok = save_file(path, error, [&](SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0) == 0; });
    if (!ok) log("screenshot %s not written: %s", path.c_str(), error.c_str());
  } else {
    log("screenshot %s not written: the frame cannot be read back (%s)", path.c_str(), SDL_GetError());
  }
  SDL_FreeSurface(s);
  return ok;
}

// --- backend services --------------------------------------------------------------------

void SdlBackend::restore_step(RestoreStep step) {
  switch (step) {
    case RestoreStep::invalidate_state_cache:
      // Rendered text belongs to the old surface; it is rendered again when drawn.
      drop_texts();
      break;
    case RestoreStep::restore_defaults:
      if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      }
      break;
    // SDL keeps no primitive or shader state of ours.
    case RestoreStep::reinit_primitives:
    case RestoreStep::reload_shaders:
    case RestoreStep::reload_textures: break;
  }
}

SoundPlayer& SdlBackend::sound() { return *sound_; }

void SdlBackend::open_url(const std::string& text) {
  log("open URL \"%s\": nothing to open on the desktop (no ad network or store page)", text.c_str());
}

// --- drawing -----------------------------------------------------------------------------

SDL_FPoint SdlBackend::to_screen(const Affine& world, Vec2 local) const {
  const Vec2 p = world.apply(local);
  return {p.x * pixel_ratio_, (view_height_ - p.y) * pixel_ratio_};
}

void SdlBackend::geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>* indices,
                          bool opaque, Picture* picture) {
  if (!renderer_ || vertices.empty()) return;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  if (texture) SDL_GetTextureBlendMode(texture, &blend);
  if (!draw_all_) {
    // Only a box wholly beyond an edge is left out: one touching it is drawn.
    const Bounds b = bounds_of(vertices.data(), vertices.size());
    const auto w = static_cast<float>(out_w_), h = static_cast<float>(out_h_);
    if (b.max_x < 0 || b.max_y < 0 || b.min_x > w || b.min_y > h) {
      ++hidden_draws_;
      return;
    }
    if (opaque) {
      // A full-alpha copy is the same blended or not.
      blend = SDL_BLENDMODE_NONE;
      if (b.min_x <= 0 && b.min_y <= 0 && b.max_x >= w && b.max_y >= h && is_box(vertices, b)) {
        hidden_draws_ += pending_.size();
        covered_ = true;
        pending_.clear();
        frame_vertices_.clear();
        frame_indices_.clear();
      }
    }
  }
  pending_.push_back({texture, blend, frame_vertices_.size(), vertices.size(), frame_indices_.size(),
                      indices ? indices->size() : 0, opaque, picture});
  frame_vertices_.insert(frame_vertices_.end(), vertices.begin(), vertices.end());
  if (indices) frame_indices_.insert(frame_indices_.end(), indices->begin(), indices->end());
  if (draw_all_) flush_draws();
}

void SdlBackend::flush_draws() {
  if (!renderer_) pending_.clear();
  if (renderer_ && clear_pending_) {
    clear_pending_ = false;
    if (!covered_ || pending_.empty()) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
  }
  for (Pending& d : pending_) {
    if (d.picture) {
      SDL_Texture* made = grown(*d.picture->owner, *d.picture);
      if (!d.texture) d.texture = made;
      if (!d.texture) continue;
    }
    const SDL_Vertex* v = frame_vertices_.data() + d.first_vertex;
    const int* i = d.index_count ? frame_indices_.data() + d.first_index : nullptr;
    if (recording_)
      recording_->push_back({d.texture, d.blend, std::vector<SDL_Vertex>(v, v + d.vertex_count),
                             std::vector<int>(i, i + d.index_count), d.opaque});
    if (d.texture) SDL_SetTextureBlendMode(d.texture, d.blend);
    SDL_RenderGeometry(renderer_, d.texture, v, static_cast<int>(d.vertex_count), i, static_cast<int>(d.index_count));
    if (d.texture && d.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
    ++draw_calls_;
  }
  pending_.clear();
  frame_vertices_.clear();
  frame_indices_.clear();
}

void SdlBackend::append_quad(const SDL_Vertex (&v)[4], int texture_extent) {
  const int base = static_cast<int>(scratch_.size());
  // An upright, unturned quad goes with its diagonal from the top left to the
  // bottom right corner: SDL's software renderer recognises that as a picture
  // copy (fast and exact, mirror images included).
  if (upright_unturned(v)) {
    SDL_Vertex k[4] = {v[0], v[1], v[2], v[3]};
    // Exact edges, or the renderer does not see the rectangle.
    k[1].position.y = k[0].position.y;
    k[2].position.x = k[1].position.x;
    k[3].position = {k[0].position.x, k[2].position.y};
    scratch_.insert(scratch_.end(), std::begin(k), std::end(k));
    const auto corner_sum = [&](int i) { return k[i].position.x + k[i].position.y; };
    const bool main_02 = std::min(corner_sum(0), corner_sum(2)) < std::min(corner_sum(1), corner_sum(3));
    const int a = main_02 ? 0 : 1;
    scratch_indices_.insert(scratch_indices_.end(),
                            {base + a, base + a + 1, base + (a + 2) % 4, base + a, base + (a + 2) % 4, base + (a + 3) % 4});
    return;
  }
  // Anything else is drawn as triangles. Those are joined on the other
  // diagonal, which the software renderer never takes for a picture copy (it
  // would draw a quarter-turned picture transposed), and cut small enough that
  // its fixed-point texture arithmetic (texel coordinate times twice the
  // triangle's area in half pixels, in 32 bits) cannot overflow.
  int cells = 1;
  if (software_) {
    const float area = std::abs((v[1].position.x - v[0].position.x) * (v[3].position.y - v[0].position.y) -
                                (v[1].position.y - v[0].position.y) * (v[3].position.x - v[0].position.x));
    const double need = static_cast<double>(area) * std::max(texture_extent, 1) / static_cast<double>(1 << 27);
    cells = std::clamp(static_cast<int>(std::ceil(std::sqrt(need))), 1, 64);
  }
  const auto lerp = [](const SDL_Vertex& p, const SDL_Vertex& q, float t) {
    return SDL_Vertex{{p.position.x + (q.position.x - p.position.x) * t, p.position.y + (q.position.y - p.position.y) * t},
                      p.color,
                      {p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t, p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t}};
  };
  // Grid points row by row from edge v0-v1 to edge v3-v2.
  for (int j = 0; j <= cells; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(cells);
    const SDL_Vertex left = lerp(v[0], v[3], t), right = lerp(v[1], v[2], t);
    for (int i = 0; i <= cells; ++i) scratch_.push_back(lerp(left, right, static_cast<float>(i) / static_cast<float>(cells)));
  }
  const int row = cells + 1;
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const int c0 = base + j * row + i, c1 = c0 + 1, c2 = c0 + row + 1, c3 = c0 + row;
      scratch_indices_.insert(scratch_indices_.end(), {c0, c1, c3, c1, c2, c3});
    }
}

void SdlBackend::quad(SDL_Texture* texture, const Affine& world, Rect local, Size content, SDL_Color colour,
                      Picture* picture) {
  if (local.size.width <= 0 || local.size.height <= 0) return;
  const Vec2 corners[4] = {{local.min_x(), local.min_y()},
                           {local.max_x(), local.min_y()},
                           {local.max_x(), local.max_y()},
                           {local.min_x(), local.max_y()}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 uv = texcoord(content, corners[i]);
    v[i] = {to_screen(world, corners[i]), colour, {uv.x, uv.y}};
  }
  // What an opaque picture draws whole, untinted and at full opacity, hides what is under it.
  const bool opaque = picture && picture->opaque && local.size == content && colour.r == 255 && colour.g == 255 &&
                      colour.b == 255 && colour.a == 255;
  if (picture && picture->design && local.size == content && upright_unturned(v)) {
    // Whole texels within a quarter of one: the renderer's copy is 1:1.
    const auto near = [](float a, int b) { return std::abs(std::abs(a) - static_cast<float>(b)) < 0.25f; };
    if (near(v[1].position.x - v[0].position.x, picture->design_w) && near(v[2].position.y - v[1].position.y, picture->design_h))
      texture = picture->design;
  }
  // A picture grown when its draw is sent has no texture yet: its size is known.
  int w = picture && !texture ? picture->design_w : 0, h = picture && !texture ? picture->design_h : 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (picture && local.size == content && !draw_all_)
    trim(v, w, h, texture && texture == picture->design ? picture->design_visible : picture->visible);
  scratch_.clear();
  scratch_indices_.clear();
  append_quad(v, std::max(w, h));
  geometry(texture, scratch_, &scratch_indices_, opaque, picture);
}

void SdlBackend::trim(SDL_Vertex (&v)[4], int w, int h, const SDL_Rect& visible) {
  if (visible.w <= 0 || visible.h <= 0) return;
  // Corners 0..3 run bottom left, bottom right, top right, top left on a
  // screen whose y runs down: upright, unmirrored, whole pixels, one per texel.
  const float left = v[0].position.x, top = v[3].position.y;
  const bool whole = left == std::floor(left) && top == std::floor(top);
  if (!whole || v[3].position.x != left || v[2].position.y != top || v[1].position.y != v[0].position.y ||
      v[2].position.x != v[1].position.x || v[1].position.x - left != static_cast<float>(w) ||
      v[0].position.y - top != static_cast<float>(h))
    return;
  // Texture coordinates that come back to whole texels when the software
  // renderer multiplies them by the size and cuts the fraction off.
  const auto coord = [](int texel, int size) {
    float c = static_cast<float>(texel) / static_cast<float>(size);
    while (c * static_cast<float>(size) < static_cast<float>(texel)) c = std::nextafter(c, 2.0f);
    return c;
  };
  const float x0 = left + static_cast<float>(visible.x), x1 = x0 + static_cast<float>(visible.w);
  const float y0 = top + static_cast<float>(visible.y), y1 = y0 + static_cast<float>(visible.h);
  const float u0 = coord(visible.x, w), u1 = coord(visible.x + visible.w, w);
  const float t0 = coord(visible.y, h), t1 = coord(visible.y + visible.h, h);
  v[0].position = {x0, y1};
  v[0].tex_coord = {u0, t1};
  v[1].position = {x1, y1};
  v[1].tex_coord = {u1, t1};
  v[2].position = {x1, y0};
  v[2].tex_coord = {u1, t0};
  v[3].position = {x0, y0};
  v[3].tex_coord = {u0, t0};
}

void SdlBackend::draw_sprite(const Sprite& sprite, const Affine& world) {
  Picture* picture = ready(sprite.texture().get());
  SDL_Texture* t = handle(sprite.texture().get());
  if ((!t && !(picture && picture->native)) || sprite.opacity() == 0) return;
  const Size content = sprite.content_size();
  quad(t, world, Rect{{0, 0}, content}, content, modulate(sprite.color(), sprite.opacity()), picture);
}

void SdlBackend::draw_label(const Label& label, const Affine& world) {
  if (label.opacity() == 0 || label.text().empty()) return;
  // Text is set at the size it shows on screen, so a label scaled up (by the
  // design scale of a big window) stays sharp; quarter steps keep a growing
  // label from being set anew on every frame.
  const float on_screen = std::max(std::hypot(world.a, world.b), std::hypot(world.c, world.d)) * pixel_ratio_;
  if (!(on_screen > 0)) return;
  const float zoom = std::clamp(std::round(on_screen * 4) / 4, 0.25f, 8.0f);
  auto [it, fresh] = texts_.try_emplace(&label);
  Text& text = it->second;
  // A label at the address of a destroyed one starts again at revision 0, so
  // the text itself is compared too.
  if (fresh || text.revision != label.revision() || text.text != label.text() || text.font != label.font_path() ||
      text.size != label.font_size() || text.zoom != zoom) {
    if (text.texture) SDL_DestroyTexture(text.texture);
    text = {label.revision(), label.text(), label.font_path(), label.font_size(), zoom,
            render_text(label.font_path(), label.font_size() * zoom, label.text()), frame_};
  }
  text.used = frame_;
  if (!text.texture) return;
  const Size content = label.content_size();
  quad(text.texture, world, Rect{{0, 0}, content}, content, modulate(label.color(), label.opacity()));
}

void SdlBackend::draw_progress(const ProgressTimer& progress, const Affine& world) {
  const Sprite& sprite = progress.sprite();
  SDL_Texture* t = texture_now(sprite.texture().get());
  if (!t || progress.opacity() == 0) return;
  const Size content = sprite.content_size();
  const SDL_Color colour = modulate(sprite.color(), progress.opacity());
  if (progress.type() == ProgressTimer::Type::bar) {
    quad(t, world, bar_rect(content, progress.midpoint(), progress.bar_change_rate(), progress.percentage()), content,
         colour);
    return;
  }
  const std::vector<Vec2> fan = radial_fan(content, progress.midpoint(), progress.percentage());
  if (fan.size() < 3) return;
  scratch_.clear();
  for (const Vec2& p : fan) {
    const Vec2 uv = texcoord(content, p);
    scratch_.push_back({to_screen(world, p), colour, {uv.x, uv.y}});
  }
  scratch_indices_.clear();
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) scratch_indices_.insert(scratch_indices_.end(), {0, i, i + 1});
  geometry(t, scratch_, &scratch_indices_);
}

void SdlBackend::draw_particles(const ParticleSystem& effect, const Affine& world) {
  SDL_Texture* t = texture_now(effect.texture().get());
  if (!t || effect.particles().empty() || effect.opacity() == 0) return;
  // Particles live in the effect's parent space; `world` maps the effect's own
  // space, whose origin sits at the anchor, so shift them into it.
  const Size cs = effect.content_size();
  const Vec2 into_own = Vec2{effect.anchor().x * cs.width, effect.anchor().y * cs.height} - effect.position();
  const float opacity = effect.opacity() / 255.0f;
  const int texture_extent = extent(t);
  scratch_.clear();
  scratch_indices_.clear();
  static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (const Particle& p : effect.particles()) {
    if (p.size <= 0) continue;
    Vec2 corners[4];
    particle_corners(p.start_pos + p.pos + into_own, p.size, p.rotation, corners);
    const SDL_Color colour{to_byte(p.color.r), to_byte(p.color.g), to_byte(p.color.b), to_byte(p.color.a * opacity)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {to_screen(world, corners[i]), colour, uv[i]};
    append_quad(v, texture_extent);
  }
  const Blend blend = blend_for(effect.config().blend_src, effect.config().blend_dst);
  SDL_SetTextureBlendMode(t, blend == Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  geometry(t, scratch_, &scratch_indices_);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

}  // namespace eng::sdl
