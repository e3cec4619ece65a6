#pragma once
// Synthesised sounds, encoded to MP3 with LAME.
#include <string>
#include <vector>

#include "assets/manifest.h"

namespace assetgen {

constexpr int kSampleRate = 22050;

/// The samples (mono, -1..1) of a sound entry ("tone kind=..." or "music").
std::vector<float> synthesise(const assets::Entry& e);

/// Encodes mono samples as a constant-bit-rate MP3 without tags.
std::vector<unsigned char> encode_mp3(const std::vector<float>& samples, int kbps);

}  // namespace assetgen
