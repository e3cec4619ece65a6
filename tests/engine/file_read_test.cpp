// Every file the game opens goes through open_regular_file: what is no regular
// file there (a FIFO, a folder, a device) is refused the same way by each
// reader, at once, without a byte read.
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "in_child.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and a path in it. Nothing exists at that path until the test
// creates it.
class FileReadTest : public ::testing::Test {
 protected:
  test_support::ScratchDir scratch_{"file-read"};
  const std::string dir_ = scratch_.path().string();
  const std::string path_ = scratch_ / "file";
};

// The stream is a temporary that closes within the statement, so the text is complete on disk when
// the function returns.
void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Kind {
  const char* name;
  // Also gets the folder, so that a link's target can be put next to the link.
  std::function<bool(const std::string& path, const std::string& dir)> make;
  eng::RegularFile::Status status;
  const char* error;  // the reason given, when not ok
};

void PrintTo(const Kind& c, std::ostream* os) { *os << c.name; }

// The relative link target "real" is resolved from the link's own folder, so it finds the file
// written there. For the missing file nothing is made, and the expected text comes from strerror
// so that it matches the platform's wording.
const Kind kKinds[] = {
    {"RegularFile", [](const std::string& path, const std::string&) { return write_text(path, "contents"), true; },
     eng::RegularFile::ok, ""},
    {"LinkToARegularFile",
     [](const std::string& path, const std::string& dir) {
       write_text(dir + "/real", "contents");
       return ::symlink("real", path.c_str()) == 0;
     },
     eng::RegularFile::ok, ""},
    {"Missing", [](const std::string&, const std::string&) { return true; }, eng::RegularFile::missing,
     std::strerror(ENOENT)},
    {"Fifo", [](const std::string& path, const std::string&) { return ::mkfifo(path.c_str(), 0600) == 0; },
     eng::RegularFile::failed, "not a regular file"},
    {"Folder", [](const std::string& path, const std::string&) { return ::mkdir(path.c_str(), 0700) == 0; },
     eng::RegularFile::failed, "it is a folder"},
    {"LinkToADevice", [](const std::string& path, const std::string&) { return ::symlink("/dev/zero", path.c_str()) == 0; },
     eng::RegularFile::failed, "not a regular file"},
};

class FileKindTest : public FileReadTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(FileKindTest, EveryReaderTakesOnlyARegularFileAndNoneBlocks) {
  const Kind& kind = GetParam();
  ASSERT_TRUE(kind.make(path_, dir_));
  // In a child: a reader that blocks fails the test after a bound.
  const int status = test_child::run(
      [&] {
        // Collects the failures of the three readers without stopping at the first, so one run
        // shows whether they disagree with each other.
        std::string wrong;
        const auto expect = [&](const char* reader, int got, const std::string& error, const std::string& data,
                                const char* want_data) {
          // An accepted file is judged by its data and a refused one by its reason; the other
          // value is not looked at.
          const bool ok = got == kind.status && (kind.status == eng::RegularFile::ok ? data == want_data
                                                                                        : error == kind.error);
          if (!ok) wrong += std::string(reader) + ": status " + std::to_string(got) + ", error \"" + error + "\"\n";
        };
        const eng::RegularFile file = eng::open_regular_file(path_, O_RDONLY);
        // Opening yields no data, so the expected text is passed in for an accepted file and only
        // the status decides.
        expect("open_regular_file", file.status(), file.error(), file.status() == eng::RegularFile::ok ? "contents" : "",
               "contents");
        const eng::FileRead whole = eng::read_regular_file(path_, 1024);
        expect("read_regular_file", whole.status, whole.error, whole.data, "contents");
        // Four bytes of "contents" are "cont": the limit cuts the data here, while
        // read_regular_file refuses a file that is over its limit.
        const eng::FileRead start = eng::read_file_start(path_, 4);
        expect("read_file_start", start.status, start.error, start.data, "cont");
        // Printed from the child, because its string is not visible to the parent, which sees just
        // the status.
        std::fputs(wrong.c_str(), stderr);
        return wrong.empty() ? 0 : 1;
      },
      30);
  EXPECT_EQ(status, 0) << (status == test_child::timed_out ? "a reader blocked" : "see the lines above");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FileReadTest, AFileOverTheLimitIsRefusedAndOneUnderItReadWhole) {
  write_text(path_, std::string(100, 'x'));
  // The limit is inclusive: 100 bytes are refused at 99 and read at 100. A refusal hands back no
  // partial data.
  const eng::FileRead over = eng::read_regular_file(path_, 99);
  EXPECT_EQ(over.status, eng::FileRead::failed);
  EXPECT_NE(over.error.find("100 bytes, more than the 99 allowed"), std::string::npos) << over.error;
  EXPECT_TRUE(over.data.empty());
  const eng::FileRead exact = eng::read_regular_file(path_, 100);
  EXPECT_EQ(exact.status, eng::FileRead::ok);
  EXPECT_EQ(exact.data.size(), 100u);
}

TEST_F(FileReadTest, TheStartOfAShortFileIsAllOfIt) {
  write_text(path_, "ab");
  // Asking for 24 bytes of a 2 byte file is no error, so a caller that needs the full count must
  // check the size of the data itself.
  const eng::FileRead start = eng::read_file_start(path_, 24);
  EXPECT_EQ(start.status, eng::FileRead::ok);
  EXPECT_EQ(start.data, "ab");
}

TEST_F(FileReadTest, CreatingMakesARegularFileAndAFifoIsRefusedForWritingToo) {
  {
    // O_EXCL makes the open fail if something is already there, so success means the file was
    // created by this call.
    eng::RegularFile created = eng::open_regular_file(path_, O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_EQ(created.status(), eng::RegularFile::ok) << created.error();
    ASSERT_EQ(::write(created.fd(), "x", 1), 1);
  }
  EXPECT_TRUE(fs::is_regular_file(path_));
  EXPECT_EQ(fs::file_size(path_), 1u);

  // The FIFO exists before the open, so O_CREAT has nothing to create and the check of the file's
  // kind decides.
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int status = test_child::run(
      [&] {
        // No reader: a blocking open would wait for one.
        const eng::RegularFile w = eng::open_regular_file(fifo, O_WRONLY | O_CREAT);
        // A refused file must not hold a descriptor either, hence the second condition.
        return w.status() == eng::RegularFile::failed && w.fd() < 0 ? 0 : 1;
      },
      30);
  EXPECT_EQ(status, 0);
}

TEST_F(FileReadTest, ADescriptorHandedOverStaysOpen) {
  write_text(path_, "contents");
  // Declared outside the block so that the descriptor can be used after the file object is
  // destroyed.
  int fd = -1;
  {
    eng::RegularFile file = eng::open_regular_file(path_, O_RDONLY);
    ASSERT_EQ(file.status(), eng::RegularFile::ok);
    EXPECT_EQ(file.size(), 8);
    // Ownership passes to the caller: the object reports -1 from here on, its destructor must
    // leave the descriptor open, and the test has to close it.
    fd = file.release();
    EXPECT_EQ(file.fd(), -1);
  }
  char c = 0;
  // Reading succeeds only if the descriptor outlived the object. Getting the first letter also
  // shows that opening and asking for the size did not move the read position.
  EXPECT_EQ(::read(fd, &c, 1), 1);
  EXPECT_EQ(c, 'c');
  ::close(fd);
}

}  // namespace
