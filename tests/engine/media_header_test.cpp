// A sound's header is judged before the mixer sees it: a RIFF/WAVE or AIFF
// file whose format would stop the mixer (no channels: a division by zero in
// its music loader) or swell it (a rate that stretches an effect decoded
// whole), or that ends inside its header, is refused with the reason; any
// other file is left to its decoder. Read whole or through a descriptor, the
// verdict is the same.
#include "engine/core/media_header.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "scratch_dir.h"

namespace {

std::string le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xff);
  return s;
}
std::string be(uint32_t v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>(v >> (8 * i) & 0xff);
  return s;
}

std::string chunk(const std::string& id, const std::string& body) { return id + le(uint32_t(body.size()), 4) + body; }

/// A PCM format chunk.
std::string fmt(uint32_t channels, uint32_t rate = 22050, uint32_t bits = 16) {
  const uint32_t block = channels * bits / 8;
  return chunk("fmt ", le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2));
}
std::string data() { return chunk("data", std::string(100, '\0')); }
std::string wave(const std::string& chunks) { return "RIFF" + le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks; }

/// An AIFF file of one COMM and one SSND chunk; `rate` a whole number of Hz
/// (0 written as the extended number 0).
std::string aiff(int16_t channels, uint32_t rate, int16_t bits = 16) {
  std::string extended(10, '\0');
  if (rate > 0) {
    int exponent = 31;
    while ((rate >> exponent) == 0) --exponent;
    const uint64_t mantissa = uint64_t{rate} << (63 - exponent);
    extended = be(uint32_t(16383 + exponent), 2) + be(uint32_t(mantissa >> 32), 4) + be(uint32_t(mantissa), 4);
  }
  const std::string comm = be(uint16_t(channels), 2) + be(50, 4) + be(uint16_t(bits), 2) + extended;
  const std::string ssnd = be(0, 4) + be(0, 4) + std::string(100, '\0');
  const std::string chunks = "COMM" + be(uint32_t(comm.size()), 4) + comm + "SSND" + be(uint32_t(ssnd.size()), 4) + ssnd;
  return "FORM" + be(uint32_t(4 + chunks.size()), 4) + "AIFF" + chunks;
}

std::string many_chunks(int n) {
  std::string s = fmt(1);
  for (int i = 0; i < n; ++i) s += chunk("JUNK", "ab");
  return wave(s + data());
}

struct SoundHeader {
  const char* name;
  std::string bytes;
  const char* error;  // null: passed
};

void PrintTo(const SoundHeader& c, std::ostream* os) { *os << c.name; }

const SoundHeader kSoundHeaders[] = {
    {"PcmWave", wave(fmt(2) + data()), nullptr},
    {"TelephoneRateWave", wave(fmt(1, 8000, 8) + data()), nullptr},
    {"NoChannels", wave(fmt(0) + data()), "0 channels"},
    {"NoRate", wave(fmt(1, 0) + data()), "a sample rate of 0 Hz, outside 8000 to 384000"},
    // Decoded whole, 20 kB at 1 Hz were 600 MB at the mixer's 44.1 kHz.
    {"OneHertz", wave(fmt(1, 1, 8) + data()), "a sample rate of 1 Hz, outside 8000 to 384000"},
    {"NoBits", wave(fmt(1, 22050, 0) + data()), "0 bits a sample"},
    {"EndsInsideTheRiffHeader", std::string("RIFF\x10\0\0\0WA", 10), "the file ends inside its RIFF header"},
    {"EndsInsideTheFormatChunk", wave(fmt(1)).substr(0, 12 + 8 + 10), "the file ends inside its format chunk"},
    {"FormatChunkTooShort", wave(chunk("fmt ", std::string(8, '\1')) + data()),
     "its format chunk has 8 bytes, fewer than the 16 it needs"},
    {"NoFormatChunk", wave(data()), "a WAVE file without a format chunk"},
    // The mixer reads every chunk, and the last format it meets is the one it uses.
    {"NoChannelsAfterTheData", wave(fmt(1) + data() + fmt(0)), "0 channels"},
    // It reads them back to back, with no pad byte after one of odd length ...
    {"NoChannelsBehindAnOddChunk", wave(chunk("LIST", "abc") + fmt(0) + data()), "0 channels"},
    // ... where the file format has one.
    {"NoChannelsBehindAPaddedOddChunk", wave(chunk("LIST", "abc") + '\0' + fmt(0) + data()), "0 channels"},
    // A chunk of length 0 ends its reading: what lies behind it is never used.
    {"BehindAnEmptyChunk", wave(fmt(1) + data() + chunk("JUNK", "") + fmt(0)), nullptr},
    {"ManyChunks", many_chunks(1000), nullptr},
    {"TooManyChunks", many_chunks(1030), "more than 1024 chunks"},
    {"Aiff", aiff(1, 22050), nullptr},
    {"AiffWithNoChannels", aiff(0, 22050), "0 channels"},
    {"AiffWithNoRate", aiff(1, 0), "a sample rate of 0 Hz, outside 8000 to 384000"},
    {"AiffWithNegativeBits", aiff(1, 22050, -16), "-16 bits a sample"},
    // Left to their own decoders.
    {"Mp3", std::string("\xff\xfb\x10\xc0", 4) + std::string(100, '\0'), nullptr},
    {"RiffButNoWave", "RIFF" + le(4, 4) + "AVI " + fmt(0), nullptr},
    {"Empty", "", nullptr},
};

class SoundHeaderTest : public ::testing::TestWithParam<SoundHeader> {
 protected:
  test_support::ScratchDir scratch_{"sound-header"};
};

TEST_P(SoundHeaderTest, IsPassedOrRefusedWithTheReasonReadWholeOrThroughADescriptor) {
  const SoundHeader& c = GetParam();
  std::string error;
  const bool passed = eng::check_sound_header(c.bytes, &error);
  EXPECT_EQ(passed, c.error == nullptr) << error;
  if (c.error) {
    EXPECT_EQ(error, c.error);
  }

  const std::string path = scratch_ / "sound";
  std::ofstream(path, std::ios::binary) << c.bytes;
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  std::string fd_error;
  EXPECT_EQ(eng::check_sound_header(fd, static_cast<long long>(c.bytes.size()), &fd_error), passed);
  EXPECT_EQ(fd_error, error);
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0) << "the decoder reads the file from where the check found it";
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Files, SoundHeaderTest, ::testing::ValuesIn(kSoundHeaders),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
