// The browser build's art cache: the textures and models the game makes from its recipes, kept
// between visits in IndexedDB (an IDBFS folder), so a returning player's page reads them back
// instead of making them again. Given to the link with --pre-js (with -lidbfs.js).
//
// The cache's folder is $XDG_CACHE_HOME/ridgeline/art (src/art/Cache.h); the page sets
// XDG_CACHE_HOME to /cache before main, mounts the folder and copies IndexedDB into it while
// the saved progress loads (both hold main back through run dependencies, and wait for the same
// database engine, so this adds little). After the art is ready the game calls
// rl::web::KeepArtCache, which copies the folder back. What happened is left in
// Module.ridgelineArt: {folder, mounted, loaded, busy, again, error}.
//
// A browser without IndexedDB, or a run with --memory-store (which keeps nothing), makes the
// art in memory each visit, and says so. A cache that cannot be read is only slower: the art is
// made again, never missing.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  ENV['XDG_CACHE_HOME'] = '/cache';
  var a = Module['ridgelineArt'] = {folder: '/cache/ridgeline/art', mounted: false, loaded: 0, busy: false, again: false, error: ''};
  FS.mkdirTree(a.folder);
  var memory = function(why) {
    a.error = why;
    out('art cache: made in memory each visit (' + why + ')');
  };
  if ((Module['arguments'] || []).indexOf('--memory-store') >= 0) return memory('a run that keeps nothing');
  if (typeof indexedDB === 'undefined' || !indexedDB) return memory('the browser offers no IndexedDB');
  try {
    FS.mount(IDBFS, {}, a.folder);
  } catch (e) {
    return memory(String(e));
  }
  a.mount = FS.lookupPath(a.folder).node.mount;
  addRunDependency('ridgeline-art');
  IDBFS.syncfs(a.mount, true, function(err) {
    if (err) {
      memory('IndexedDB could not be read: ' + String((err.name || '') + (err.message ? ': ' + err.message : '') || err));
    } else {
      a.mounted = true;
      a.loaded = FS.readdir(a.folder).length - 2;  // less "." and ".."
      out('art cache: ' + a.loaded + ' files read from IndexedDB');
    }
    removeRunDependency('ridgeline-art');
  });
});
