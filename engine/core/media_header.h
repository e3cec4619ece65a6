#pragma once
// The first bytes of picture and sound files, judged before any decoder sees
// them: a picture larger than the game can hold, or a sound whose format
// would stop the mixer, is refused from its header with the reason.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace eng {

/// The widest and tallest picture, in texels, that either backend loads (the
/// game's own are at most 1024 x 768). A larger one is refused from its
/// header: decoded, 16384 x 16384 texels take a gigabyte or two.
constexpr unsigned max_picture_side = 4096;

/// Reads the size of the PNG at `path` from its header; false, with the
/// reason in `error`, when the file is not a readable PNG or either side is
/// over `max_picture_side`.
bool read_png_size(const std::string& path, Size& out, std::string* error = nullptr);
/// The same for the open file `fd`, read from its start without moving its offset.
bool read_png_size(int fd, Size& out, std::string* error = nullptr);

/// The lowest sample rate a sound may have. The mixer decodes an effect whole
/// at its own rate: one of 1 Hz would be stretched 44,100 times over.
constexpr unsigned lowest_sample_rate = 8000;

/// Reads up to `n` bytes at `offset` of a file into `out`; the count read
/// (fewer at its end).
using ReadAt = std::function<std::size_t(long long offset, char* out, std::size_t n)>;

/// Checks a sound file of `size` bytes before the mixer sees it. A RIFF/WAVE
/// or AIFF file is walked chunk by chunk as the mixer walks it, and each of
/// its format chunks must name at least one channel, a rate of at least
/// `lowest_sample_rate` and a sample size; a file cut short inside its
/// header, or one of more chunks than any sound has, is refused too. Other
/// files (MP3, OGG, ...) pass: their decoders check their own headers.
/// False, with the reason in `error`, for a refused file.
bool check_sound_header(const ReadAt& read, long long size, std::string* error);
/// The same for the open file `fd` (read without moving its offset).
bool check_sound_header(int fd, long long size, std::string* error);
/// The same for a file read whole.
bool check_sound_header(std::string_view bytes, std::string* error);

}  // namespace eng
