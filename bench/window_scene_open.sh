#!/bin/sh
# How long each scene takes to open in the window, counting its first frame: the medians of
# several runs of bench/every_scene.cfg under a virtual display (Mesa's software renderer),
# from the window's log lines "opened 'SCENE' in X ms (build B ms, first frame F ms)".
#
#   bench/window_scene_open.sh [BINARY] [RUNS]      (defaults: build/ridgeline, 5)
# The headless openings, without the GPU: build/bench/scene_open_bench.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
binary=${1:-$here/../build/ridgeline}
runs=${2:-5}
i=0
while [ "$i" -lt "$runs" ]; do
  xvfb-run -a -s "-screen 0 1024x768x24" "$binary" --memory-store --exec "$here/every_scene.cfg" 2>&1 | grep "Window: opened"
  i=$((i + 1))
done | sed "s/.*opened '\([^']*\)' in \([0-9.]*\) ms (build \([0-9.]*\) ms, first frame \([0-9.]*\) ms)/\1 \2 \3 \4/" |
  awk '
    { if (!($1 in n)) order[++scenes] = $1; k = ++n[$1]; total[$1, k] = $2; build[$1, k] = $3; first[$1, k] = $4 }
    function median(a, s, count,    i, j, t, v) {
      for (i = 1; i <= count; i++) v[i] = a[s, i]
      for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return count % 2 ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
    }
    END {
      printf "%-16s %9s %9s %12s  (medians of %d runs, ms)\n", "scene", "open", "build", "first frame", n[order[1]]
      for (s = 1; s <= scenes; s++) {
        name = order[s]
        printf "%-16s %9.1f %9.1f %12.1f\n", name, median(total, name, n[name]), median(build, name, n[name]), median(first, name, n[name])
      }
    }'
