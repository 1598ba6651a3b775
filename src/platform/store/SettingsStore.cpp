#include "platform/store/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/WebStoreMirror.h"

namespace rl {
namespace {

constexpr int kSchemaVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "PRAGMA user_version = 1;";
// Companion files SQLite keeps next to a database; they travel with it when it is moved aside,
// because a stale write-ahead log left beside a fresh file would be replayed into it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Whom an open failure blames: the file's contents (not a store: move it aside) or the
// circumstances (another process, no memory, a file SQLite cannot open: leave the file alone
// and keep this run in memory).
enum class Blame { Nobody, File, Circumstances };

struct OpenProblem {
  Blame blame = Blame::Nobody;
  std::string reason;  // plain words for the player, fits "could not be read (...)"
  std::string detail;  // the technical side, for the diagnostic log
  int code = SQLITE_OK;
};

// How the file is opened: to read and write, to read only, or to read only a file whose
// companions cannot be made beside it (a store in write-ahead mode in a read-only folder).
enum class Access { ReadWrite, ReadOnly, Immutable };

using Rows = std::vector<std::pair<std::string, int>>;

// An inspection connection; closed on every early return.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { Close(); }
  void Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
  sqlite3* Release() { return std::exchange(db, nullptr); }
};

std::string SystemErrorText(int error) { return std::generic_category().message(error); }

// Turns a SQLite failure into words and decides whom it blames.
OpenProblem ProblemFrom(sqlite3* db, int code, std::string_view during) {
  OpenProblem problem;
  problem.detail = std::string(during) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) +
                   " (SQLite code " + std::to_string(code) + ")";
  switch (code & 0xff) {
    case SQLITE_NOTADB:
      problem = {Blame::File, "file is not a database", problem.detail, code};
      break;
    case SQLITE_CORRUPT:
      problem = {Blame::File, "the file is damaged", problem.detail, code};
      break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR: {
      // The system refused the file (permissions, a path too long, a failing disk): it may well
      // be a sound store that a later run can reach, so it is not moved aside.
      const int error = db ? sqlite3_system_errno(db) : 0;
      problem = {Blame::Circumstances,
                 error ? "the file cannot be opened: " + SystemErrorText(error)
                       : std::string("the file cannot be opened"),
                 problem.detail, code};
      break;
    }
    default:
      // Busy, locked, out of memory, disk full and the unexpected: nothing says the file is bad.
      problem = {Blame::Circumstances, sqlite3_errstr(code), problem.detail, code};
      break;
  }
  return problem;
}

// Runs SQL that returns no rows we need.
int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// WAL: a commit is one append to the log instead of rewriting pages through a rollback
// journal, and with synchronous=NORMAL it needs no flush to storage, so the end-of-frame
// commit does not stall a frame. The OS killing the game (the usual way a phone game ends)
// loses nothing; only a power cut can drop the last few commits, and never tears one apart.
void UseWriteAheadLog(sqlite3* db) {
#ifdef __EMSCRIPTEN__
  // In the browser the file lives in memory and reaches IndexedDB only as a whole copy made
  // between frames, after a commit: a journal on "disk" would protect nothing (and WAL's shared
  // memory is a mapping the page does not have).
  sqlite3_exec(db, "PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
#else
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
#endif
}

// Reads the first column of the first row as an integer.
int QueryInt(sqlite3* db, const char* sql, sqlite3_int64& result) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      result = sqlite3_column_int64(statement, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      result = 0;
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

// Asks SQLite to look over the whole file; an empty problem when it is sound.
OpenProblem QuickCheck(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
  std::string verdict;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      verdict = text ? text : "";
      rc = SQLITE_OK;
    }
  }
  OpenProblem problem;
  if (rc != SQLITE_OK) {
    problem = ProblemFrom(db, rc, "quick_check");
  } else if (verdict != "ok") {
    problem = {Blame::File, "the file is damaged", "quick_check: " + verdict};
  }
  sqlite3_finalize(statement);
  return problem;
}

