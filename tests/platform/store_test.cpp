// The settings store: what is written comes back after a reopen, a frame's writes land together,
// a file that is not a store is kept beside a fresh start instead of being lost, and a file the
// store may not write or cannot reach is left as it is while the player is told.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

#include "platform/core/Services.h"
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

// The browser build copies the store's folder to IndexedDB after a frame whose commit landed
// something; a frame that saved nothing (or failed to) must not cost a copy, and one that saved
// must not be missed.
TEST_F(StoreTest, LandedCommitsCountOnlyTransactionsThatReachedTheFile) {
  auto store = rl::SettingsStore::OpenFile(file_);
  EXPECT_EQ(store->landedCommits(), 0);
  EXPECT_TRUE(store->Commit());  // nothing queued
  EXPECT_EQ(store->landedCommits(), 0);
  store->SetInt("Cash", 100);
  store->SetInt("Progress", 1);
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(store->landedCommits(), 1);  // one transaction for the frame's two writes
  store->SetInt("Cash", 100);            // unchanged: queues nothing
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->landedCommits(), 1);

  RawDb other(file_);
  other.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused for the test'); END");
  store->SetInt("Cash", 200);
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(store->landedCommits(), 1);
  other.Exec("DROP TRIGGER refuse");
  EXPECT_TRUE(store->Commit());  // the queued write lands on a later frame
  EXPECT_EQ(store->landedCommits(), 2);

  auto memory = rl::SettingsStore::OpenInMemory();  // nothing to copy anywhere
  memory->SetInt("Cash", 5);
  EXPECT_TRUE(memory->Commit());
  EXPECT_EQ(memory->landedCommits(), 0);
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
  const char* reason = "";                     // words the player's notice gives for it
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
    // Just past either end of a 32-bit integer: such a row is refused, never read as a wrapped
    // or clamped value.
    {"ValueJustBelow32Bits",
     [](const fs::path& file) {
       MakeDatabase(file,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                    "INSERT INTO settings VALUES('Cash', 5), ('Earnings', -2147483649); PRAGMA user_version = 1;");
     },
     "the value of key \"Earnings\" is not a 32-bit whole number"},
    {"ValueJustAbove32Bits",
     [](const fs::path& file) {
       MakeDatabase(file,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                    "INSERT INTO settings VALUES('Cash', 5), ('Earnings', 2147483648); PRAGMA user_version = 1;");
     },
     "the value of key \"Earnings\" is not a 32-bit whole number"},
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
    EXPECT_NE(notice.find(GetParam().reason), std::string::npos) << notice;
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

// --- A file SQLite cannot open ---

// The file may be a sound store that this run cannot reach: the player is told and the file is
// left exactly where it is, unlike a file that is not a store (above), which is kept aside.
struct UnopenableCase {
  const char* name;
  bool needsPermissions;  // root reads through file permissions
  bool reachableLater;    // once the hindrance is gone, a later run reads it again
  // Puts a sound store somewhere this run cannot open it, its bytes in original; returns its path.
  std::function<fs::path(const fs::path& dir, std::optional<RawDb>& holder, std::string& original)> make;
};

void PrintTo(const UnopenableCase& unopenable, std::ostream* out) { *out << unopenable.name; }

fs::path MakeSoundStore(const fs::path& file, std::string& original) {
  rl::SettingsStore::OpenFile(file)->SetInt("Cash", 1250);
  original = ReadBytes(file);
  return file;
}

const UnopenableCase kUnopenable[] = {
    {"PathLongerThanSqliteTakes", false, false,
     [](const fs::path& dir, std::optional<RawDb>&, std::string& original) {
       fs::path deep = dir;
       for (int i = 0; i < 12; ++i) deep /= std::string(100, static_cast<char>('a' + i));
       fs::create_directories(deep);
       // The store is written beside the test folder and moved in: SQLite could not make it there.
       const fs::path file = MakeSoundStore(dir / "short.db", original);
       fs::rename(file, deep / "settings.db");
       return deep / "settings.db";
     }},
    {"UnreadableFile", true, true,
     [](const fs::path& dir, std::optional<RawDb>&, std::string& original) {
       const fs::path file = MakeSoundStore(dir / "settings.db", original);
       fs::permissions(file, fs::perms::none);
       return file;
     }},
    {"HeldExclusivelyByAnotherProgram", false, true,
     [](const fs::path& dir, std::optional<RawDb>& holder, std::string& original) {
       const fs::path file = MakeSoundStore(dir / "settings.db", original);
       holder.emplace(file);
       holder->Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings");
       return file;
     }},
};

