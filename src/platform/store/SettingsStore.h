#pragma once
// The settings store: everything the game remembers, as 32-bit integers by case-sensitive key.
// Reads come from an in-memory copy; writes change that copy at once and are queued until
// Commit, which lands them in the SQLite file as one transaction.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rl {

// Where the store lives: $XDG_DATA_HOME/ridgeline/settings.db, else under $HOME/.local/share.
std::filesystem::path DefaultStoreFile();

// How a store file is opened and how long it waits for another process.
struct StoreOptions {
  // Set-up at open and the last save before closing wait this long for another process's write
  // lock (a second copy of the game starting or saving at the same moment).
  int lockWaitMs = 5000;
  // A save at the end of a frame waits this long at most, so a held lock cannot freeze the game;
  // while the lock stays held, later frames try without waiting.
  int frameLockWaitMs = 200;
  // Whether this process may write the path (the store's file or its folder); when it may not,
  // the store opens read-only. Unset: the system's access check.
  std::function<bool(const std::filesystem::path&)> canWrite;
};

class SettingsStore {
 public:
  // --- Opening ---
  // Opens (creating it and its folders when missing) the store file. A file that is not a store
  // is moved aside; a file SQLite cannot open is left as it is (this run keeps its settings in
  // memory); a file or folder this process may not write opens read-only with its data.
  static std::unique_ptr<SettingsStore> OpenFile(const std::filesystem::path& file,
                                                 StoreOptions options = {});
  // A store that keeps nothing after the process ends (tests, headless scenarios).
  static std::unique_ptr<SettingsStore> OpenInMemory();
  // Plain-words notice about a recovery at open, for the log and a toast; empty when none.
  const std::string& recoveryNotice() const { return recoveryNotice_; }
  // Whether the file was opened read-only: writes change this run's values and are not saved.
  bool readOnly() const { return readOnly_; }
  // Receives plain words for the player when saving starts failing (another process holds the
  // file), works again, or writes are lost at closing; nullptr stops the calls.
  void OnTrouble(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }

  // --- Reading and writing ---
  // The value of key, 0 when never written; a hash lookup that allocates nothing.
  int GetInt(std::string_view key) const;
  // Changes the value at once and queues it for the next Commit; an unchanged value (including 0
  // for a never-written key) queues nothing.
  void SetInt(std::string_view key, int value);
  // Lands every queued write in one transaction (the end of a frame); false (writes stay queued)
  // when that failed.
  bool Commit();
  // The last save before closing: waits up to lockWaitMs for a held lock; false when writes are
  // still queued, which are then lost.
  bool Flush();
  // Writes that could not be saved before closing (counted by Flush and at destruction).
  int lostWrites() const { return lostWrites_; }
  // Whether any write waits for Commit.
  bool HasPendingWrites() const { return !queued_.empty(); }
  // How many transactions have landed in the file so far: a copy of the file kept elsewhere
  // (the browser's IndexedDB) is behind while this has grown since the copy was made.
  int landedCommits() const { return landedCommits_; }
  // Every key and value, sorted by key (the console's dump).
  std::vector<std::pair<std::string, int>> All() const;

  // Flushes what is still queued; a failure there goes to the diagnostic log.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

 private:
  // Lets GetInt look up a std::string_view without building a std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  struct Entry {
    int value = 0;
    bool queued = false;
  };
  using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  SettingsStore() = default;
  // Prepares the statements Commit uses; false when the database refuses them.
  bool PrepareStatements();
  // Creates the settings table inside the open transaction when set-up waits for it.
  bool SetUpInTransaction(std::string& error);
  // Runs the queued upserts inside an open transaction; error gets SQLite's words on failure.
  bool WriteQueued(std::string& error);
  // One try at landing the queue, waiting up to waitMs for another process's lock; last is the
  // save before closing, whose failure is a loss rather than a trouble to retry.
  bool CommitWaiting(int waitMs, bool last);
  // Hands words for the player to the OnTrouble listener, when there is one.
  void Tell(const std::string& text) const;

  std::filesystem::path file_;  // empty for a memory-only store
  Db db_;                       // null for a memory-only store
  Statement begin_, commit_, rollback_, upsert_;
  Values values_;
  // Queued entries in the order they were first changed; map nodes never move, so these stay valid.
  std::vector<Values::value_type*> queued_;
  std::string recoveryNotice_;
  StoreOptions options_;
  std::function<void(const std::string&)> tell_;
  bool readOnly_ = false;
  bool needsSetUp_ = false;     // the table is created with the first save (the lock was held)
  bool commitFailing_ = false;  // the current run of failures has been logged
  bool lockHeld_ = false;       // the current run of failures is another process's lock
  int failedCommits_ = 0;
  int lostWrites_ = 0;
  int landedCommits_ = 0;
};

}  // namespace rl
