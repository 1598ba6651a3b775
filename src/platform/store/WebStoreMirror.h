#pragma once
// The browser build's saved progress. A page keeps files between visits only in IndexedDB, so
// the store's folder, kPersistFolder, is an IndexedDB-backed folder (emscripten's IDBFS):
//
// - Loading: persist.pre.js (next to this header, given to the link with --pre-js) mounts the
//   folder and copies IndexedDB into it before main runs (a run dependency holds main back),
//   so the store opens on the progress of the last visit (a --memory-store run skips this). It
//   leaves what it found in Module.ridgelinePersist: {mounted, skipped, loadError, busy, again,
//   error, done}.
// - Saving: after each frame whose commit landed something (SettingsStore::landedCommits grew),
//   the folder is copied back to IndexedDB; a copy asked for while one runs follows it.
// - Trouble (private browsing, a full quota: the copy reports an error) is told to the player
//   in plain words, once when it starts and once when saving works again, as the desktop
//   tells of a store it cannot save.
//
// Everything but the folder's name exists only in the browser build.

#include <functional>
#include <string>

namespace rl {

class SettingsStore;

namespace web {

inline constexpr const char* kPersistFolder = "/persist";

#ifdef __EMSCRIPTEN__
class StoreMirror {
 public:
  // `tell` gets plain words for the player (a toast and a log line).
  explicit StoreMirror(std::function<void(const std::string&)> tell);
  StoreMirror(const StoreMirror&) = delete;
  StoreMirror& operator=(const StoreMirror&) = delete;

  // After a frame: copies the folder to IndexedDB when `store` (nullptr: none) landed a commit
  // since the last copy, and tells of a finished copy's trouble.
  void AfterFrame(const SettingsStore* store);
  // The last copy, at the end of the run (after the store's last save).
  static void CopyNow();
  // Whether the folder is kept between visits (it was loaded from IndexedDB).
  static bool Kept();

 private:
  std::function<void(const std::string&)> tell_;
  int copiedCommits_ = 0;
  int copiesSeen_ = 0;
  bool failing_ = false;
};
#endif

}  // namespace web
}  // namespace rl