class UnopenableTest : public StoreTest, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableTest, IsLeftAsItIsAndThePlayerIsTold) {
  if (GetParam().needsPermissions && ::geteuid() == 0)
    GTEST_SKIP() << "running as root: file permissions do not stop root from reading";
  std::optional<RawDb> holder;
  std::string original;
  const fs::path file = GetParam().make(dir_, holder, original);
  rl::log::Clear();
  {
    rl::StoreOptions options;
    options.lockWaitMs = 0;
    auto store = rl::SettingsStore::OpenFile(file, options);
    const std::string& notice = store->recoveryNotice();
    EXPECT_NE(notice.find(file.string()), std::string::npos) << notice;
    EXPECT_NE(notice.find("left as it is"), std::string::npos) << notice;
    EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
    EXPECT_GE(LogLinesMentioning(file.string()), 1);
    store->SetInt("Cash", 5);
    EXPECT_TRUE(store->Flush());  // nowhere to save: memory only, nothing counts as lost
  }
  holder.reset();
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_TRUE(ReadBytes(file) == original) << "the file changed";
  EXPECT_TRUE(MovedAside().empty());
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
  if (GetParam().reachableLater) {
    EXPECT_EQ(rl::SettingsStore::OpenFile(file)->GetInt("Cash"), 1250);
  }
}

INSTANTIATE_TEST_SUITE_P(Store, UnopenableTest, ::testing::ValuesIn(kUnopenable),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A store this process may not write ---

struct ReadOnlyCase {
  const char* name;
  bool fileWritable, folderWritable;
};

void PrintTo(const ReadOnlyCase& readOnly, std::ostream* out) { *out << readOnly.name; }

class ReadOnlyTest : public StoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Root writes through permissions, so the check that decides is injected: what is tested is the
// store's choice and SQLite really opening the file read-only.
TEST_P(ReadOnlyTest, OpensWithItsProgressAndSavesNothing) {
  {
    auto store = rl::SettingsStore::OpenFile(file_);
    store->SetInt("Earnings", 48000);
    store->SetInt("RabbitLevel5", 3);
    ASSERT_TRUE(store->Commit());
  }
  const std::string original = ReadBytes(file_);
  const ReadOnlyCase c = GetParam();
  rl::StoreOptions options;
  std::vector<fs::path> asked;
  options.canWrite = [&](const fs::path& path) {
    asked.push_back(path);
    return path == file_ ? c.fileWritable : path == dir_ ? c.folderWritable : true;
  };
  {
    auto store = rl::SettingsStore::OpenFile(file_, options);
    EXPECT_TRUE(store->readOnly());
    EXPECT_FALSE(asked.empty());
    const std::string& notice = store->recoveryNotice();
    EXPECT_NE(notice.find(file_.string()), std::string::npos) << notice;
    EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
    EXPECT_EQ(store->GetInt("Earnings"), 48000);
    EXPECT_EQ(store->GetInt("RabbitLevel5"), 3);

    store->SetInt("Earnings", 50000);  // the run goes on with its own values
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("Earnings"), 50000);
    EXPECT_EQ(store->landedCommits(), 0);  // nothing reached the file
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->lostWrites(), 0);
  }
  EXPECT_TRUE(ReadBytes(file_) == original) << "the file changed";
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(rl::SettingsStore::OpenFile(file_)->GetInt("Earnings"), 48000);
}

