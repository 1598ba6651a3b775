#include "platform/store/WebStoreMirror.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <utility>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace rl::web {
namespace {

// Starts a copy of the folder to IndexedDB, or asks for one more when a copy is running (the
// running one may have missed the latest commit).
void StartCopy() {
  EM_ASM({
    var p = Module.ridgelinePersist;
    if (!p || !p.mounted) return;
    if (p.busy) {
      p.again = true;
      return;
    }
    var copy = function() {
      p.busy = true;
      p.again = false;
      FS.syncfs(false, function(err) {
        p.busy = false;
        p.error = err ? String((err.name || "") + (err.message ? ": " + err.message : "") || err) : "";
        p.done++;
        if (p.again) copy();
      });
    };
    copy();
  });
}

// The number of copies finished so far, and the last one's error ("" when it worked).
int CopiesDone(std::string& error) {
  char text[256] = {};
  const int done = EM_ASM_INT({
    var p = Module.ridgelinePersist;
    if (!p) return 0;
    stringToUTF8(p.error || "", $0, $1);
    return p.done;
  }, text, static_cast<int>(sizeof text));
  error = text;
  return done;
}

std::string LoadError() {
  char text[256] = {};
  EM_ASM({
    var p = Module.ridgelinePersist;
    stringToUTF8(p ? (p.loadError || "") : "the page did not prepare the saved-progress folder", $0, $1);
  }, text, static_cast<int>(sizeof text));
  return text;
}

}  // namespace

bool StoreMirror::Kept() {
  return EM_ASM_INT({ return Module.ridgelinePersist && Module.ridgelinePersist.mounted ? 1 : 0; }) != 0;
}

StoreMirror::StoreMirror(std::function<void(const std::string&)> tell) : tell_(std::move(tell)) {
  // A run on a memory-only store (--memory-store) asked for nothing to be kept.
  if (Kept() || EM_ASM_INT({ return Module.ridgelinePersist && Module.ridgelinePersist.skipped ? 1 : 0; })) return;
  const std::string why = LoadError();
  Log("store: " + std::string(kPersistFolder) + " is not kept in IndexedDB: " + why);
  tell_("This browser does not keep the game's saved progress (" + why +
        "); progress made in this visit is lost when the page closes.");
}

void StoreMirror::AfterFrame(const SettingsStore* store) {
  if (store && store->landedCommits() != copiedCommits_) {
    copiedCommits_ = store->landedCommits();
    StartCopy();
  }
  std::string error;
  const int done = CopiesDone(error);
  if (done == copiesSeen_) return;
  copiesSeen_ = done;
  if (!error.empty() && !failing_) {
    failing_ = true;
    Log("store: copying " + std::string(kPersistFolder) + " to IndexedDB failed: " + error);
    tell_("Progress cannot be saved in this browser now (" + error + "). The game keeps trying.");
  } else if (error.empty() && failing_) {
    failing_ = false;
    Log("store: copying " + std::string(kPersistFolder) + " to IndexedDB works again");
    tell_("Progress is saved in this browser again.");
  }
}

void StoreMirror::CopyNow() { StartCopy(); }

}  // namespace rl::web

#endif
