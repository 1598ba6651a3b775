#!/usr/bin/env bash
# The web page's figures in headless Chromium (WebGL 2 on SwiftShader, no GPU): the download's
# sizes (and gzipped), the time from the page's load to its first menu frame, and the frame of
# the heaviest hunts through the game itself (the largest eagle and boar rows of "Level4", the
# scope up), at 1024 x 768 and at a phone's two device pixels a point, and the boar row at each
# quality tier. Medians over RUNS runs.
#
#   bench/web_page.sh [BUILD-WEB] [RUNS]   (defaults: build-web, 3; scripts/web-build makes it)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$(cd "${1:-$here/../build-web}" && pwd)
runs=${2:-3}
site=$(mktemp -d)
cleanup() { [ -n "${server:-}" ] && kill "$server" 2>/dev/null; rm -rf "$site"; }
trap cleanup EXIT

for f in ridgeline.wasm ridgeline.js ridgeline.data; do
  printf '%-16s %6.2f MB, gzipped %5.2f MB\n' "$f" "$(stat -c %s "$page/$f" | awk '{print $1 / 1e6}')" \
    "$(gzip -9 -c "$page/$f" | wc -c | awk '{print $1 / 1e6}')"
done

for f in "$page"/ridgeline.*; do ln -s "$f" "$site/"; done
printf 'frames 2\n' >"$site/menu.cfg"
for row in Eaglelevel7 Boarlevel8; do
  { echo "store $row 1"; cat "$here/heaviest_scene.cfg"; } >"$site/$row.cfg"
done
for tier in 1 2 3; do
  { echo "set render.quality $tier"; cat "$site/Boarlevel8.cfg"; } >"$site/Boarlevel8-tier$tier.cfg"
done
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
sleep 1

visit() {  # QUERY [PAGE_SCALE]: the page's console lines
  local profile
  profile=$(mktemp -d)
  PAGE_SCALE=${2:-2} node "$here/../tests/web/browser.mjs" "http://127.0.0.1:$port/ridgeline.html?$1" \
    '^ridgeline: ended with status' 300 "$profile" 2>&1 || true
  rm -rf "$profile"
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

for _ in $(seq "$runs"); do
  visit 'exec=menu.cfg&seed=1&memory-store' | sed -n 's/.*first frame shown \([0-9]*\) ms.*/\1/p'
done | median | xargs printf 'first menu frame after the page loaded: median %s ms\n'
for row in Eaglelevel7 Boarlevel8; do
  for scale in 1 2; do
    for _ in $(seq "$runs"); do
      visit "exec=$row.cfg&seed=1&memory-store&bench-frames=300" "$scale" | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p'
    done | median | xargs printf "$row at $((1024 * scale)) x $((768 * scale)): median frame %s ms\\n"
  done
done
# Each quality tier on the boar row, at 1024 x 768 (a console file's run keeps the tier it sets).
for tier in 1 2 3; do
  for _ in $(seq "$runs"); do
    visit "exec=Boarlevel8-tier$tier.cfg&seed=1&memory-store&bench-frames=300" 1 | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p'
  done | median | xargs printf "Boarlevel8 at tier $tier, 1024 x 768: median frame %s ms\\n"
done
