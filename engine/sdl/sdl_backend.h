#pragma once
// The desktop backend: pictures through SDL_image, text through SDL_ttf, the
// node tree drawn with SDL_RenderGeometry (exact affine transforms: rotation
// and per-axis scale), sound through SDL_mixer.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/backend.h"
#include "engine/core/renderer.h"
#include "engine/core/sound.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

class SdlBackend : public Backend, public Renderer {
 public:
  /// Draws with `renderer` (not owned); plays through `sound` (not owned),
  /// or stays silent when it is null. Installs itself as the engine's backend
  /// and uninstalls on destruction.
  SdlBackend(SDL_Renderer* renderer, SoundPlayer* sound);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  SDL_Renderer* sdl_renderer() const { return renderer_; }
  /// Before the renderer is destroyed: every texture made with it is dropped
  /// (pictures keep their files and sizes, so reload_all brings them back).
  void forget_renderer();
  /// Draws with a new renderer from now on (after forget_renderer()).
  void use_renderer(SDL_Renderer* renderer);

  /// Clears the frame. Call before Director::main_loop, which draws the tree.
  void begin_frame();
  /// Adds the frame-rate display when the director has it on. Call after
  /// main_loop and before presenting.
  void finish_frame();
  /// Shows the frame. On a GL renderer it then waits until the driver has
  /// finished the frame: a present alone may only queue it (SDL's offscreen
  /// driver claims vsync and never waits), and queued frames pile up in the
  /// driver's memory without bound. The software renderer draws as it goes.
  void present();
  /// Whether present() waits for the driver to finish the frame.
  bool finishes_frames() const { return gl_finish_ != nullptr; }

  /// Writes what has been drawn so far (before presenting) to a PNG file.
  bool save_png(const std::string& path);

  /// Draws are gathered over a frame and sent to SDL at its end (finish_frame,
  /// present or save_png), leaving out what cannot show: a draw whose box on
  /// screen misses the window, and every draw before the last opaque picture
  /// that covers the whole window. Opaque pictures are copied without
  /// blending. `draw_all` (set from DETECTIVE_DRAW_ALL=1 at start) sends every
  /// draw as it comes, blended: the same pixels, for comparison and bug reports.
  void set_draw_all(bool on) { draw_all_ = on; }
  bool draws_all() const { return draw_all_; }
  /// While on, the director's frames draw nothing (renderer() is null): for
  /// tests and benchmarks that run a scene on to the moment they look at.
  void skip_drawing(bool on) { skip_drawing_ = on; }

  /// The design screen (points) whose scale the game draws its pictures at:
  /// on the software renderer each picture is also kept at that scale,
  /// resampled smoothly on a worker thread (at load, or for a picture grown
  /// past its original when a draw of it is first sent; see Picture), so
  /// drawing it there is a plain copy.
  /// Zero (the default): pictures are kept as they are. Takes effect for
  /// pictures loaded from now on.
  void set_design_size(Size points) { design_size_ = points; }

  /// One drawing call as it went to SDL (for replaying a frame with SDL alone).
  struct Draw {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool opaque;  // sets every pixel it covers, whatever was there
  };
  /// Appends every drawing call to `into` from now on; null stops.
  void record_draws(std::vector<Draw>* into) { recording_ = into; }

  /// Drawing calls made in the last finished frame.
  size_t draw_calls() const { return last_draw_calls_; }
  /// Draws of the last finished frame left out because they could not show.
  size_t hidden_draws() const { return last_hidden_draws_; }

  // Backend
  bool load_texture(Texture& texture, const std::string& path) override;
  void release_texture(Texture& texture) override;
  Size measure_text(const std::string& font_path, float size, const std::string& text) override;
  Renderer* renderer() override { return skip_drawing_ ? nullptr : this; }
  void restore_step(RestoreStep step) override;
  SoundPlayer& sound() override;
  void open_url(const std::string& text) override;

  // Renderer
  void draw_sprite(const Sprite& sprite, const Affine& world) override;
  void draw_label(const Label& label, const Affine& world) override;
  void draw_progress(const ProgressTimer& progress, const Affine& world) override;
  void draw_particles(const ParticleSystem& effect, const Affine& world) override;

 private:
  /// A design copy being resampled on a worker thread: its texture stays
  /// locked, and the picture it is made from alive, until the worker is done.
  struct Growing {
    std::thread worker;
    SDL_Surface* from = nullptr;
    SDL_Rect visible{};  // found by the worker
  };
  /// What the backend keeps of a loaded picture beside its texture (the
  /// Texture's handle, which every draw can use).
  struct Picture {
    SDL_Texture* design = nullptr;  // at the design scale; may be the handle itself
    int design_w = 0, design_h = 0;
    bool opaque = false;  // no texel below full alpha
    // The texels above zero alpha, of the handle and of the design texture
    // (top left origin); empty when the picture is mostly visible.
    SDL_Rect visible{}, design_visible{};
    std::shared_ptr<Growing> growing;  // until the design copy is made
    // A picture whose grown copy serves every draw keeps its original here;
    // the copy (the Texture's handle, and `design`) is made when a draw of it
    // is sent, and let go when none has been for a while.
    SDL_Surface* native = nullptr;
    uint64_t sent = 0;  // the frame a draw of it was last sent
    Texture* owner = nullptr;
  };

