#pragma once
// Sound player: background music and effects, by file name under the asset root.
#include <string>

namespace eng {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void play_background_music(const std::string& file, bool loop) = 0;
  /// 0 (silent) .. 1 (full).
  virtual void set_background_music_volume(float volume) = 0;
  virtual void pause_background_music() = 0;
  virtual void resume_background_music() = 0;
  /// Not looped, at the default volume.
  virtual void play_effect(const std::string& file) = 0;
  virtual void pause_all_effects() = 0;
  virtual void resume_all_effects() = 0;
};

/// Plays nothing: for a backend without audio.
class SilentSoundPlayer : public SoundPlayer {
 public:
  void play_background_music(const std::string&, bool) override {}
  void set_background_music_volume(float) override {}
  void pause_background_music() override {}
  void resume_background_music() override {}
  void play_effect(const std::string&) override {}
  void pause_all_effects() override {}
  void resume_all_effects() override {}
};

}  // namespace eng
