#pragma once
// The browser build's page around the canvas: what the window needs from the page that SDL
// does not give. Exists only in the browser build.
//
// The browser's back (a phone's back gesture or key) is the game's back key: the page keeps
// one history entry of its own on top, and a back that takes it away is put back and counted.

#ifdef __EMSCRIPTEN__

#include <functional>

namespace rl::web {

void TrapBackButton();    // from now on the browser's back stays on the page and is counted
int TakeBackPresses();    // how many backs came since the last call
void LeavePage();         // the game quit: the browser goes back to where the player came from
// The run is over: once the saved progress has been copied to IndexedDB (a reload from then on
// finds it), one line on the page's output ("ridgeline: ended with status N", which a browser
// test reads on the console) and the page's Module.ridgelineEnded(N), when it has one.
void TellRunEnded(int status);
// The art is ready (made or read back): copies the art cache's folder to IndexedDB when the page
// keeps it there (web/artcache.pre.js), one line on the page's output saying how many files it
// holds and how many are new. Until the copy ends, TellRunEnded waits for it.
void KeepArtCache();
// Runs `work` once, after the page has shown the game's first two frames (the browser paints
// a frame before it runs what was queued behind it), so slow work does not hold the first
// picture back, and after the art cache's folder has been read from IndexedDB (the read starts
// then too; web/artcache.pre.js). Called before the frames start (before RunWindow).
void AfterFirstFramesAndArtCache(std::function<void()> work);

}  // namespace rl::web

#endif