  /// A draw waiting for the end of the frame: its vertices and indices are
  /// ranges of the frame's own arrays.
  struct Pending {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    size_t first_vertex, vertex_count, first_index, index_count;
    bool opaque;
    Picture* picture;  // whose texture is made, if need be, when the draw is sent
  };

  struct Text {
    uint64_t revision = 0;
    std::string text, font;
    float size = 0;
    float zoom = 1;  // set at size * zoom
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;  // frame
  };

  TTF_Font* font(const std::string& path, float size);
  SDL_Texture* render_text(const std::string& font_path, float size, const std::string& text);
  void drop_texts();
  void sweep_texts();
  /// Maps a world point (scene coordinates, y up) to the renderer's pixels.
  SDL_FPoint to_screen(const Affine& world, Vec2 local) const;
  /// Queues a draw for the end of the frame, unless it misses the window.
  /// `opaque`: the draw sets every pixel it covers, whatever was there; one
  /// that covers the whole window drops every draw queued before it.
  void geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>* indices = nullptr,
                bool opaque = false, Picture* picture = nullptr);
  /// Sends the queued draws to SDL, in order.
  void flush_draws();
  /// Adds a textured quad (corners in order around it) to the scratch batch;
  /// `texture_extent` is the texture's larger side in texels.
  void append_quad(const SDL_Vertex (&v)[4], int texture_extent);
  void note_renderer();
  SDL_ScaleMode scale_mode() const;
  /// Draws `local` (part of a picture of size `content`) with `world`; a
  /// whole picture that lands upright at exactly its design size on screen
  /// is copied from `picture`'s design texture.
  void quad(SDL_Texture* texture, const Affine& world, Rect local, Size content, SDL_Color colour,
            Picture* picture = nullptr);
  /// Narrows a whole picture's quad `v`, copied texel for texel from `texture`
  /// onto whole pixels, to the texels in `visible` (the rest are transparent
  /// and draw nothing). Other quads stay as they are.
  static void trim(SDL_Vertex (&v)[4], int w, int h, const SDL_Rect& visible);
  /// Decodes a picture file into the renderer's own pixel format and, on the
  /// software renderer, makes its design-scale copy.
  bool make_picture(const std::string& path, Size& size, SDL_Texture*& handle, Picture& picture);
  SDL_Texture* texture_of(SDL_Surface* surface) const;
  /// `picture`'s design copy: a texture of `from` resampled smoothly to `w` x
  /// `h` (software renderer, ARGB8888) on a worker thread, with its box of
  /// texels above zero alpha when `find_visible`. `from` is the worker's
  /// until finish_growing().
  SDL_Texture* resampled(SDL_Surface* from, int w, int h, bool find_visible, Picture& picture);
  /// Waits for `picture`'s design copy, if it is still being made.
  void finish_growing(Picture& picture);
  /// What the backend keeps of `texture`, ready to draw; null for none.
  Picture* ready(const Texture* texture);
  /// `texture`'s SDL texture, grown now if it is grown on demand.
  SDL_Texture* texture_now(const Texture* texture);
  /// `picture`'s texture (that of `texture`), made now from its original if
  /// it is grown on demand; notes that a draw of it is sent.
  SDL_Texture* grown(Texture& texture, Picture& picture);
  /// Lets go of grown copies whose draws have not been sent for a while.
  void sweep_pictures();
  void draw_stats();

  SDL_Renderer* renderer_;
  bool software_ = false;
  void (*gl_finish_)() = nullptr;
  SoundPlayer* sound_;
  std::unique_ptr<SoundPlayer> silent_;
  float view_height_ = 0;  // points
  float pixel_ratio_ = 1;
  uint64_t frame_ = 0;
  size_t draw_calls_ = 0, last_draw_calls_ = 0;
  size_t hidden_draws_ = 0, last_hidden_draws_ = 0;
  std::vector<Draw>* recording_ = nullptr;
  bool draw_all_ = false;
  bool skip_drawing_ = false;
  int out_w_ = 0, out_h_ = 0;  // the window, in renderer pixels
  bool clear_pending_ = false;  // the frame is not cleared yet
  bool covered_ = false;        // the first queued draw covers the window
  std::vector<Pending> pending_;
  std::vector<SDL_Vertex> frame_vertices_;
  std::vector<int> frame_indices_;
  Uint32 native_format_ = SDL_PIXELFORMAT_ARGB8888;
  Size design_size_;
  std::unordered_map<Texture*, Picture> textures_;
  int growing_ = 0;  // design copies being made
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::unordered_map<const Label*, Text> texts_;
  std::vector<SDL_Vertex> scratch_;
  std::vector<int> scratch_indices_;

  // Frame-rate display.
  uint64_t stats_last_ = 0;
  double stats_since_update_ = 0;
  int stats_frames_ = 0;
  SDL_Texture* stats_texture_ = nullptr;
  std::string stats_font_;
};

}  // namespace eng::sdl
