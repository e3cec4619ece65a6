/*
 * Stands in for a real platform by turning what the engine asks for into timed text events. The
 * constructor hooks the object into the engine's global backend, log, scene and store slots, and
 * those callbacks all end in record(), which stamps the director's time. The driver supplies the
 * other half: it steps the director by fixed frames and feeds it touches and the back key, so a
 * caller can act and then query the events.
 */
#include "engine/headless/headless.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/app_base.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/media_header.h"
#include "engine/core/texture.h"

namespace eng {

HeadlessBackend::HeadlessBackend() {
  set_backend(this);
  set_log_sink([this](std::string_view line) {
    if (echo_log_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    record("log " + std::string(line));
  });
  Director::shared().set_scene_listener([this](const Scene& s) { record("scene " + s.name()); });
  SettingsStore::shared().set_observer(this);
}

// The callbacks hold this object's address, so they are taken out before its members are
// destroyed.
HeadlessBackend::~HeadlessBackend() {
  SettingsStore::shared().set_observer(nullptr);
  Director::shared().set_scene_listener({});
  set_log_sink({});
  // Textures loaded through this backend must not outlive it.
  TextureCache::shared().clear();
  // Comes last because clearing the cache still releases textures through backend().
  set_backend(nullptr);
}

void HeadlessBackend::record(std::string text) {
  events_.push_back({Director::shared().time(), std::move(text)});
  // The listener gets a reference into events_, which holds only until that vector next grows or
  // is cleared.
  if (listener_) listener_(events_.back());
}

bool HeadlessBackend::load_texture(Texture& texture, const std::string& path) {
  Size s;
  std::string why;
  if (!read_png_size(path, s, &why)) {
    // The log sink turns this line into a "log" event, so the reason for a failed picture can be
    // found in the record.
    log("picture %s: %s", path.c_str(), why.c_str());
    return false;
  }
  texture.set_loaded(s);
  return true;
}

// Size 20 and "abcd" give 20 * 0.6 * 4 = 48 wide and 20 high. The count is in bytes, so a UTF-8
// letter of two bytes is as wide as two plain ones.
Size HeadlessBackend::measure_text(const std::string&, float size, const std::string& text) {
  // No font rasteriser here: a fixed advance per character.
  return {size * 0.6f * static_cast<float>(text.size()), size};
}

void HeadlessBackend::restore_step(RestoreStep step) { record(std::string("restore ") + to_string(step)); }
void HeadlessBackend::open_url(const std::string& text) { record("url " + text); }

void HeadlessBackend::play_background_music(const std::string& file, bool loop) {
  music_file_ = file;
  music_playing_ = true;
  music_paused_ = false;
  record("music play " + file + (loop ? " loop" : ""));
}
void HeadlessBackend::set_background_music_volume(float v) {
  // The event shows the clamped value: a request for 1.5 is recorded as "music volume 1".
  music_volume_ = std::clamp(v, 0.0f, 1.0f);
  record(format("music volume %g", double(music_volume_)));
}
void HeadlessBackend::pause_background_music() {
  music_paused_ = true;
  record("music pause");
}
void HeadlessBackend::resume_background_music() {
  music_paused_ = false;
  record("music resume");
}
void HeadlessBackend::play_effect(const std::string& file) { record("sound " + file); }
void HeadlessBackend::pause_all_effects() {
  effects_paused_ = true;
  record("effects pause");
}
void HeadlessBackend::resume_all_effects() {
  effects_paused_ = false;
  record("effects resume");
}

void HeadlessBackend::on_set(const std::string& key, const std::string& value) { record("store set " + key + " " + value); }
void HeadlessBackend::on_flush(bool ok) { record(ok ? "store flush" : "store flush failed"); }

void HeadlessBackend::note_quit() {
  // The driver calls this after each step once the director has ended; the flag keeps it to one
  // "quit" event.
  if (quit_noted_) return;
  quit_noted_ = true;
  record("quit");
}

std::vector<std::string> HeadlessBackend::texts(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.text.starts_with(prefix)) out.push_back(e.text);
  return out;
}

// Compares whole texts, unlike texts(), which matches by prefix.
bool HeadlessBackend::has(const std::string& text) const { return count(text) > 0; }

size_t HeadlessBackend::count(const std::string& text) const {
  return static_cast<size_t>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.text == text; }));
}

// --- HeadlessDriver -----------------------------------------------------------------

void HeadlessDriver::step(double dt) {
  Director::shared().main_loop(dt);
  if (Director::shared().has_ended()) backend_.note_quit();
}

void HeadlessDriver::advance(double seconds) {
  // Whole frames; a remainder under half a frame is dropped, so 1.0 s is 60 frames.
  const auto frames = static_cast<long>(seconds / frame + 0.5);
  // 0.5 s runs 30 frames; 0.03 s is 1.8 frames and rounds to 2.
  for (long i = 0; i < frames; ++i) step(frame);
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame, and a limit of 0 still tests it once.
bool HeadlessDriver::advance_until(const std::function<bool()>& pred, double max_seconds) {
  const auto frames = static_cast<long>(max_seconds / frame + 0.5);
  for (long i = 0; i < frames; ++i) {
    if (pred()) return true;
    step(frame);
  }
  return pred();
}

// With a window 320 high, y = 100 becomes 220. Touch::location() converts back the other way.
RawTouch HeadlessDriver::raw(float x, float y, int id) const {
  // Scene coordinates (origin bottom left) to the platform's view coordinates.
  return {id, x, Director::shared().win_size().height - y};
}

void HeadlessDriver::down(float x, float y, int id) { Director::shared().touch().touches_began({raw(x, y, id)}); }
void HeadlessDriver::move(float x, float y, int id) { Director::shared().touch().touches_moved({raw(x, y, id)}); }
void HeadlessDriver::up(float x, float y, int id) { Director::shared().touch().touches_ended({raw(x, y, id)}); }
void HeadlessDriver::cancel(float x, float y, int id) { Director::shared().touch().touches_cancelled({raw(x, y, id)}); }

void HeadlessDriver::tap(float x, float y, int id) {
  down(x, y, id);
  step();
  // No frame follows the release, so work that its handlers leave for the next frame waits until
  // the caller steps again.
  up(x, y, id);
}

void HeadlessDriver::back() {
  Director::shared().back_pressed();
  // The back key can end the director without a frame being run, so the check in step() is
  // repeated here.
  if (Director::shared().has_ended()) backend_.note_quit();
}

}  // namespace eng
