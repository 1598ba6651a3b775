#include "platform/window/WebPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>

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
  std::printf("ridgeline: ended with status %d\n", status);
  std::fflush(stdout);
  EM_ASM({ if (typeof Module.ridgelineEnded === "function") Module.ridgelineEnded($0); }, status);
}

}  // namespace rl::web

#endif