INSTANTIATE_TEST_SUITE_P(Store, ReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", false, true},
                                           ReadOnlyCase{"ReadOnlyFolder", true, false},
                                           ReadOnlyCase{"BothReadOnly", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same through the file system's own permissions, where they bind (not as root).
TEST_F(StoreTest, ReadOnlyFolderOpensWithItsProgress) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "running as root: permissions do not stop root; ReadOnlyTest covers the choice";
  {
    auto store = rl::SettingsStore::OpenFile(file_);
    store->SetInt("Earnings", 48000);
  }
  const std::string original = ReadBytes(file_);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  {
    auto store = rl::SettingsStore::OpenFile(file_);
    EXPECT_TRUE(store->readOnly()) << store->recoveryNotice();
    EXPECT_NE(store->recoveryNotice().find("will not be saved"), std::string::npos) << store->recoveryNotice();
    EXPECT_EQ(store->GetInt("Earnings"), 48000);
    store->SetInt("Earnings", 1);
    EXPECT_TRUE(store->Flush());
  }
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_TRUE(ReadBytes(file_) == original) << "the file changed";
}

// --- Another process holding the store's write lock ---

rl::StoreOptions NoWaiting() {
  rl::StoreOptions options;
  options.lockWaitMs = 0;
  options.frameLockWaitMs = 0;
  return options;
}

TEST_F(StoreTest, HeldLockTellsThePlayerOnceAndSavesWhenItGoes) {
  auto store = rl::SettingsStore::OpenFile(file_, NoWaiting());
  store->SetInt("Cash", 100);
  ASSERT_TRUE(store->Commit());
  std::vector<std::string> told;
  store->OnTrouble([&](const std::string& text) { told.push_back(text); });

  RawDb other(file_);
  other.Exec("BEGIN IMMEDIATE");
  store->SetInt("Cash", 400);
  EXPECT_FALSE(store->Commit());
  EXPECT_FALSE(store->Commit());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(file_.string()), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("another program"), std::string::npos) << told[0];
  EXPECT_TRUE(store->HasPendingWrites());

  EXPECT_FALSE(store->Flush());  // the lock stays until closing: the write is lost
  EXPECT_EQ(store->lostWrites(), 1);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find("1 setting"), std::string::npos) << told[1];

  other.Exec("COMMIT");
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->lostWrites(), 0);
  EXPECT_EQ(other.Value("Cash"), 400);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_NE(told[2].find("saved again"), std::string::npos) << told[2];
}

// SQLite waits out another process's lock by sleeping through its file system layer; this layer
// is the system's own with the sleep replaced by a count of the time asked for, so a test sees
// how long a save would have waited without waiting at all.
class CountedSleeps {
 public:
  CountedSleeps() {
    system_ = sqlite3_vfs_find(nullptr);
    counted_ = *system_;
    counted_.zName = "counted-sleeps";
    counted_.pNext = nullptr;
    counted_.xSleep = [](sqlite3_vfs*, int microseconds) {
      asked_ += microseconds;
      return microseconds;
    };
    asked_ = 0;
    sqlite3_vfs_register(&counted_, 1);  // the default for every connection opened from now on
  }
  ~CountedSleeps() {
    sqlite3_vfs_unregister(&counted_);
    sqlite3_vfs_register(system_, 1);
  }
  // Milliseconds of sleep asked for since the last call.
  long long TakeMs() { return std::exchange(asked_, 0) / 1000; }

 private:
  sqlite3_vfs* system_ = nullptr;
  sqlite3_vfs counted_{};
  static inline long long asked_ = 0;
};

// The first frame that meets a held lock waits for it a little; the frames after it must not
// each wait again, or a second copy of the game holding the file would slow every frame. The
// last save before closing still waits its full time, and once saving works the next held lock
// is waited for again.
TEST_F(StoreTest, WhileTheLockStaysHeldOnlyTheFirstFrameWaitsForIt) {
  CountedSleeps sleeps;
  rl::StoreOptions options;
  options.lockWaitMs = 3000;
  options.frameLockWaitMs = 200;
  auto store = rl::SettingsStore::OpenFile(file_, options);
  store->SetInt("Cash", 100);
  ASSERT_TRUE(store->Commit());
  EXPECT_EQ(sleeps.TakeMs(), 0) << "a free file is saved without waiting";

  RawDb other(file_);
  other.Exec("BEGIN IMMEDIATE");
  store->SetInt("Cash", 400);
  EXPECT_FALSE(store->Commit());
  const long long firstFrame = sleeps.TakeMs();
  EXPECT_GT(firstFrame, 0);
  EXPECT_LE(firstFrame, options.frameLockWaitMs);
  for (int frame = 2; frame <= 5; ++frame) {
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(sleeps.TakeMs(), 0) << "frame " << frame << " waited for the lock again";
  }
  EXPECT_FALSE(store->Flush());
  EXPECT_GT(sleeps.TakeMs(), options.frameLockWaitMs) << "the last save waits longer than a frame";

  other.Exec("COMMIT");
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(other.Value("Cash"), 400);
  other.Exec("BEGIN IMMEDIATE");
  store->SetInt("Cash", 500);
  EXPECT_FALSE(store->Commit());
  EXPECT_GT(sleeps.TakeMs(), 0) << "a new run of failures waits again in its first frame";
  other.Exec("COMMIT");
  EXPECT_TRUE(store->Commit());
}

