/*
 * Plays one piece of background music and short effects through SDL_mixer. open() tries the audio
 * device once, and audio_ tells the other methods whether they may call the mixer. Music asked for
 * before that is remembered with its volume and pause state and started by open(); effects asked
 * for then are dropped. Effects are decoded on first use and kept in chunks_ until destruction,
 * while music is loaded again for each start.
 */
#include "engine/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/media_header.h"
#include "engine/sdl/sdl_file.h"

namespace eng::sdl {
namespace {
constexpr int effect_channels = 32;
// An effect is decoded whole, and an MP3 of silent low-rate frames decodes
// to 176 times its size: its file is read only up to this (the game's own
// are at most 12 kB) and what it decodes to is kept only up to the second
// bound (47 s at the mixer's 44.1 kHz stereo).
constexpr std::size_t max_effect_file_bytes = std::size_t{1} << 20;
constexpr Uint32 max_effect_decoded_bytes = Uint32{8} << 20;

bool sound_header_fits(int fd, long long size, std::string& error) { return check_sound_header(fd, size, &error); }
}  // namespace

// An empty result leaves the choice of driver to SDL. pcmC0D0p is a playback device and gives
// that; a folder with only pcmC0D0c, or one that cannot be read, gives the list of sound servers.
std::string audio_drivers_to_try(const std::string& sound_devices) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(sound_devices, ec), end; !ec && it != end; it.increment(ec)) {
    // ALSA's playback devices are pcmC<card>D<device>p (capture ones end in c).
    const std::string name = it->path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return {};
  }
  return "pipewire,pulseaudio";
}

SdlSound::SdlSound(Open when) {
  if (when == Open::now) open();
}

void SdlSound::open() {
  if (tried_) return;
  // Set before the attempt, so a failed open is not tried again and later music requests are
  // ignored.
  tried_ = true;
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  // A driver named in the environment wins over the hint.
  if (!(asked && *asked)) {
    const std::string drivers = audio_drivers_to_try();
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("sound: no audio device (%s); the game runs silent", SDL_GetError());
    return;
  }
  // Not fatal: the device is still opened without the MP3 decoder.
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("sound: no MP3 decoder (%s)", Mix_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("sound: no audio device (%s); the game runs silent", Mix_GetError());
    // Undone here because the destructor does nothing while audio_ is false.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  audio_ = true;
  Mix_AllocateChannels(effect_channels);
  // Scales 0 to 1 onto the mixer's range of 0 to 128: 0.5 becomes 64.
  Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  // Starting clears no pause, so music paused before the device was open is paused again here.
  if (!music_file_.empty()) {
    start_music();
    if (music_paused_) Mix_PauseMusic();
  }
}

SdlSound::~SdlSound() {
  if (!audio_) return;
  // Channels and music are stopped before their data is freed, and the data is freed before the
  // mixer closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [file, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play_background_music(const std::string& file, bool loop) {
  if (tried_ && !audio_) return;
  music_file_ = file;
  music_loop_ = loop;
  music_paused_ = false;
  if (audio_) start_music();
}

void SdlSound::start_music() {
  // The old piece is stopped and freed first, so if the new one fails to load there is silence and
  // music_ is null.
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  const std::string path = asset_path(music_file_);
  std::string why;
  // The 1 makes SDL_mixer close the stream, as load_file expects of its loader.
  music_ = load_file(path, why, [](SDL_RWops* file) { return Mix_LoadMUS_RW(file, 1); }, sound_header_fits);
  if (!music_) {
    log("sound: music \"%s\" could not be loaded from %s (%s); no music", music_file_.c_str(), path.c_str(),
        why.c_str());
    return;
  }
  if (Mix_PlayMusic(music_, music_loop_ ? -1 : 1) != 0)
    log("sound: music \"%s\" could not be played (%s)", music_file_.c_str(), Mix_GetError());
  Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void SdlSound::set_background_music_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (audio_) Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void SdlSound::pause_background_music() {
  music_paused_ = true;
  if (audio_) Mix_PauseMusic();
}

void SdlSound::resume_background_music() {
  music_paused_ = false;
  if (audio_) Mix_ResumeMusic();
}

Mix_Chunk* SdlSound::chunk(const std::string& file) {
  auto it = chunks_.find(file);
  // A null entry is a file that failed before: it is returned as it is, so the failure is logged
  // once and the file is not read at each play.
  if (it != chunks_.end()) return it->second;
  const std::string path = asset_path(file);
  Mix_Chunk* c = nullptr;
  // Read whole, up to its bound, and decoded from the bytes that were checked.
  const FileRead read = read_regular_file(path, max_effect_file_bytes);
  std::string why = read.error;
  if (read.status == FileRead::ok && check_sound_header(read.data, &why)) {
    // The stream only points at read.data, which outlives it: the effect is fully decoded, and the
    // stream closed, before the call returns.
    SDL_RWops* stream = SDL_RWFromConstMem(read.data.data(), static_cast<int>(read.data.size()));
    c = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!c) why = SDL_GetError();
    if (c && c->alen > max_effect_decoded_bytes) {
      why = format("it decodes to %u bytes, more than the %u allowed", unsigned{c->alen}, unsigned{max_effect_decoded_bytes});
      Mix_FreeChunk(c);
      c = nullptr;
    }
  }
  if (!c) log("sound: effect \"%s\" could not be loaded from %s (%s); it stays silent", file.c_str(), path.c_str(), why.c_str());
  chunks_.emplace(file, c);
  return c;
}

void SdlSound::play_effect(const std::string& file) {
  if (!audio_) return;
  Mix_Chunk* c = chunk(file);
  if (!c) return;
  // Every channel busy: the effect is dropped, as a phone's sound pool does.
  Mix_PlayChannel(-1, c, 0);
}

void SdlSound::pause_all_effects() {
  // Channel -1 means every effect channel; the music has its own pause.
  if (audio_) Mix_Pause(-1);
}

void SdlSound::resume_all_effects() {
  if (audio_) Mix_Resume(-1);
}

}  // namespace eng::sdl
