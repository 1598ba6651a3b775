#!/bin/sh
# The windowed frame at each quality tier, at 1024 x 768 on Mesa's software renderer under a
# virtual display, llvmpipe on two threads and the process on two cores, through the scope of
# the heaviest rows: "Level4" with every animal group on (build/bench/heaviest_scene_window),
# its boar row (Boarlevel8), and "Level1" by night with its wolves (Wolflevel4). Medians over
# RUNS runs of the window's "bench:" line (FRAMES frames after the set-up).
#
#   bench/window_tiers.sh [BUILD] [RUNS] [FRAMES] [CORES]   (defaults: build, 3, 300, 2,3)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-3}
frames=${3:-300}
cores=${4:-2,3}
file=$(mktemp --suffix=.cfg)
trap 'rm -f "$file"' EXIT

median_of_runs() {
  i=0
  while [ "$i" -lt "$runs" ]; do
    LP_NUM_THREADS=2 taskset -c "$cores" xvfb-run -a -s "-screen 0 1024x768x24" "$@" 2>/dev/null | grep '^bench:' |
      sed 's/.*median \([0-9.]*\) ms.*/\1/'
    i=$((i + 1))
  done | sort -n | awk '{v[NR] = $1} END { if (NR == 0) { print "no bench line"; exit 1 } printf "%6.2f ms", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

night_wolves() {
  cat <<'CFG'
store Gun 1
set DragonCounter.totalanimals 4
set GUI_Controller.time_Limit 3600
load Level1
frames 2
press play
run 0.6
press zoomButton
frames 2
CFG
}

for tier in 1 2 3; do
  { echo "set render.quality $tier"; cat "$here/heaviest_scene.cfg"; } > "$file"
  every=$(median_of_runs "$build/bench/heaviest_scene_window" "$file" "$frames")
  { echo "set render.quality $tier"; echo "store Boarlevel8 1"; cat "$here/heaviest_scene.cfg"; } > "$file"
  boars=$(median_of_runs "$build/ridgeline" --memory-store --seed 1 --exec "$file" --bench-frames "$frames")
  { echo "set render.quality $tier"; echo "store Wolflevel4 1"; night_wolves; } > "$file"
  night=$(median_of_runs "$build/ridgeline" --memory-store --seed 1 --exec "$file" --bench-frames "$frames")
  echo "tier $tier: Level4 every group $every, Boarlevel8 $boars, Level1 night wolves $night"
done
