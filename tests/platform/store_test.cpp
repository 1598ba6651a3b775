// The settings store: what is written comes back after a reopen, a frame's writes land together,
// and a file the store cannot use is kept beside a fresh start instead of being lost.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A second connection to the store's file, the way another process would see it.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
  }
  // The stored value of key, or nothing when the row is absent.
  std::optional<long long> Value(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<long long> value;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
  }
  long long RowCount() {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT count(*) FROM settings", -1, &statement, nullptr);
    long long count = -1;
    if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
  }

 private:
  sqlite3* db_ = nullptr;
};

int LogLinesMentioning(const std::string& text) {
  int count = 0;
  for (std::size_t i = 0; i < rl::log::Count(); ++i)
    if (const std::string* line = rl::log::LineAt(i); line && line->find(text) != std::string::npos) ++count;
  return count;
}

// Each test gets its own folder under the system temp folder, removed afterwards.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("ridgeline-store-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
            std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    file_ = dir_ / "settings.db";
    rl::log::Clear();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("settings.db.bad-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos) {
        found.push_back(entry.path());
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path dir_;
  fs::path file_;
};

// --- Reading, writing and reopening ---

TEST_F(StoreTest, ReopenReturnsEveryCommittedValue) {
  const std::vector<std::pair<std::string, int>> written = {{"Cash", 1250},      {"FX", 1},
                                                            {"Lowest", INT_MIN}, {"Highest", INT_MAX},
                                                            {"Negative", -7},    {"Hirsch-Stufe-ä", 3}};
  {
    auto store = rl::SettingsStore::OpenFile(file_);
    EXPECT_EQ(store->recoveryNotice(), "");
    for (const auto& [key, value] : written) store->SetInt(key, value);
    ASSERT_TRUE(store->Commit());
  }
  auto reopened = rl::SettingsStore::OpenFile(file_);
  EXPECT_EQ(reopened->recoveryNotice(), "");
  auto expected = written;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(reopened->All(), expected);
  EXPECT_EQ(reopened->GetInt("NeverWritten"), 0);
}

TEST_F(StoreTest, ClosingCommitsWhatIsStillQueued) {
  rl::SettingsStore::OpenFile(file_)->SetInt("Cash", 90);
  EXPECT_EQ(rl::SettingsStore::OpenFile(file_)->GetInt("Cash"), 90);
}

TEST_F(StoreTest, KeysDifferingOnlyInCaseAreSeparate) {
  {
    auto store = rl::SettingsStore::OpenFile(file_);
    store->SetInt("RabbitLevel5", 3);
    EXPECT_EQ(store->GetInt("Rabbitlevel5"), 0);
    store->SetInt("Rabbitlevel5", 7);
    ASSERT_TRUE(store->Commit());
  }
  auto reopened = rl::SettingsStore::OpenFile(file_);
  EXPECT_EQ(reopened->GetInt("RabbitLevel5"), 3);
  EXPECT_EQ(reopened->GetInt("Rabbitlevel5"), 7);
  EXPECT_EQ(reopened->GetInt("rabbitlevel5"), 0);
}

TEST_F(StoreTest, UnchangedWriteQueuesNothing) {
  auto store = rl::SettingsStore::OpenFile(file_);
  store->SetInt("FX", 5);
  ASSERT_TRUE(store->Commit());

  store->SetInt("FX", 5);
  store->SetInt("NeverWritten", 0);  // it already reads 0
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(store->All(), (std::vector<std::pair<std::string, int>>{{"FX", 5}}));

  store->SetInt("FX", 6);
  EXPECT_TRUE(store->HasPendingWrites());
}

TEST_F(StoreTest, FrameWritesReachTheFileOnlyAtCommitAndTogether) {
  auto store = rl::SettingsStore::OpenFile(file_);
  RawDb other(file_);
  store->SetInt("Cash", 250);
  store->SetInt("RabbitLevel5", 1);
  store->SetInt("Cash", 300);
  EXPECT_EQ(store->GetInt("Cash"), 300);  // this run sees the write at once
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(other.RowCount(), 0);

  ASSERT_TRUE(store->Commit());
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(other.RowCount(), 2);
  EXPECT_EQ(other.Value("Cash"), 300);
  EXPECT_EQ(other.Value("RabbitLevel5"), 1);
}