// Reads every row, refusing any that this game could not have written.
OpenProblem LoadRows(sqlite3* db, Rows& rows) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &statement, nullptr);
  OpenProblem problem;
  if (rc != SQLITE_OK) {
    problem = ProblemFrom(db, rc, "reading the settings table");
    // A table with other columns is a file we did not write, not a passing trouble.
    if ((rc & 0xff) == SQLITE_ERROR) {
      problem.blame = Blame::File;
      problem.reason = "the settings table is malformed";
    }
    sqlite3_finalize(statement);
    return problem;
  }
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
      problem = {Blame::File, "a key in it is not text", "a settings row has a key that is not text"};
      break;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
      problem = {Blame::File, "the value of key \"" + key + "\" is not a 32-bit whole number",
                 "settings row \"" + key + "\" holds a value that is not a 32-bit integer"};
      break;
    }
    rows.emplace_back(std::move(key), static_cast<int>(value));
  }
  if (problem.blame == Blame::Nobody && rc != SQLITE_DONE)
    problem = ProblemFrom(db, rc, "reading the settings table");
  sqlite3_finalize(statement);
  return problem;
}

// "file:" URI of a path, for the open flags a plain name cannot carry.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(c >> 4) & 0xf];
      uri += kHex[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// What opening found besides the rows.
struct Opened {
  bool readOnly = false;
  bool needsSetUp = false;  // the table waits for the first save: another process held the lock
};

// Opens the file, checks it is a store this game can use, and reads its rows. Nothing is
// written to a file before it has passed every check. Set-up waits up to lockWaitMs for another
// process's lock; when the lock stays, the table is left for the first save to make.
OpenProblem OpenAndLoad(const std::filesystem::path& file, Access access, int lockWaitMs,
                        Connection& connection, Rows& rows, Opened& opened) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  const bool existed = std::filesystem::exists(status);
  if (existed && !std::filesystem::is_regular_file(status)) {
    const bool folder = std::filesystem::is_directory(status);
    return {Blame::File, folder ? "it is a folder, not a file" : "it is not a regular file",
            folder ? "the path is a directory" : "the path is not a regular file"};
  }

  connection.Close();
  int openRc = SQLITE_OK;
  if (access == Access::ReadWrite) {
    openRc = sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else if (access == Access::ReadOnly) {
    openRc = sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READONLY, nullptr);
  } else {
    openRc = sqlite3_open_v2(ImmutableUri(file).c_str(), &connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
  }
  if (openRc != SQLITE_OK) return ProblemFrom(connection.db, openRc, "opening");
  sqlite3* db = connection.db;
  sqlite3_busy_timeout(db, lockWaitMs);
  // Closing must not checkpoint a log into a file we are about to refuse: it is kept as it was.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  sqlite3_int64 version = 0;
  if (const int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) {
    return ProblemFrom(db, rc, "reading user_version");
  }
  if (version > kSchemaVersion) {
    return {Blame::File,
            "it was saved by a newer version of the game (format " + std::to_string(version) +
                "; this version reads up to " + std::to_string(kSchemaVersion) + ")",
            "user_version " + std::to_string(version) + " is newer than " + std::to_string(kSchemaVersion)};
  }
  if (version < 0) {
    return {Blame::File, "its format number " + std::to_string(version) + " is not one this game writes",
            "user_version " + std::to_string(version) + " is negative"};
  }
  if (OpenProblem problem = QuickCheck(db); problem.blame != Blame::Nobody) return problem;

  sqlite3_int64 hasTable = 0;
  if (const int rc = QueryInt(
          db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", hasTable);
      rc != SQLITE_OK) {
    return ProblemFrom(db, rc, "looking for the settings table");
  }
  if (hasTable == 0 && version == kSchemaVersion) {
    return {Blame::File, "the settings table is missing", "user_version 1 without a settings table"};
  }

  opened = {};
  opened.readOnly = access != Access::ReadWrite || sqlite3_db_readonly(db, "main") == 1;
  if (version == 0 && !opened.readOnly) {
    // Another copy of the game may be making the same new store at this moment: set-up waits
    // for its lock like any write, and when the lock stays the first save makes the table.
    int rc = Execute(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = Execute(db, kCreateTable);
    if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
    if (rc != SQLITE_OK) {
      OpenProblem problem = ProblemFrom(db, rc, "creating the settings table");
      if (!sqlite3_get_autocommit(db)) Execute(db, "ROLLBACK");
      if ((rc & 0xff) != SQLITE_BUSY) return problem;
      opened.needsSetUp = true;
    } else {
      hasTable = 1;  // made here or by the copy that held the lock a moment ago
    }
  }
  if (hasTable != 0) {
    rows.clear();
    if (OpenProblem problem = LoadRows(db, rows); problem.blame != Blame::Nobody) return problem;
  }
  if (!opened.readOnly && !opened.needsSetUp) UseWriteAheadLog(db);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
}

// "20261222-203412" in local time, for names of files moved aside.
std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool PathTaken(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

struct MoveAsideResult {
  std::filesystem::path aside;  // where the file went; empty when it did not move
  std::string error;            // empty on full success
};

// Renames the file (and its companions) to "<file>.bad-<time>[-n]"; never deletes anything.
MoveAsideResult MoveAside(const std::filesystem::path& file) {
  const std::filesystem::path base = WithSuffix(file, ".bad-" + Timestamp());
  std::filesystem::path aside = base;
  for (int counter = 2; PathTaken(aside); ++counter) {
    if (counter > 9999) return {{}, "every name beside it is taken"};
    aside = WithSuffix(base, "-" + std::to_string(counter));
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) return {{}, ec.message()};
  MoveAsideResult result{aside, {}};
  for (const char* suffix : kCompanionSuffixes) {
    const auto companion = WithSuffix(file, suffix);
    if (!PathTaken(companion)) continue;
    std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec && result.error.empty())
      result.error = "its companion " + companion.string() + " could not be moved: " + ec.message();
  }
  return result;
}

constexpr const char* kMemoryOnly = "this run's progress is kept in memory only and will not be saved";

std::string Settings(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " setting" : " settings");
}

bool SystemCanWrite(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace

// --- Data directory ---

std::filesystem::path DefaultStoreFile() {
  const std::filesystem::path relative = std::filesystem::path("ridgeline") / "settings.db";
#ifdef __EMSCRIPTEN__
  // The page keeps only this folder between visits (IndexedDB behind it; see WebStoreMirror.h).
  return std::filesystem::path(web::kPersistFolder) / relative;
#endif
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / relative;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / relative;
  }
  // No home at all (a bare service account): the working directory is the only place left.
  return relative;
}

// --- Owning SQLite handles ---

void SettingsStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// --- Opening ---

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const std::filesystem::path& file,
                                                       StoreOptions options) {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  const std::string name = file.string();
  auto memoryOnly = [&](std::string notice, const std::string& detail) {
    Log("store: " + name + ": " + detail + "; keeping settings in memory only");
    store->recoveryNotice_ = std::move(notice);
    return std::move(store);
  };

  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    return memoryOnly("The saved progress in " + name + " could not be opened because its folder " +
                          file.parent_path().string() + " could not be made (" + ec.message() + "); " +
                          kMemoryOnly + ".",
                      "creating the folder failed: " + ec.message());
  }

  // SQLite writes its journal beside the file, so a read-only folder makes a read-only store too.
  const auto canWrite = options.canWrite ? options.canWrite : SystemCanWrite;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const bool fileExists = std::filesystem::is_regular_file(file, ec);
  const bool folderWritable = canWrite(folder);
  const bool fileWritable = !fileExists || canWrite(file);
  if (!folderWritable && !fileExists) {
    return memoryOnly("The saved progress in " + name + " could not be made because its folder " +
                          folder.string() + " is read-only; " + kMemoryOnly + ".",
                      "the folder is read-only and holds no store yet");
  }
  const Access access = folderWritable && fileWritable ? Access::ReadWrite : Access::ReadOnly;

  Connection connection;
  Rows rows;
  Opened opened;
  OpenProblem problem = OpenAndLoad(file, access, options.lockWaitMs, connection, rows, opened);
  if (access == Access::ReadOnly &&
      ((problem.code & 0xff) == SQLITE_CANTOPEN || (problem.code & 0xff) == SQLITE_READONLY)) {
    // A store left in write-ahead mode needs companions that a read-only folder cannot hold;
    // nothing can write the file there, so it is read as a file that does not change.
    Log("store: " + name + ": " + problem.detail + "; reading it as an unchanging file");
    rows.clear();
    problem = OpenAndLoad(file, Access::Immutable, options.lockWaitMs, connection, rows, opened);
  }
  std::string movedAsideAs;
  if (problem.blame == Blame::Circumstances) {
    return memoryOnly("The saved progress in " + name + " could not be opened (" + problem.reason +
                          "); it was left as it is, and " + kMemoryOnly + ".",
                      problem.detail);
  }
  if (problem.blame == Blame::File) {
    connection.Close();
    const MoveAsideResult moved = MoveAside(file);
    if (moved.aside.empty()) {
      return memoryOnly("The saved progress in " + name + " could not be read (" + problem.reason +
                            ") and could not be moved aside (" + moved.error +
                            "); it was left as it is, and " + kMemoryOnly + ".",
                        problem.detail + "; moving it aside failed: " + moved.error);
    }
    movedAsideAs = moved.aside.string();
    if (!moved.error.empty()) {
      return memoryOnly("The saved progress in " + name + " could not be read (" + problem.reason +
                            "); it was kept as " + movedAsideAs + ", but " + moved.error +
                            ", so no fresh start could be made there and " + kMemoryOnly + ".",
                        problem.detail + "; moved aside as " + movedAsideAs + ", but " + moved.error);
    }
    Log("store: " + name + ": " + problem.detail + "; moved aside as " + movedAsideAs);
    rows.clear();
    const OpenProblem fresh =
        OpenAndLoad(file, Access::ReadWrite, options.lockWaitMs, connection, rows, opened);
    if (fresh.blame != Blame::Nobody) {
      return memoryOnly("The saved progress in " + name + " could not be read (" + problem.reason +
                            "); it was kept as " + movedAsideAs +
                            ", but a fresh store could not be started (" + fresh.reason + "), so " +
                            kMemoryOnly + ".",
                        "starting a fresh store failed: " + fresh.detail);
    }
  }

  store->file_ = file;
  store->options_ = std::move(options);
  store->db_.reset(connection.Release());
  store->readOnly_ = opened.readOnly;
  store->needsSetUp_ = opened.needsSetUp;
  for (auto& [key, value] : rows) store->values_.emplace(std::move(key), Entry{value, false});
  if (opened.needsSetUp)
    Log("store: " + name + ": another program holds the file; the first save makes its table");
  if (!store->readOnly_ && !store->PrepareStatements()) {
    const std::string detail =
        std::string("preparing statements failed: ") + sqlite3_errmsg(store->db_.get());
    store->upsert_.reset();
    store->rollback_.reset();
    store->commit_.reset();
    store->begin_.reset();
    store->db_.reset();
    return memoryOnly(
        "The saved progress in " + name + " was read but cannot be written; " + kMemoryOnly + ".", detail);
  }
  if (!movedAsideAs.empty()) {
    store->recoveryNotice_ = "The saved progress in " + name + " could not be read (" + problem.reason +
                             "); it was kept as " + movedAsideAs + " and a fresh start was made.";
  } else if (store->readOnly_) {
    const std::string why = !folderWritable ? "its folder " + folder.string() + " is read-only"
                                            : std::string("the file is read-only");
    store->recoveryNotice_ = "The saved progress in " + name + " can be read but not written (" + why +
                             "); progress made in this run will not be saved.";
    Log("store: " + name + ": opened read-only");
  }
  return store;
}

