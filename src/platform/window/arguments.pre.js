// The browser build's command line, from the page's address (given to the link with --pre-js):
//   ?exec=FILE    runs FILE as --exec FILE does in the window; FILE is a path relative to the
//                 page (letters, digits, '_', '-', '.', '/', no "..", not absolute), fetched
//                 from the page's own folder before main runs, else looked for in the
//                 preloaded data
//   &seed=N       --seed N (digits only)
//   &memory-store --memory-store (also memory-store=1)
//   &bench-frames=N  --bench-frames N (digits only): after the console file, time N frames
// Nothing else in the address reaches the game, and no value is ever pasted into script text.
// A page that sets Module.arguments itself keeps its own.
(function() {
  if (Module['arguments'] || typeof location === 'undefined') return;
  var query = new URLSearchParams(location.search);
  var args = [];
  var exec = query.get('exec');
  if (exec !== null) {
    if (!/^[A-Za-z0-9_.\-\/]+$/.test(exec) || exec.charAt(0) === '/' || exec.split('/').indexOf('..') >= 0) {
      console.error('ridgeline: ?exec= takes a path inside the page\'s folder, not ' + JSON.stringify(exec));
    } else {
      var local = '/page/' + exec;
      args.push('--exec', exec);
      Module['preRun'] = [].concat(Module['preRun'] || []);
      Module['preRun'].push(function() {
        addRunDependency('ridgeline-exec');
        fetch(exec, {credentials: 'same-origin'}).then(function(response) {
          return response.ok ? response.arrayBuffer() : null;
        }).then(function(body) {
          if (body) {
            FS.mkdirTree(local.substring(0, local.lastIndexOf('/')));
            FS.writeFile(local, new Uint8Array(body));
            args[args.indexOf('--exec') + 1] = local;
          }
        }).catch(function() {}).then(function() {
          removeRunDependency('ridgeline-exec');
        });
      });
    }
  }
  var seed = query.get('seed');
  if (seed !== null) {
    if (/^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);
    else console.error('ridgeline: ?seed= takes a whole number, not ' + JSON.stringify(seed));
  }
  var bench = query.get('bench-frames');
  if (bench !== null) {
    if (/^[0-9]{1,6}$/.test(bench)) args.push('--bench-frames', bench);
    else console.error('ridgeline: ?bench-frames= takes a whole number, not ' + JSON.stringify(bench));
  }
  var memory = query.get('memory-store');
  if (memory !== null && memory !== '0') args.push('--memory-store');
  Module['arguments'] = args;
})();
