#pragma once
// Sound through SDL_mixer: looped background music and effects by file name
// under the asset root. A missing or damaged file is logged once, by name, and
// stays silent; without an audio device the whole player is silent (logged once).
#include <string>
#include <unordered_map>

#include "engine/core/sound.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng::sdl {

/// The audio drivers SDL is to try when the player names none (SDL_AUDIODRIVER):
/// with no playback device in `sound_devices` (Linux's /dev/snd) only the
/// sound servers, "pipewire,pulseaudio", since ALSA would have nothing to
/// play on and its device-watching thread holds up the audio subsystem's end
/// by up to 130 ms; else empty, SDL's own order.
std::string audio_drivers_to_try(const std::string& sound_devices = "/dev/snd");

class SdlSound : public SoundPlayer {
 public:
  /// When the audio device opens: at once, or (`later`) at open(). Opening
  /// one takes 30 to 150 ms, which the first frame need not wait for: until
  /// then the player keeps the music asked for (file, loop, volume, pause),
  /// and drops effects.
  enum class Open { now, later };
  /// Starts SDL's audio subsystem and opens the device, now or later.
  explicit SdlSound(Open when = Open::now);
  /// Opens the audio device unless that was done or tried already, and
  /// starts the music asked for meanwhile.
  void open();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  /// False when no audio device could be opened: every call is then a no-op.
  bool has_audio() const { return audio_; }

  void play_background_music(const std::string& file, bool loop) override;
  void set_background_music_volume(float volume) override;
  void pause_background_music() override;
  void resume_background_music() override;
  void play_effect(const std::string& file) override;
  void pause_all_effects() override;
  void resume_all_effects() override;

  float music_volume() const { return volume_; }
  const std::string& music_file() const { return music_file_; }

 private:
  Mix_Chunk* chunk(const std::string& file);
  void start_music();
  bool tried_ = false;
  bool audio_ = false;
  bool music_loop_ = false;
  bool music_paused_ = false;
  float volume_ = 1;
  _Mix_Music* music_ = nullptr;
  std::string music_file_;
  // A file that failed to load maps to null: it is reported once, not on every play.
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace eng::sdl