bool SettingsStore::PrepareStatements() {
  auto prepare = [&](const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc == SQLITE_OK;
  };
  // Keys reach SQL only as bound parameters of these statements; the upsert needs the table,
  // so a store whose set-up waits prepares it with the first save.
  return prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_) &&
         (needsSetUp_ || prepare(
                             "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             upsert_));
}

bool SettingsStore::SetUpInTransaction(std::string& error) {
  if (Execute(db_.get(), kCreateTable) != SQLITE_OK) {
    error = sqlite3_errmsg(db_.get());
    return false;
  }
  needsSetUp_ = false;
  if (!PrepareStatements()) {
    error = sqlite3_errmsg(db_.get());
    needsSetUp_ = true;
    return false;
  }
  return true;
}

SettingsStore::~SettingsStore() {
  if (!HasPendingWrites()) return;
  // A Flush that already failed has told the player; closing does not wait for the lock again.
  if (lostWrites_ == 0 && Flush()) return;
  Log("store: " + file_.string() + ": " + Settings(queued_.size()) +
      " could not be saved before closing; that progress is lost");
}

void SettingsStore::Tell(const std::string& text) const {
  if (tell_) tell_(text);
}

// --- Reading and writing ---

int SettingsStore::GetInt(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? 0 : found->second.value;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    if (value == 0) return;  // a never-written key already reads 0
    found = values_.emplace(std::string(key), Entry{}).first;
  } else if (found->second.value == value) {
    return;
  }
  found->second.value = value;
  if (!found->second.queued) {
    found->second.queued = true;
    queued_.push_back(&*found);
  }
}