// A write refused half-way through a frame must take the frame's earlier writes back with it,
// keep everything queued, log once per run of failures, and land it all on a later try.
TEST_F(StoreTest, FailedCommitLandsNothingAndKeepsWritesForTheNextTry) {
  auto store = rl::SettingsStore::OpenFile(file_);
  store->SetInt("Cash", 100);
  ASSERT_TRUE(store->Commit());
  RawDb other(file_);
  other.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'Progress' "
      "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END");
  rl::log::Clear();

  store->SetInt("Cash", 400);    // written first inside the transaction
  store->SetInt("Progress", 2);  // then refused
  EXPECT_FALSE(store->Commit());
  EXPECT_FALSE(store->Commit());
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(other.Value("Cash"), 100);
  EXPECT_EQ(other.Value("Progress"), std::nullopt);
  EXPECT_EQ(store->GetInt("Cash"), 400);
  EXPECT_EQ(LogLinesMentioning("refused for the test"), 1);
  EXPECT_EQ(LogLinesMentioning(file_.string()), 1);

  other.Exec("DROP TRIGGER refuse");
  EXPECT_TRUE(store->Commit());
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(other.Value("Cash"), 400);
  EXPECT_EQ(other.Value("Progress"), 2);
  EXPECT_EQ(LogLinesMentioning("works again"), 1);
}

TEST_F(StoreTest, KeyHoldingSqlRoundTrips) {
  const std::string hostile = "x'); DROP TABLE settings;--";
  const std::string quoted = "say \"hi\" and 'bye'";
  {
    auto store = rl::SettingsStore::OpenFile(file_);
    store->SetInt("Cash", 5);
    store->SetInt(hostile, 11);
    store->SetInt(quoted, 12);
    ASSERT_TRUE(store->Commit());
  }
  auto reopened = rl::SettingsStore::OpenFile(file_);
  EXPECT_EQ(reopened->recoveryNotice(), "");
  EXPECT_EQ(reopened->GetInt(hostile), 11);
  EXPECT_EQ(reopened->GetInt(quoted), 12);
  EXPECT_EQ(reopened->GetInt("Cash"), 5);
  EXPECT_EQ(RawDb(file_).RowCount(), 3);
}

TEST_F(StoreTest, OpeningCreatesMissingFolders) {
  const fs::path nested = dir_ / "a" / "b" / "settings.db";
  rl::SettingsStore::OpenFile(nested)->SetInt("FX", 1);
  EXPECT_EQ(rl::SettingsStore::OpenFile(nested)->GetInt("FX"), 1);
}

// --- Recovering from a file the store cannot use ---

struct BadFileCase {
  const char* name;
  std::function<void(const fs::path&)> make;  // puts the bad file (or folder) at the path
};

void PrintTo(const BadFileCase& badFile, std::ostream* out) { *out << badFile.name; }

void MakeDatabase(const fs::path& file, const std::string& sql) {
  RawDb db(file);
  db.Exec(sql);
}

// Every row still reads, but the key index the upserts depend on is scrambled: only a check of
// the whole file finds it, and without one every later commit would fail.
void MakeDatabaseWithDamagedIndex(const fs::path& file) {
  MakeDatabase(file,
               "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
               "INSERT INTO settings VALUES('Cash', 5), ('FX', 1); PRAGMA user_version = 1;");
  long long indexPage = 0;
  {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &statement,
                       nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) indexPage = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
  ASSERT_GT(indexPage, 1);
  std::string bytes = ReadBytes(file);
  constexpr std::size_t kPageSize = 4096;  // SQLite's default
  ASSERT_GE(bytes.size(), indexPage * kPageSize);
  std::fill_n(bytes.begin() + static_cast<long>((indexPage - 1) * kPageSize), kPageSize, '\xff');
  WriteBytes(file, bytes);
}

const BadFileCase kBadFiles[] = {
    {"RandomBytes",
     [](const fs::path& file) {
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& byte : bytes) byte = static_cast<char>(random());
       WriteBytes(file, bytes);
     }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
       {
         auto store = rl::SettingsStore::OpenFile(file);
         for (int i = 0; i < 300; ++i) store->SetInt("TrophyCountForAnimalNumber" + std::to_string(i), i);
       }
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"DamagedIndex", MakeDatabaseWithDamagedIndex},
    {"NewerSchema",
     [](const fs::path& file) {
       MakeDatabase(file,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                    "INSERT INTO settings VALUES('Cash', 900); PRAGMA user_version = 2;");
     }},
    {"FolderInItsPlace",
     [](const fs::path& file) {
       fs::create_directory(file);
       WriteBytes(file / "inside.txt", "kept");
     }},
    {"TextValue",
     [](const fs::path& file) {
       MakeDatabase(file,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                    "INSERT INTO settings VALUES('Cash', 'lots'); PRAGMA user_version = 1;");
     }},
    {"ValueBeyond32Bits",
     [](const fs::path& file) {
       MakeDatabase(file,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                    "INSERT INTO settings VALUES('Cash', 5000000000); PRAGMA user_version = 1;");
     }},
    {"SchemaWithoutTable",
     [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE other(x); PRAGMA user_version = 1;"); }},
};

class BadFileTest : public StoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, IsKeptAsideAndAFreshStoreStarts) {
  GetParam().make(file_);
  const bool folder = fs::is_directory(file_);
  const std::string original = folder ? "" : ReadBytes(file_);

