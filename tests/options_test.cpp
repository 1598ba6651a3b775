// The game's command line, run as a user runs it: options that cannot work end the run at once
// with status 2 and a message naming what is wrong, before anything is stored.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string errors;  // what the game wrote to standard error
};

// Runs the game in `folder` with `arguments` (already quoted for the shell).
Outcome RunGame(const std::filesystem::path& folder, const std::string& arguments) {
  const std::filesystem::path errors = folder / "stderr.txt";
  // A run that waits for ever (on a pipe given as its file) is ended and fails, rather than
  // hanging the suite.
  const std::string command = "cd '" + folder.string() + "' && timeout -k 5 300 '" RIDGELINE_BINARY "' " + arguments + " >/dev/null 2>'" +
                              errors.string() + "'";
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ostringstream text;
  text << std::ifstream(errors).rdbuf();
  outcome.errors = text.str();
  return outcome;
}

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) / ("options_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scripts");
    std::ofstream(folder / "quit.cfg") << "quit\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(OptionsTest, AnExecFileThatCannotBeRunEndsTheRunNamingIt) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--headless --data-dir store --exec scripts", "ridgeline: scripts: is a folder, not a file of commands"},
      {"--headless --memory-store --exec missing.cfg", "ridgeline: missing.cfg: no such file"},
      {"--headless --memory-store --exec ''", "ridgeline: --exec needs a FILE"},
      // A pipe waits for a writer and a device never ends: either would hold the run for ever.
      {"--headless --data-dir store --exec pipe.cfg", "ridgeline: pipe.cfg: is a pipe or a device, not a regular file"},
      {"--headless --data-dir store --exec /dev/zero", "ridgeline: /dev/zero: is a pipe or a device, not a regular file"},
      {"--headless --data-dir store --exec huge.cfg", "ridgeline: huge.cfg: is larger than 4 MB, the most such a file may be"},
  };
  ASSERT_EQ(::mkfifo((folder / "pipe.cfg").c_str(), 0600), 0);
  std::ofstream(folder / "huge.cfg") << std::string(4 * 1024 * 1024, '#') << "\nquit\n";
  for (const auto& c : cases) {
    const Outcome outcome = RunGame(folder, c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << c.arguments << "\n" << outcome.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "store")) << "the store is not opened for a run that cannot start";
  EXPECT_EQ(RunGame(folder, "--headless --memory-store --exec quit.cfg").status, 0) << "a file that can be run runs";
}

TEST_F(OptionsTest, AnEmptyDataFolderIsRefusedAndNothingIsStoredInTheWorkingFolder) {
  const Outcome outcome = RunGame(folder, "--headless --data-dir '' --exec quit.cfg");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.errors.find("ridgeline: --data-dir needs a DIR"), std::string::npos) << outcome.errors;
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.db"));
}

// While another program holds the store's write lock for the whole run, a headless run keeps
// playing, tells the player, and ends with status 3: its writes were lost.
TEST_F(OptionsTest, AHeadlessRunWhoseWritesAreLostToAHeldLockEndsWithStatusThree) {
  std::ofstream(folder / "write.cfg") << "store Earnings 9\nframes 2\n";
  ASSERT_EQ(RunGame(folder, "--headless --data-dir store --exec quit.cfg").status, 0) << "makes the store";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "store" / "settings.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  const Outcome held = RunGame(folder, "--headless --data-dir store --exec write.cfg");
  EXPECT_EQ(held.status, 3) << held.errors;
  EXPECT_NE(held.errors.find("another program"), std::string::npos) << "told without --verbose:\n" << held.errors;

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(RunGame(folder, "--headless --data-dir store --exec write.cfg").status, 0) << "saved once the lock is free";
}

}  // namespace