namespace {
// Steps a statement that returns no rows and makes it ready for the next use; the error text
// is taken before the reset so it is the statement's own.
bool StepOnce(sqlite3* db, sqlite3_stmt* statement, std::string& error, int& code) {
  const int rc = sqlite3_step(statement);
  const bool done = rc == SQLITE_DONE;
  if (!done) {
    error = sqlite3_errmsg(db);
    code = rc;
  }
  sqlite3_reset(statement);
  return done;
}
}  // namespace

bool SettingsStore::WriteQueued(std::string& error) {
  int code = SQLITE_OK;
  for (const auto* entry : queued_) {
    sqlite3_bind_text(upsert_.get(), 1, entry->first.data(), static_cast<int>(entry->first.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, entry->second.value);
    const bool written = StepOnce(db_.get(), upsert_.get(), error, code);
    sqlite3_clear_bindings(upsert_.get());
    if (!written) return false;
  }
  return true;
}

bool SettingsStore::Commit() {
  // While another process keeps the lock, frames try without waiting so the game runs on.
  return CommitWaiting(commitFailing_ && lockHeld_ ? 0 : options_.frameLockWaitMs, false);
}

bool SettingsStore::Flush() {
  if (CommitWaiting(options_.lockWaitMs, true)) return true;
  lostWrites_ = static_cast<int>(queued_.size());
  Log("store: " + file_.string() + ": " + Settings(queued_.size()) + " could not be saved before closing");
  Tell(Settings(queued_.size()) + " could not be saved to " + file_.string() +
       (lockHeld_ ? " because another program kept it locked" : "") + "; that progress is lost.");
  return false;
}

bool SettingsStore::CommitWaiting(int waitMs, bool last) {
  if (queued_.empty()) return true;
  bool landed = true;
  if (db_ && !readOnly_) {
    std::string error;
    int code = SQLITE_OK;
    sqlite3* db = db_.get();
    sqlite3_busy_timeout(db, waitMs);
    const bool settingUp = needsSetUp_;
    landed = StepOnce(db, begin_.get(), error, code) && (!settingUp || SetUpInTransaction(error)) &&
             WriteQueued(error) && StepOnce(db, commit_.get(), error, code);
    if (!landed) {
      if (code == SQLITE_OK) code = sqlite3_errcode(db);
      std::string ignored;
      int ignoredCode = SQLITE_OK;
      if (!sqlite3_get_autocommit(db)) StepOnce(db, rollback_.get(), ignored, ignoredCode);
      if (settingUp && !needsSetUp_) needsSetUp_ = true;  // the table went with the rollback
      ++failedCommits_;
      if (!commitFailing_) {
        commitFailing_ = true;
        lockHeld_ = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        Log("store: " + file_.string() + ": saving " + Settings(queued_.size()) + " failed (" + error +
            (last ? ") before closing" : "); they stay queued and saving is retried every frame"));
        // The last save tells of the loss itself; a frame's save tells of a trouble it retries.
        if (!last)
          Tell(lockHeld_ ? "Progress cannot be saved now: another program (perhaps a second copy of the game) "
                         "holds " + file_.string() + ". The game keeps trying."
                       : "Progress cannot be saved to " + file_.string() + " now (" + error +
                             "). The game keeps trying.");
      }
      return false;
    }
    if (settingUp) UseWriteAheadLog(db);
    ++landedCommits_;
  }
  for (auto* entry : queued_) entry->second.queued = false;
  queued_.clear();
  lostWrites_ = 0;
  if (commitFailing_) {
    commitFailing_ = false;
    if (failedCommits_ > 0) {
      Log("store: " + file_.string() + ": saving works again after " + std::to_string(failedCommits_) +
          " failed tries");
      Tell("Progress is saved again to " + file_.string() + ".");
    }
    failedCommits_ = 0;
    lockHeld_ = false;
  }
  return true;
}

std::vector<std::pair<std::string, int>> SettingsStore::All() const {
  std::vector<std::pair<std::string, int>> all;
  all.reserve(values_.size());
  for (const auto& [key, entry] : values_) all.emplace_back(key, entry.value);
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace rl
