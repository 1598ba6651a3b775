#include "platform/window/WebPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <utility>

namespace rl::web {

void TrapBackButton() {
  EM_ASM({
    if (Module.ridgelineBack) return;
    var back = Module.ridgelineBack = {};  // no top-level commas here: EM_ASM is a macro
    back.presses = 0;
    history.pushState({ridgeline: true}, "");
    back.listener = function() {
      history.pushState({ridgeline: true}, "");
      back.presses++;
    };
    window.addEventListener("popstate", back.listener);
  });
}

int TakeBackPresses() {
  return EM_ASM_INT({
    var back = Module.ridgelineBack;
    if (!back) return 0;
    var n = back.presses;
    back.presses = 0;
    return n;
  });
}

void LeavePage() {
  EM_ASM({
    var back = Module.ridgelineBack;
    if (back) window.removeEventListener("popstate", back.listener);
    history.go(back ? -2 : -1);  // past the page's own entry, then the page itself
  });
}

void TellRunEnded(int status) {
  EM_ASM({
    var status = $0;
    var told = function() {
      var p = Module.ridgelinePersist;
      var a = Module.ridgelineArt;
      if ((p && (p.busy || p.again)) || (a && (a.busy || a.again))) {
        setTimeout(told, 10);  // a reload now could lose the copy still being written
        return;
      }
      out("ridgeline: ended with status " + status);
      if (typeof Module.ridgelineEnded === "function") Module.ridgelineEnded(status);
    };
    told();
  }, status);
}

void KeepArtCache() {
  EM_ASM({
    var a = Module.ridgelineArt;
    if (!a || !a.mounted) return;
    if (a.busy) {
      a.again = true;  // the running copy may have missed the newest files
      return;
    }
    var copy = function() {
      a.busy = true;
      a.again = false;
      var files = FS.readdir(a.folder).length - 2;
      IDBFS.syncfs(a.mount, false, function(err) {
        a.busy = false;
        if (err) {
          a.error = String((err.name || "") + (err.message ? ": " + err.message : "") || err);
          out("art cache: copying to IndexedDB failed (" + a.error + "); the next visit makes the art again");
        } else {
          out("art cache: " + files + " files kept in IndexedDB, " + Math.max(0, files - a.loaded) + " of them new");
        }
        if (a.again) copy();
      });
    };
    copy();
  });
}

namespace {

std::function<void()>& FirstFramesWork() {
  static std::function<void()> work;
  return work;
}

bool ArtCacheReading() {
  return EM_ASM_INT({ return Module.ridgelineArt && Module.ridgelineArt.reading ? 1 : 0; }) != 0;
}

// The work, once the art cache is read; looked at again every 10 ms until then.
void RunFirstFramesWork(void*) {
  if (ArtCacheReading()) {
    emscripten_async_call(RunFirstFramesWork, nullptr, 10);
    return;
  }
  std::function<void()> work = std::move(FirstFramesWork());
  FirstFramesWork() = nullptr;
  if (work) work();
}

// One animation frame's callback before each of the game's first two frames (it was asked for
// before the game's loop asked for its own); before the second, the art cache's read starts,
// and a task is queued behind that frame: it runs once the frame is painted.
EM_BOOL BeforeFrame(double, void* framesLeft) {
  const auto left = reinterpret_cast<std::intptr_t>(framesLeft) - 1;
  if (left > 0) {
    emscripten_request_animation_frame(BeforeFrame, reinterpret_cast<void*>(left));
  } else {
    EM_ASM({
      var a = Module.ridgelineArt;
      if (a && a.startReading) a.startReading();
    });
    emscripten_async_call(RunFirstFramesWork, nullptr, 0);
  }
  return EM_FALSE;
}

}  // namespace

void AfterFirstFramesAndArtCache(std::function<void()> work) {
  FirstFramesWork() = std::move(work);
  emscripten_request_animation_frame(BeforeFrame, reinterpret_cast<void*>(std::intptr_t{2}));
}

}  // namespace rl::web

#endif
