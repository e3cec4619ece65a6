// The headless backend's pictures: their size read from the PNG header of a
// regular file, at most 4096 texels a side; anything else there is refused
// with the reason, at once.
#include "engine/core/backend.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/media_header.h"
#include "engine/core/texture.h"
#include "engine_fixture.h"
#include "in_child.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

/// A PNG's signature and header, `w` x `h`.
std::string png_header(uint32_t w, uint32_t h) {
  // The list fills the first 16 bytes; the width goes to offset 16 and the height to offset 20.
  unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (int i = 0; i < 4; ++i) {
    // Highest byte first, as PNG stores numbers: a width of 4097 becomes 0, 0, 16, 1.
    header[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    header[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  // The length is passed because the header contains zero bytes, and a plain C string would end at
  // the first one.
  return std::string(reinterpret_cast<const char*>(header), sizeof header);
}

// One kind of file at the picture's path. `make` returns false when it could not be set up, which
// fails the test before anything is read.
struct PictureFile {
  const char* name;
  std::function<bool(const std::string& path)> make;
  const char* error;      // null: a picture of `size`
  eng::Size size{12, 8};
};

void PrintTo(const PictureFile& c, std::ostream* os) { *os << c.name; }

bool write(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a reader opens it.
  std::ofstream(path, std::ios::binary) << bytes;
  return true;
}

// The accepted files carry the word "pixels" in place of image data, so a correct size shows that
// the header alone was used. The truncated one stops at 20 bytes, before the height. The FIFO has
// no writer, so an ordinary blocking open would hang, and the linked device would supply bytes
// without end.
const PictureFile kPictureFiles[] = {
    {"Png", [](const std::string& path) { return write(path, png_header(12, 8) + "pixels"); }, nullptr},
    {"Truncated", [](const std::string& path) { return write(path, png_header(12, 8).substr(0, 20)); },
     "not a PNG file"},
    {"AtTheLimit", [](const std::string& path) { return write(path, png_header(4096, 4096) + "pixels"); }, nullptr,
     {4096, 4096}},
    // Refused from the header, before a byte is decoded.
    {"WiderThanTheLimit", [](const std::string& path) { return write(path, png_header(4097, 8) + "pixels"); },
     "4097x8 texels, more than the 4096x4096 allowed"},
    {"TallerThanTheLimit", [](const std::string& path) { return write(path, png_header(8, 16384) + "pixels"); },
     "8x16384 texels, more than the 4096x4096 allowed"},
    {"Fifo", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }, "not a regular file"},
    {"Folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }, "it is a folder"},
    {"LinkToADevice", [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
     "not a regular file"},
};

class PictureFileTest : public EngineTest, public ::testing::WithParamInterface<PictureFile> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The asset root is shared by the whole process, so the old one is kept and put back in
    // TearDown for the tests that follow.
    old_root_ = eng::asset_root();
    eng::set_asset_root(dir_);
  }
  void TearDown() override {
    eng::set_asset_root(old_root_);
    EngineTest::TearDown();
  }
  // Must be declared before `dir_`, which is initialised from it.
  test_support::ScratchDir scratch_{"backend"};
  const std::string dir_ = scratch_.path().string();
  std::string old_root_;
};

TEST_P(PictureFileTest, IsSizedFromItsHeaderOrRefusedWithTheReasonWithoutBlocking) {
  const PictureFile& c = GetParam();
  const std::string path = dir_ + "/picture.png";
  ASSERT_TRUE(c.make(path));
  // Runs in a child with a time bound, so a reader that blocks ends as a failed status and does
  // not hang the whole run. The lambda's return value tells which check failed.
  const int status = test_child::run(
      [&] {
        eng::Size size;
        std::string error;
        const bool read = eng::read_png_size(path, size, &error);
        // Pictures that should be accepted end here; the texture cache is tried only with refused
        // ones.
        if (!c.error) return read && size == c.size ? 0 : 1;
        // The reason must match in full here, whereas the log line below only has to contain it.
        if (read || error != c.error) return 2;
        // As the game loads it (a sprite's picture, a particle effect's texture):
        // logged by name, and the game goes on without it.
        std::string logged;
        // Installed just before the load, so that only lines written from here on are searched.
        eng::set_log_sink([&](std::string_view line) { logged += std::string(line) + "\n"; });
        const auto texture = eng::TextureCache::shared().get("picture.png");
        // The sink refers to the local string above, so it is taken out before that string goes
        // away.
        eng::set_log_sink({});
        if (texture->loaded()) return 3;
        // The log must give the full path, although the cache was asked for the bare name.
        return logged.find(path) != std::string::npos && logged.find(c.error) != std::string::npos ? 0 : 4;
      },
      30);
  EXPECT_EQ(status, 0) << "1: wrong size, 2: not refused with \"" << (c.error ? c.error : "")
                       << "\", 3: loaded, 4: no log line naming the file and the reason, " << test_child::timed_out
                       << ": blocked";
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFileTest, ::testing::ValuesIn(kPictureFiles),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
