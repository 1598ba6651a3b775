// The store pages file: the shipped one gives two https addresses of our own; any other address
// is refused with the file and the key, and the pages in use stay, since whatever it holds is
// handed to the desktop's URL opener.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "menus/StorePages.h"

namespace fs = std::filesystem;

namespace {

// Feeds small JSON files to the store page loader and checks both the error text and the two
// addresses left in use. The addresses are static and shared by the whole process, so each test
// starts by loading the shipped file, and a test that replaces them loads it again before it ends.
// Files under test are written to a directory of the test's own, which is removed afterwards.
class StorePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side from writing over each
    // other's file.
    dir = fs::temp_directory_path() / ("rl_store_pages_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(StorePages::Load(StorePages::DefaultFile(), &error)) << error;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& text) {
    const std::string file = (dir / "store_pages.json").string();
    // The unnamed stream is closed at the end of this statement, so the text is written out before
    // the path is returned. A second call in the same test replaces the first file.
    std::ofstream(file) << text;
    return file;
  }
  fs::path dir;
};

TEST_F(StorePagesTest, TheShippedFileNamesTwoPagesOfOurOwn) {
  // A search limited to position 0 tests for a prefix. The slash that ends it keeps a longer host
  // name from matching.
  EXPECT_EQ(StorePages::gamePage.rfind("https://ridgeline.example/", 0), 0u) << StorePages::gamePage;
  EXPECT_EQ(StorePages::developerPage.rfind("https://ridgeline.example/", 0), 0u) << StorePages::developerPage;
  EXPECT_NE(StorePages::gamePage, StorePages::developerPage);
}

TEST_F(StorePagesTest, OnlyHttpsAddressesAreTakenAndABadFileLeavesThePagesInUse) {
  // These are copies, so a change to the static addresses shows up against them.
  const std::string game = StorePages::gamePage, developer = StorePages::developerPage;
  // Each row has one fault, so the expected message is unambiguous. The script row needs the
  // delimiter j because its text holds a bracket followed by a quote, which would end a plain raw
  // string. The line break is written as a backslash and an n, which become a control character
  // only when the JSON is parsed.
  const struct {
    const char* name;
    const char* text;
    const char* fault;
  } cases[] = {
      {"plain http", R"({"gamePage": "http://ridgeline.example/a", "developerPage": "https://ridgeline.example/b"})",
       "gamePage: must be an https:// address, found \"http://ridgeline.example/a\""},
      {"a local file", R"({"gamePage": "https://ridgeline.example/a", "developerPage": "file:///etc/passwd"})",
       "developerPage: must be an https:// address, found \"file:///etc/passwd\""},
      {"a script", R"j({"gamePage": "javascript:alert(1)", "developerPage": "https://ridgeline.example/b"})j",
       "gamePage: must be an https:// address, found \"javascript:alert(1)\""},
      {"upper-case scheme", R"({"gamePage": "HTTPS://ridgeline.example/a", "developerPage": "https://ridgeline.example/b"})",
       "gamePage: must be an https:// address, found \"HTTPS://ridgeline.example/a\""},
      {"no host", R"({"gamePage": "https:///path", "developerPage": "https://ridgeline.example/b"})",
       "gamePage: names no host after https://"},
      {"nothing after the scheme", R"({"gamePage": "https://", "developerPage": "https://ridgeline.example/b"})",
       "gamePage: names no host after https://"},
      {"a second word", R"({"gamePage": "https://ridgeline.example/a --new-window", "developerPage": "https://ridgeline.example/b"})",
       "gamePage: must not hold blanks or control characters"},
      {"a line break", R"({"gamePage": "https://ridgeline.example/a\nrm", "developerPage": "https://ridgeline.example/b"})",
       "gamePage: must not hold blanks or control characters"},
      {"empty", R"({"gamePage": "", "developerPage": "https://ridgeline.example/b"})", "gamePage: must not be empty"},
      {"missing", R"({"gamePage": "https://ridgeline.example/a"})", "developerPage: missing key"},
      {"misspelt", R"({"gamePage": "https://ridgeline.example/a", "developerPage": "https://ridgeline.example/b", "devPage": "x"})",
       "devPage: unknown key"},
      {"a number", R"({"gamePage": 7, "developerPage": "https://ridgeline.example/b"})",
       "gamePage: expected a string, found number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write(c.text);
    std::string error;
    EXPECT_FALSE(StorePages::Load(file, &error));
    EXPECT_EQ(error, file + ": " + c.fault);
    // The local file row has a valid gamePage and a refused developerPage. That gamePage must not
    // be stored either, so a file is taken whole or not at all.
    EXPECT_EQ(StorePages::gamePage, game);
    EXPECT_EQ(StorePages::developerPage, developer);
  }
  // A clean file replaces both.
  std::string error;
  // The two hosts differ from each other and from the shipped one, and one address carries a
  // query, so neither is a reason for refusal.
  ASSERT_TRUE(StorePages::Load(Write(R"({"gamePage": "https://a.example/x?id=1", "developerPage": "https://b.example/"})"), &error))
      << error;
  EXPECT_EQ(StorePages::gamePage, "https://a.example/x?id=1");
  EXPECT_EQ(StorePages::developerPage, "https://b.example/");
  ASSERT_TRUE(StorePages::Load(StorePages::DefaultFile(), &error)) << error;  // later suites see the shipped pages
}

}  // namespace
