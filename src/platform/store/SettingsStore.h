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

class SettingsStore {
 public:
  // --- Opening ---
  // Opens (creating it and its folders when missing) the store file; a bad file is moved aside.
  static std::unique_ptr<SettingsStore> OpenFile(const std::filesystem::path& file);
  // A store that keeps nothing after the process ends (tests, headless scenarios).
  static std::unique_ptr<SettingsStore> OpenInMemory();
  // Plain-words notice about a recovery at open, for the log and a toast; empty when none.
  const std::string& recoveryNotice() const { return recoveryNotice_; }

  // --- Reading and writing ---
  // The value of key, 0 when never written; a hash lookup that allocates nothing.
  int GetInt(std::string_view key) const;
  // Changes the value at once and queues it for the next Commit; an unchanged value (including 0
  // for a never-written key) queues nothing.
  void SetInt(std::string_view key, int value);
  // Lands every queued write in one transaction; false (writes stay queued) when that failed.
  bool Commit();
  // Whether any write waits for Commit.
  bool HasPendingWrites() const { return !queued_.empty(); }
  // Every key and value, sorted by key (the console's dump).
  std::vector<std::pair<std::string, int>> All() const;

  // Commits what is still queued; a failure there goes to the diagnostic log.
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
  // Runs the queued upserts inside an open transaction; error gets SQLite's words on failure.
  bool WriteQueued(std::string& error);

  std::filesystem::path file_;  // empty for a memory-only store
  Db db_;                       // null for a memory-only store
  Statement begin_, commit_, rollback_, upsert_;
  Values values_;
  // Queued entries in the order they were first changed; map nodes never move, so these stay valid.
  std::vector<Values::value_type*> queued_;
  std::string recoveryNotice_;
  bool commitFailing_ = false;  // the current run of failures has been logged
  int failedCommits_ = 0;
};

}  // namespace rl
