#!/bin/sh
# The windowed frame of the heaviest hunting scene, "Level4", its hunt running (hint dismissed)
# and the scope up, at 1024 x 768 on Mesa's software renderer under a virtual display, with
# llvmpipe on two threads and the process on two cores. Medians over RUNS runs of the window's
# "bench:" line (FRAMES frames as fast as they go after bench/heaviest_scene.cfg set the hunt up;
# the hunt runs in real time meanwhile), for three set-ups of the scene:
#   every group   29 animals, through build/bench/heaviest_scene_window (no mission row sets it)
#   Eaglelevel7   the row with every eagle group (14 eagles), through the game itself
#   Boarlevel8    the row with every boar group (12 boars), through the game itself
#
#   bench/window_heaviest_scene.sh [BUILD] [RUNS] [FRAMES] [CORES]   (defaults: build, 3, 600, 2,3)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-3}
frames=${3:-600}
cores=${4:-2,3}
row=$(mktemp --suffix=.cfg)
trap 'rm -f "$row"' EXIT

# Prints "median-ms mean-ms p95-ms fps" for each of RUNS runs of the command after it.
runs_of() {
  i=0
  while [ "$i" -lt "$runs" ]; do
    LP_NUM_THREADS=2 taskset -c "$cores" xvfb-run -a -s "-screen 0 1024x768x24" "$@" 2>/dev/null | grep '^bench:' |
      sed 's/.*median \([0-9.]*\) ms, mean \([0-9.]*\) ms, p95 \([0-9.]*\) ms (\([0-9.]*\) fps)/\1 \2 \3 \4/'
    i=$((i + 1))
  done
}

# Medians of each column of the lines runs_of printed.
medians() {
  awk -v name="$1" '
    { for (c = 1; c <= 4; c++) v[c, NR] = $c }
    function median(c,    i, j, t, a) {
      for (i = 1; i <= NR; i++) a[i] = v[c, i]
      for (i = 1; i <= NR; i++) for (j = i + 1; j <= NR; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
    }
    END {
      if (NR == 0) { printf "%-14s no bench line (did the run fail?)\n", name; exit 1 }
      printf "%-14s median %6.2f ms, mean %6.2f ms, p95 %6.2f ms, %6.1f fps  (medians of %d runs)\n", name, median(1), median(2), median(3), median(4), NR
    }'
}

runs_of "$build/bench/heaviest_scene_window" "$here/heaviest_scene.cfg" "$frames" | medians "every group"
for flag in Eaglelevel7 Boarlevel8; do
  { echo "store $flag 1"; cat "$here/heaviest_scene.cfg"; } > "$row"
  runs_of "$build/ridgeline" --memory-store --seed 1 --exec "$row" --bench-frames "$frames" | medians "$flag"
done
