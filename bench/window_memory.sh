#!/bin/sh
# The window's peak memory (maximum resident set size) in the first menu and after opening
# every scene in turn (bench/every_scene.cfg), as medians of several runs under a virtual
# display with Mesa's software renderer.
#
#   bench/window_memory.sh [BINARY] [RUNS]      (defaults: build/ridgeline, 5)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
binary=${1:-$here/../build/ridgeline}
runs=${2:-5}
menu=$(mktemp --suffix=.cfg)
trap 'rm -f "$menu"' EXIT
echo "frames 3" > "$menu"

# Prints the median peak, in MB, of RUNS runs of the window with the console file $1.
peak() {
  i=0
  while [ "$i" -lt "$runs" ]; do
    xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/time -v "$binary" --memory-store --exec "$1" 2>&1 >/dev/null |
      awk '/Maximum resident set size/ {print $6}'
    i=$((i + 1))
  done | sort -n | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f MB (median of %d runs, %.1f to %.1f)\n", m / 1024, NR, v[1] / 1024, v[NR] / 1024}'
}

echo "first menu:          $(peak "$menu")"
echo "after every scene:   $(peak "$here/every_scene.cfg")"