  {
    auto store = rl::SettingsStore::OpenFile(file_);
    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    if (folder) {
      EXPECT_EQ(ReadBytes(aside[0] / "inside.txt"), "kept");
    } else {
      EXPECT_EQ(ReadBytes(aside[0]), original);
    }
    const std::string& notice = store->recoveryNotice();
    EXPECT_NE(notice.find("in " + file_.string() + " could not be read"), std::string::npos) << notice;
    EXPECT_NE(notice.find("kept as " + aside[0].string()), std::string::npos) << notice;
    EXPECT_NE(notice.find("fresh start"), std::string::npos) << notice;
    EXPECT_GE(LogLinesMentioning(file_.string()), 1);

    EXPECT_TRUE(store->All().empty());
    store->SetInt("FX", 1);
    ASSERT_TRUE(store->Commit());
  }
  auto reopened = rl::SettingsStore::OpenFile(file_);
  EXPECT_EQ(reopened->recoveryNotice(), "");
  EXPECT_EQ(reopened->GetInt("FX"), 1);
  EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A second recovery (often within the same second) must not overwrite the first file kept aside.
TEST_F(StoreTest, EachRecoveryKeepsItsOwnFile) {
  WriteBytes(file_, "first broken file");
  rl::SettingsStore::OpenFile(file_).reset();
  ASSERT_EQ(MovedAside().size(), 1u);
  fs::remove(file_);  // the fresh store; the test breaks the file again
  WriteBytes(file_, "second broken file");
  rl::SettingsStore::OpenFile(file_).reset();

  const auto aside = MovedAside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

// A newer game that died with its last writes still in the write-ahead log: the log belongs
// to the kept file, so both move together, untouched.
TEST_F(StoreTest, NewerFileKeepsItsWriteAheadLogWhenMovedAside) {
  const fs::path crashed = dir_ / "crashed.db";
  {
    RawDb newer(crashed);
    newer.Exec(
        "PRAGMA journal_mode = WAL; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER);"
        "INSERT INTO settings VALUES('Cash', 1); PRAGMA user_version = 2;");
    // Copying while the connection is open leaves the pair as a crash would.
    fs::copy_file(crashed, file_);
    fs::copy_file(fs::path(crashed.string() + "-wal"), fs::path(file_.string() + "-wal"));
  }
  const std::string mainBytes = ReadBytes(file_);
  const std::string logBytes = ReadBytes(file_.string() + "-wal");
  ASSERT_FALSE(logBytes.empty());

  auto store = rl::SettingsStore::OpenFile(file_);
  const auto aside = MovedAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(store->recoveryNotice().find("newer version"), std::string::npos) << store->recoveryNotice();
  EXPECT_EQ(ReadBytes(aside[0]), mainBytes);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), logBytes);
  EXPECT_EQ(store->GetInt("Cash"), 0);
}

// --- The game-facing facade and the data folder ---

TEST(PrefsTest, ReachesTheInstalledStoreOnly) {
  EXPECT_EQ(rl::Prefs::Current(), nullptr);
  rl::Prefs::SetInt("FX", 4);  // nowhere to go
  EXPECT_EQ(rl::Prefs::GetInt("FX"), 0);

  auto store = rl::SettingsStore::OpenInMemory();
  rl::Prefs::Use(store.get());
  rl::Prefs::SetInt("FX", 4);
  EXPECT_EQ(store->GetInt("FX"), 4);
  EXPECT_EQ(rl::Prefs::GetInt("FX"), 4);
  EXPECT_TRUE(store->Commit());
  EXPECT_FALSE(store->HasPendingWrites());

  rl::Prefs::Use(nullptr);
  EXPECT_EQ(rl::Prefs::GetInt("FX"), 0);
}

// Sets an environment variable for one scope; nullptr unsets it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(name, value);
  }
  ~ScopedEnv() { Set(name_, old_ ? old_->c_str() : nullptr); }

 private:
  static void Set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultStoreFileTest, FollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/ridgeline/settings.db"},
      {"relative/xdg", "/home/hunter/.local/share/ridgeline/settings.db"},
      {"", "/home/hunter/.local/share/ridgeline/settings.db"},
      {nullptr, "/home/hunter/.local/share/ridgeline/settings.db"},
  };
  ScopedEnv home("HOME", "/home/hunter");
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(rl::DefaultStoreFile(), fs::path(c.expected))
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
