// Reading a file whole: only a regular file within the limit is read; a pipe, a device or a folder
// is refused at once, without waiting for a writer or reading an endless device.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/FileRead.h"

namespace fs = std::filesystem;
using rl::FileReadFault;

namespace {

class FileReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("rl_file_read_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FileReadTest, OnlyARegularFileWithinTheLimitIsRead) {
  constexpr std::size_t kLimit = 64;
  std::ofstream(dir / "full.txt") << std::string(kLimit, 'a');
  std::ofstream(dir / "over.txt") << std::string(kLimit + 1, 'a');
  std::ofstream(dir / "empty.txt");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // no writer: opening it to read would wait
  fs::create_symlink("/dev/zero", dir / "zero.txt");
  const struct {
    fs::path path;
    FileReadFault fault;
    std::size_t length;  // of the text read
  } cases[] = {
      {dir / "full.txt", FileReadFault::None, kLimit},
      {dir / "empty.txt", FileReadFault::None, 0},
      {dir / "over.txt", FileReadFault::TooLarge, 0},
      {dir / "pipe", FileReadFault::NotRegular, 0},
      {"/dev/zero", FileReadFault::NotRegular, 0},
      {dir / "zero.txt", FileReadFault::NotRegular, 0},
      {dir, FileReadFault::Folder, 0},
      {dir / "absent.txt", FileReadFault::Missing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string text = "kept";
    EXPECT_EQ(rl::ReadRegularFile(c.path.string(), kLimit, text), c.fault);
    EXPECT_EQ(text, c.fault == FileReadFault::None ? std::string(c.length, 'a') : "kept") << "a refusal keeps the text";
  }
}

TEST(FileReadProblem, SaysWhatTheFileIsAndTheLimit) {
  EXPECT_EQ(rl::FileReadProblem(FileReadFault::NotRegular, 0, 0), "is a pipe or a device, not a regular file");
  EXPECT_EQ(rl::FileReadProblem(FileReadFault::TooLarge, 4 * 1024 * 1024, 0), "is larger than 4 MB, the most such a file may be");
  EXPECT_EQ(rl::FileReadProblem(FileReadFault::TooLarge, 1536, 0), "is larger than 1536 bytes, the most such a file may be");
  EXPECT_EQ(rl::FileReadProblem(FileReadFault::Missing, 10, ENOENT), "no such file");
}

}  // namespace
