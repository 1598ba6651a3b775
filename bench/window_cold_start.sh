#!/bin/sh
# Cold start: from launching the game to its first frame of the main menu on the screen, in the
# window under a virtual display (Mesa's software renderer). The game logs "first frame shown
# N ms after the process started" (counted from the process's start, so the loading of the
# shared libraries is in it); this prints those of several runs and their median.
#
#   bench/window_cold_start.sh [BINARY] [RUNS]      (defaults: build/ridgeline, 7)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
binary=${1:-$here/../build/ridgeline}
runs=${2:-7}
i=0
while [ "$i" -lt "$runs" ]; do
  xvfb-run -a -s "-screen 0 1024x768x24" "$binary" --memory-store --frames 1 2>&1 | grep "first frame shown"
  i=$((i + 1))
done | sed 's/.*first frame shown \([0-9]*\) ms.*/\1/' | sort -n |
  awk '{ v[++n] = $1; line = line " " $1 }
       END { m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2; printf "first frame of the main menu, ms after launch:%s (median %d of %d runs)\n", line, m, n }'
