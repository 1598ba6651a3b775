// The browser build's saved-progress folder (see WebStoreMirror.h): given to the link with
// --pre-js (with -lidbfs.js). Before main runs, /persist is mounted from IndexedDB and loaded;
// main waits for it through a run dependency. What happened is left in Module.ridgelinePersist
// for the game, which copies the folder back after each frame that saved something.
// A run with --memory-store (in Module.arguments) keeps nothing, so it does not wait for
// IndexedDB (which never answers under Chromium's --virtual-time-budget).
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  var p = Module['ridgelinePersist'] = {mounted: false, skipped: false, loadError: '', busy: false, again: false, error: '', done: 0};
  FS.mkdir('/persist');
  if ((Module['arguments'] || []).indexOf('--memory-store') >= 0) {
    p.skipped = true;
    return;
  }
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    p.loadError = 'it offers no IndexedDB';
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/persist');
  } catch (e) {
    p.loadError = String(e);
    return;
  }
  addRunDependency('ridgeline-persist');
  FS.syncfs(true, function(err) {
    if (err) p.loadError = String((err.name || '') + (err.message ? ': ' + err.message : '') || err);
    else p.mounted = true;
    removeRunDependency('ridgeline-persist');
  });
});