// What could not be saved before closing is counted by setting, each changed setting once
// however often it changed, in the count, the player's words and the log.
TEST_F(StoreTest, TheSettingsLostToAHeldLockAreCountedOncePerSetting) {
  const struct {
    std::vector<std::pair<std::string, int>> writes;
    int lost;
    const char* words;
  } cases[] = {
      {{{"Cash", 400}}, 1, "1 setting could not be saved"},
      {{{"Cash", 400}, {"FX", 1}, {"Cash", 450}, {"RabbitLevel5", 1}, {"Cash", 500}}, 3, "3 settings could not be saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    TearDown();
    SetUp();
    auto store = rl::SettingsStore::OpenFile(file_, NoWaiting());
    std::vector<std::string> told;
    store->OnTrouble([&](const std::string& text) { told.push_back(text); });
    RawDb other(file_);
    other.Exec("BEGIN IMMEDIATE");
    for (const auto& [key, value] : c.writes) store->SetInt(key, value);
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->lostWrites(), c.lost);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().rfind(c.words, 0), 0u) << told.back();
    EXPECT_EQ(LogLinesMentioning(c.words), 1);
    store.reset();  // closing after a failed last save adds no second wait and no other count
    EXPECT_EQ(LogLinesMentioning(c.words), 2);
    other.Exec("COMMIT");
  }
}

// A new store whose first set-up meets a held lock still becomes a store on disk: its table is
// made with the first save once the lock is free, and nothing written meanwhile is lost.
TEST_F(StoreTest, SetUpWaitsForAHeldLockLikeAnyWrite) {
  RawDb other(file_);
  other.Exec("BEGIN IMMEDIATE");
  auto store = rl::SettingsStore::OpenFile(file_, NoWaiting());
  EXPECT_EQ(store->recoveryNotice(), "");
  store->SetInt("Cash", 7);
  EXPECT_FALSE(store->Commit());
  other.Exec("COMMIT");
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(other.Value("Cash"), 7);
  store.reset();
  EXPECT_EQ(rl::SettingsStore::OpenFile(file_)->GetInt("Cash"), 7);
}

// Four copies of the game opening a new store at the same moment, many times: every copy gets
// the file and saves its write. The children start together when the pipe closes.
TEST_F(StoreTest, FourCopiesStartingTogetherAllSave) {
  constexpr int kRounds = 25, kCopies = 4;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path file = dir_ / ("round" + std::to_string(round) + ".db");
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int copy = 0; copy < kCopies; ++copy) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(start[1]);
        char byte;
        while (::read(start[0], &byte, 1) > 0) {
        }
        rl::StoreOptions options;
        options.lockWaitMs = 60000;
        options.frameLockWaitMs = 60000;
        auto store = rl::SettingsStore::OpenFile(file, options);
        store->SetInt("Copy" + std::to_string(copy), copy + 1);
        const bool saved = store->recoveryNotice().empty() && store->Commit();
        store.reset();
        ::_exit(saved ? 0 : 1);
      }
      children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    RawDb check(file);
    EXPECT_EQ(check.RowCount(), kCopies) << "round " << round;
  }
}

// --- The game-facing facade and the data folder ---

TEST(PrefsTest, ReachesTheInstalledStoreOnly) {
  rl::ServiceLocator running;  // what an engine provides its subsystems through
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
