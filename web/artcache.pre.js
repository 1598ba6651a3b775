// The browser build's art cache: the textures and models the game makes from its recipes, kept
// between visits in IndexedDB (an IDBFS folder), so a returning player's page reads them back
// instead of making them again. Given to the link with --pre-js (with -lidbfs.js).
//
// The cache's folder is $XDG_CACHE_HOME/ridgeline/art (src/art/Cache.h); the page sets
// XDG_CACHE_HOME to /cache and mounts the folder before main. It is read from IndexedDB only
// after the first menu frame (rl::web::AfterFirstFramesAndArtCache calls
// Module.ridgelineArt.startReading, then makes the art once the read is over): opening a second
// database while the saved progress loads held that frame back by about a tenth of a second.
// After the art is ready the game calls rl::web::KeepArtCache, which copies the folder back.
// What happened is left in Module.ridgelineArt: {folder, reading, mounted, loaded, busy, again,
// error}.
//
// A browser without IndexedDB, or a run with --memory-store (which keeps nothing), makes the
// art in memory each visit, and says so. A cache that cannot be read is only slower: the art is
// made again, never missing.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  ENV['XDG_CACHE_HOME'] = '/cache';
  var a = Module['ridgelineArt'] = {folder: '/cache/ridgeline/art', reading: false, mounted: false, loaded: 0, busy: false, again: false, error: ''};
  FS.mkdirTree(a.folder);
  var memory = function(why) {
    a.error = why;
    out('art cache: made in memory each visit (' + why + ')');
  };
  if ((Module['arguments'] || []).indexOf('--memory-store') >= 0) return memory('a run that keeps nothing');
  if (typeof indexedDB === 'undefined' || !indexedDB) return memory('the browser offers no IndexedDB');
  // The folder copies only when the art asks: the saved progress's copies (FS.syncfs, which
  // copies every IndexedDB folder) skip it, so they neither cost the art's files each time nor
  // copy a folder still being read, which would take the unread files out of IndexedDB.
  var type = Object.create(IDBFS);
  type.syncfs = function(mount, populate, done) { done(null); };
  try {
    FS.mount(type, {}, a.folder);
  } catch (e) {
    return memory(String(e));
  }
  a.mount = FS.lookupPath(a.folder).node.mount;
  a.startReading = function() {
    a.startReading = null;  // once
    a.reading = true;
    IDBFS.syncfs(a.mount, true, function(err) {
      a.reading = false;
      if (err) {
        memory('IndexedDB could not be read: ' + String((err.name || '') + (err.message ? ': ' + err.message : '') || err));
      } else {
        a.mounted = true;
        a.loaded = FS.readdir(a.folder).length - 2;  // less "." and ".."
        out('art cache: ' + a.loaded + ' files read from IndexedDB');
      }
    });
  };
});
