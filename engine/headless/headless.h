#pragma once
// Headless backend: no window, a virtual clock stepped by a driver, picture
// sizes read from the files, and a record of everything the game emits
// (sounds, music, open-URL texts, store writes, scene changes, log lines).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/backend.h"
#include "engine/core/settings_store.h"
#include "engine/core/sound.h"
#include "engine/core/touch.h"

namespace eng {

/// One recorded event, in the trace's words: "sound click.mp3",
/// "music play main.mp3 loop", "music volume 0.6", "music pause",
/// "music resume", "effects pause", "effects resume", "url TEXT",
/// "store set KEY VALUE", "store flush", "scene CLASSNAME", "log TEXT",
/// "restore STEP", "quit".
struct Event {
  double time;  // virtual seconds
  std::string text;
};

class HeadlessBackend : public Backend, public SoundPlayer, public StoreObserver {
 public:
  /// Installs itself as the engine's backend, log sink, scene listener and
  /// store observer; uninstalls on destruction.
  HeadlessBackend();
  ~HeadlessBackend() override;

  // Backend
  bool load_texture(Texture& texture, const std::string& path) override;
  Size measure_text(const std::string& font_path, float size, const std::string& text) override;
  void restore_step(RestoreStep step) override;
  SoundPlayer& sound() override { return *this; }
  void open_url(const std::string& text) override;

  // SoundPlayer
  void play_background_music(const std::string& file, bool loop) override;
  void set_background_music_volume(float volume) override;
  void pause_background_music() override;
  void resume_background_music() override;
  void play_effect(const std::string& file) override;
  void pause_all_effects() override;
  void resume_all_effects() override;

  // StoreObserver
  void on_set(const std::string& key, const std::string& value) override;
  void on_flush(bool ok) override;

  const std::vector<Event>& events() const { return events_; }
  /// Event texts only, optionally those starting with `prefix` ("sound ", "url ").
  std::vector<std::string> texts(const std::string& prefix = "") const;
  bool has(const std::string& text) const;
  size_t count(const std::string& text) const;
  void clear_events() { events_.clear(); }
  /// Called for every event as it is recorded (the runner prints them).
  void set_listener(std::function<void(const Event&)> l) { listener_ = std::move(l); }
  /// Also echo log lines to stderr (off by default).
  void set_echo_log(bool on) { echo_log_ = on; }

  bool music_playing() const { return music_playing_; }
  bool music_paused() const { return music_paused_; }
  bool effects_paused() const { return effects_paused_; }
  float music_volume() const { return music_volume_; }
  const std::string& music_file() const { return music_file_; }

  /// Records a "quit" event once the director has ended (the driver calls it).
  void note_quit();

 private:
  void record(std::string text);
  std::vector<Event> events_;
  std::function<void(const Event&)> listener_;
  bool echo_log_ = false;
  bool quit_noted_ = false;
  bool music_playing_ = false, music_paused_ = false, effects_paused_ = false;
  float music_volume_ = 1;
  std::string music_file_;
};

/// Drives frames and input on the headless backend. Coordinates of the input
/// helpers are scene coordinates (window points, origin bottom left).
class HeadlessDriver {
 public:
  static constexpr double frame = 1.0 / 60;

  explicit HeadlessDriver(HeadlessBackend& backend) : backend_(backend) {}
  /// One frame of `dt` seconds (the director ignores it while stopped).
  void step(double dt = frame);
  /// Runs whole 1/60 s frames until `seconds` of virtual time have passed.
  void advance(double seconds);
  /// Steps frames until `pred` holds or `max_seconds` pass; true when it held.
  bool advance_until(const std::function<bool()>& pred, double max_seconds);

  void down(float x, float y, int id = 0);
  void move(float x, float y, int id = 0);
  void up(float x, float y, int id = 0);
  void cancel(float x, float y, int id = 0);
  /// Down, one frame, up.
  void tap(float x, float y, int id = 0);
  void back();

 private:
  RawTouch raw(float x, float y, int id) const;
  HeadlessBackend& backend_;
};

}  // namespace eng
