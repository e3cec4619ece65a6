// Sound through SDL_mixer on SDL's dummy audio driver: it plays (silently) in
// real time, so the mixer's own state shows what the player did.
#include "engine/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/support/desktop_support.h"
#include "engine/core/assets.h"
#include "in_child.h"

namespace {

using desktop_test::LogCapture;

// The fixture makes a fresh folder the asset root for each test, which is why sounds are asked for
// by bare file name. The tones last 2 and 3 seconds, long enough to be still playing when the
// mixer is asked about them.
class Sound : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this when the audio opens, so it is set before a test constructs its SdlSound.
    // Setting it each time also undoes the driver name that the no-device test puts there.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop_test::write_wav(dir / "tune.wav", 3.0);
    desktop_test::write_wav(dir / "beep.wav", 2.0);
    std::ofstream(dir / "damaged.mp3") << "ID3 this is not a sound at all";
    eng::set_asset_root(dir.path().string());
  }
  desktop_test::ScratchDir dir{"sound"};
};

TEST_F(Sound, MusicLoopsAtItsVolumeAndPausesAndResumes) {
  eng::sdl::SdlSound sound;
  ASSERT_TRUE(sound.has_audio());
  sound.play_background_music("tune.wav", true);
  sound.set_background_music_volume(0.6f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // 0.6 * 128 is 76.8, so 77 shows that the volume is rounded; cutting it off would give 76.
  EXPECT_EQ(Mix_VolumeMusic(-1), 77);  // 0.6 of the mixer's 128
  sound.pause_background_music();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  sound.resume_background_music();
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // A volume above 1 is held to the mixer's maximum.
  sound.set_background_music_volume(7);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(Sound, EffectsPlayTogetherAndPauseAndResumeAllAtOnce) {
  eng::sdl::SdlSound sound;
  ASSERT_TRUE(sound.has_audio());
  sound.play_effect("beep.wav");
  sound.play_effect("beep.wav");
  sound.play_effect("tune.wav");
  EXPECT_EQ(Mix_Playing(-1), 3);
  sound.pause_all_effects();
  // Mix_Playing counts paused channels as well, so Mix_Paused is what tells the two states apart.
  EXPECT_EQ(Mix_Paused(-1), 3);
  sound.resume_all_effects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(Sound, AMissingOrDamagedFileIsLoggedOnceByNameAndTheGameGoesOn) {
  // Declared before the sound, the capture sees lines logged while the sound is constructed, and
  // it outlives the sound.
  LogCapture log;
  eng::sdl::SdlSound sound;
  ASSERT_TRUE(sound.has_audio());
  for (int i = 0; i < 3; ++i) {
    sound.play_effect("nowhere.mp3");
    sound.play_effect("damaged.mp3");
  }
  sound.play_background_music("damaged.mp3", true);
  EXPECT_EQ(log.count("\"nowhere.mp3\""), 1u);
  EXPECT_EQ(log.count("effect \"damaged.mp3\""), 1u);
  EXPECT_EQ(log.count("music \"damaged.mp3\""), 1u);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  sound.play_effect("beep.wav");
  EXPECT_EQ(Mix_Playing(-1), 1);
}

// The file is 800 kB on disk and the bound is 8388608 bytes, so only the decoded size can exceed
// it. The second play call must not log again, and a short effect must still play afterwards.
TEST_F(Sound, AnEffectThatDecodesPastItsBoundIsLetGoAndLoggedOnceByName) {
  // 800 kB of 8 kHz mono bytes: 100 s, 17.6 MB at the mixer's 44.1 kHz stereo.
  desktop_test::write_wav(dir / "long.wav", {1, 8000, 8}, std::string(800000, '\x80'));
  LogCapture log;
  eng::sdl::SdlSound sound;
  ASSERT_TRUE(sound.has_audio());
  sound.play_effect("long.wav");
  sound.play_effect("long.wav");
  EXPECT_EQ(log.count("effect \"long.wav\" could not be loaded"), 1u);
  EXPECT_EQ(log.count("bytes, more than the 8388608 allowed"), 1u);
  EXPECT_EQ(Mix_Playing(-1), 0);
  sound.play_effect("beep.wav");
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(Sound, AFileThatIsNoRegularFileIsLoggedByNameWithoutBlocking) {
  // Opening a FIFO for reading normally waits for a writer, and none comes; reading /dev/zero
  // never reaches an end. Either would hang a loader that simply read the file through.
  ASSERT_EQ(::mkfifo((dir / "fifo.mp3").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.wav").c_str()), 0);
  // In a child: a loader that blocks on the FIFO fails the test after a bound.
  const int status = test_child::run(
      [] {
        LogCapture log;
        eng::sdl::SdlSound sound;
        if (!sound.has_audio()) return 1;
        sound.play_effect("fifo.mp3");
        sound.play_effect("zero.wav");
        sound.play_background_music("fifo.mp3", true);
        // Each of the three requests is logged under its own kind and name, and the reason appears
        // three times, once for each.
        if (log.count("effect \"fifo.mp3\"") != 1 || log.count("effect \"zero.wav\"") != 1 ||
            log.count("music \"fifo.mp3\"") != 1 || log.count("not a regular file") != 3) {
          return 2;
        }
        sound.play_effect("beep.wav");
        return Mix_Playing(-1) == 1 && Mix_PlayingMusic() == 0 ? 0 : 3;
      },
      30);
  EXPECT_EQ(status, 0) << "1: no audio, 2: not logged by name and reason, 3: the game's sound stopped, "
                       << test_child::timed_out << ": blocked";
}

TEST_F(Sound, WithoutAnAudioDeviceItRunsSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  eng::sdl::SdlSound sound;
  EXPECT_FALSE(sound.has_audio());
  sound.play_background_music("tune.wav", true);
  sound.set_background_music_volume(0.6f);
  sound.pause_background_music();
  sound.resume_background_music();
  sound.play_effect("beep.wav");
  sound.pause_all_effects();
  sound.resume_all_effects();
  EXPECT_EQ(log.count("no audio device"), 1u);
  // The calls above run without a device and may not log a second line; the volume is still
  // remembered.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FLOAT_EQ(sound.music_volume(), 0.6f);
}

TEST_F(Sound, OpenedLaterItStartsTheMusicAskedForMeanwhileAndDropsEarlierEffects) {
  eng::sdl::SdlSound sound(eng::sdl::SdlSound::Open::later);
  EXPECT_FALSE(sound.has_audio());
  sound.play_effect("beep.wav");
  sound.play_background_music("tune.wav", true);
  sound.set_background_music_volume(0.6f);
  sound.pause_background_music();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  sound.open();
  ASSERT_TRUE(sound.has_audio());
  // Opening carries out what was asked for meanwhile: the tune is started, at volume 0.6 and
  // already paused. Mix_PlayingMusic gives 1 for paused music too, so both checks hold at once.
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 77);
  EXPECT_EQ(Mix_Playing(-1), 0);
  sound.resume_background_music();
  EXPECT_EQ(Mix_PausedMusic(), 0);
  sound.open();  // once only
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

struct DevicesCase {
  const char* name;
  std::vector<const char*> devices;  // files in the folder; none: no folder
  const char* drivers;
};

class SoundDevices : public testing::TestWithParam<DevicesCase> {};

// Without a playback device only the sound servers are tried: ALSA would find
// nothing to play on, and its device watcher holds up the end of the audio
// subsystem (right after the first frame, and at exit).
TEST_P(SoundDevices, WithoutAPlaybackDeviceOnlyTheSoundServersAreTried) {
  desktop_test::ScratchDir dir("devices");
  const std::string folder = dir / "snd";
  if (!GetParam().devices.empty()) std::filesystem::create_directories(folder);
  // An empty name creates no file, so a row can ask for a folder that exists with nothing in it.
  for (const char* name : GetParam().devices)
    if (*name) std::ofstream(dir / ("snd/" + std::string(name))) << "";
  EXPECT_EQ(eng::sdl::audio_drivers_to_try(folder), GetParam().drivers);
}

// In ALSA's names a pcm node ending in `c` captures and one ending in `p` plays. The last row has
// `pcmC0D3p` beside a capture and a control node, and that one playback node is enough to change
// the answer.
INSTANTIATE_TEST_SUITE_P(Cases, SoundDevices,
                         testing::Values(DevicesCase{"no_folder", {}, "pipewire,pulseaudio"},
                                         DevicesCase{"empty_folder", {""}, "pipewire,pulseaudio"},
                                         DevicesCase{"capture_and_control_only", {"pcmC0D0c", "controlC0", "timer"},
                                                     "pipewire,pulseaudio"},
                                         DevicesCase{"a_playback_device", {"controlC0", "pcmC0D0c", "pcmC0D3p"}, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Sound, TheGamesOwnMp3FilesDecode) {
  const std::string music = std::string(DETECTIVE_ASSET_DIR) + "/main.mp3";
  const std::string effect = std::string(DETECTIVE_ASSET_DIR) + "/click.mp3";
  ASSERT_TRUE(std::filesystem::exists(music) && std::filesystem::exists(effect))
      << "the generated assets (target game_assets) belong in " << DETECTIVE_ASSET_DIR;
  // Replaces the scratch folder as asset root; SetUp sets the root again for the next test of this
  // fixture.
  eng::set_asset_root(DETECTIVE_ASSET_DIR);
  LogCapture log;
  eng::sdl::SdlSound sound;
  ASSERT_TRUE(sound.has_audio());
  sound.play_background_music("main.mp3", true);
  sound.play_effect("click.mp3");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(log.count("could not be"), 0u);
}

}  // namespace
