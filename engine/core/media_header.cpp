#include "engine/core/media_header.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr std::size_t png_header_bytes = 24;

bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

uint32_t be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t le32(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
}
uint16_t be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>((p[1] << 8) | p[0]); }

/// The size a PNG's first bytes give, `max_picture_side` at most on each side.
bool png_size(std::string_view header, Size& out, std::string* error) {
  const auto* h = reinterpret_cast<const unsigned char*>(header.data());
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (header.size() < png_header_bytes || std::memcmp(h, signature, 8) != 0) return fail(error, "not a PNG file");
  if (std::memcmp(h + 12, "IHDR", 4) != 0) return fail(error, "damaged PNG header");
  const uint32_t w = be32(h + 16), hgt = be32(h + 20);
  if (w == 0 || hgt == 0) return fail(error, "implausible PNG size");
  if (w > max_picture_side || hgt > max_picture_side)
    return fail(error, format("%ux%u texels, more than the %ux%u allowed", unsigned{w}, unsigned{hgt}, max_picture_side,
                              max_picture_side));
  out = {static_cast<float>(w), static_cast<float>(hgt)};
  return true;
}

/// Reads up to `n` bytes at `offset` of `fd`; the count read, 0 on an error.
std::size_t read_at(int fd, long long offset, char* out, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, out + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

// --- sounds --------------------------------------------------------------------------

constexpr unsigned highest_sample_rate = 384000;
// More than any sound carries (a format, its data and a few notes).
constexpr int most_chunks = 1024;

/// The format a sound's format chunk gives.
struct SoundFormat {
  long long channels = 0;
  double rate = 0;
  long long bits = 0;
};

/// One kind of chunked sound file: where its chunks start, how their lengths
/// are written, and which chunk holds the format and how it reads.
struct ChunkedSound {
  const char* what;
  bool big_endian;
  const char* format_id;
  std::size_t format_bytes;  // the format chunk's fields, at least this long
  SoundFormat (*read_format)(const unsigned char*);
};

SoundFormat wave_format(const unsigned char* p) {
  // tag, channels, rate, bytes a second, block alignment, bits a sample
  return {le16(p + 2), static_cast<double>(le32(p + 4)), le16(p + 14)};
}

/// An 80-bit IEEE 754 extended number (AIFF's sample rate).
double extended(const unsigned char* p) {
  const int exponent = ((p[0] & 0x7f) << 8) | p[1];
  uint64_t mantissa = 0;
  for (int i = 2; i < 10; ++i) mantissa = mantissa << 8 | p[i];
  if ((p[0] & 0x80) != 0 || exponent == 0 || exponent == 0x7fff) return 0;  // negative, tiny or not a number
  const int shift = exponent - 16383 - 63;
  if (shift > 0) return highest_sample_rate * 2.0;  // far past any rate
  return shift < -127 ? 0 : static_cast<double>(mantissa) * std::ldexp(1.0, shift);
}

SoundFormat aiff_format(const unsigned char* p) {
  // channels, frames, bits a sample (both signed), rate
  return {static_cast<int16_t>(be16(p)), extended(p + 8), static_cast<int16_t>(be16(p + 6))};
}

constexpr ChunkedSound wave{"WAVE", false, "fmt ", 16, wave_format};
constexpr ChunkedSound aiff{"AIFF", true, "COMM", 18, aiff_format};

/// Walks the chunks of a sound from offset 12, `padded` to even lengths (as
/// the file formats say) or back to back (as the mixer reads them); both
/// walks end at a chunk of length 0, as the mixer's does. Every format
/// chunk on the way is checked; `found` is set when there is one.
bool walk_chunks(const ReadAt& read, long long size, const ChunkedSound& kind, bool padded, bool& found,
                 std::string* error) {
  long long at = 12;
  for (int chunks = 0; at + 8 <= size; ++chunks) {
    if (chunks == most_chunks) return fail(error, format("more than %d chunks", most_chunks));
    unsigned char head[8];
    if (read(at, reinterpret_cast<char*>(head), 8) != 8) return fail(error, "cannot be read");
    const uint32_t length = kind.big_endian ? be32(head + 4) : le32(head + 4);
    if (length == 0) break;
    if (std::memcmp(head, kind.format_id, 4) == 0) {
      found = true;
      if (length < kind.format_bytes)
        return fail(error, format("its format chunk has %u bytes, fewer than the %zu it needs", unsigned{length},
                                  kind.format_bytes));
      unsigned char body[32];
      if (read(at + 8, reinterpret_cast<char*>(body), kind.format_bytes) != kind.format_bytes)
        return fail(error, "the file ends inside its format chunk");
      const SoundFormat f = kind.read_format(body);
      if (f.channels <= 0) return fail(error, format("%lld channels", f.channels));
      if (f.bits <= 0) return fail(error, format("%lld bits a sample", f.bits));
      if (!(f.rate >= lowest_sample_rate && f.rate <= highest_sample_rate))
        return fail(error, format("a sample rate of %.0f Hz, outside %u to %u", f.rate, lowest_sample_rate,
                                  highest_sample_rate));
    }
    at += 8 + static_cast<long long>(length) + (padded ? length % 2 : 0);
  }
  return true;
}

}  // namespace

bool read_png_size(const std::string& path, Size& out, std::string* error) {
  const FileRead f = read_file_start(path, png_header_bytes);
  if (f.status != FileRead::ok) return fail(error, f.error);
  return png_size(f.data, out, error);
}

bool read_png_size(int fd, Size& out, std::string* error) {
  char header[png_header_bytes];
  const std::size_t n = read_at(fd, 0, header, sizeof header);
  return png_size(std::string_view(header, n), out, error);
}

bool check_sound_header(const ReadAt& read, long long size, std::string* error) {
  unsigned char head[12] = {};
  const std::size_t n = read(0, reinterpret_cast<char*>(head), sizeof head);
  const bool riff = n >= 4 && std::memcmp(head, "RIFF", 4) == 0;
  const bool form = n >= 4 && std::memcmp(head, "FORM", 4) == 0;
  if (!riff && !form) return true;
  if (n < sizeof head) return fail(error, format("the file ends inside its %s header", riff ? "RIFF" : "FORM"));
  const ChunkedSound* kind = nullptr;
  if (riff && std::memcmp(head + 8, "WAVE", 4) == 0) kind = &wave;
  if (form && (std::memcmp(head + 8, "AIFF", 4) == 0 || std::memcmp(head + 8, "AIFC", 4) == 0)) kind = &aiff;
  if (!kind) return true;
  bool found = false;
  for (bool padded : {false, true})
    if (!walk_chunks(read, size, *kind, padded, found, error)) return false;
  return found || fail(error, format("a %s file without a format chunk", kind->what));
}

bool check_sound_header(int fd, long long size, std::string* error) {
  return check_sound_header([fd](long long offset, char* out, std::size_t n) { return read_at(fd, offset, out, n); },
                            size, error);
}

bool check_sound_header(std::string_view bytes, std::string* error) {
  const ReadAt read = [bytes](long long offset, char* out, std::size_t n) -> std::size_t {
    if (offset < 0 || static_cast<unsigned long long>(offset) >= bytes.size()) return 0;
    const std::size_t got = std::min(n, bytes.size() - static_cast<std::size_t>(offset));
    std::memcpy(out, bytes.data() + offset, got);
    return got;
  };
  return check_sound_header(read, static_cast<long long>(bytes.size()), error);
}

}  // namespace eng
