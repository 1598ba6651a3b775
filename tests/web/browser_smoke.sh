#!/usr/bin/env bash
# The browser smoke test: the web page built from these sources, served on 127.0.0.1 and
# opened in headless Chromium (WebGL 2 on SwiftShader) as a phone held in landscape. The first
# visit goes from the first menu into the wolf's first mission and wins it with the automated
# hunter; a screenshot is taken of the hunt; a second visit, in the same browser profile, finds
# the progress kept, RATE opening the store page in a new tab and the browser's back raising the
# exit dialogue; a third puts two fingers on the screen at once, one turning the look while
# the other fires (the shot calls the page's vibration, which the test counts), and a fourth
# does the same at one pixel a point instead of two: the same share of the screen turns the look
# as far. The generated art is made after the first menu frame and kept in IndexedDB, and the
# reload reads it back instead of making it again. It fails on any failed expectation, page
# error or timeout, and skips (exit 77) only when Chromium cannot start at all, saying so.
#
#   tests/web/browser_smoke.sh BUILD-WEB-DIR OUT-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page_dir=${1:?usage: browser_smoke.sh BUILD-WEB-DIR OUT-DIR}
out=${2:?usage: browser_smoke.sh BUILD-WEB-DIR OUT-DIR}
mkdir -p "$out"
profile=$(mktemp -d)
site=$(mktemp -d)
server_log=$(mktemp)
cleanup() { [ -n "${server:-}" ] && kill "$server" 2>/dev/null; rm -rf "$profile" "$site" "$server_log"; }
trap cleanup EXIT

# What is served: the page, and the console files it is told to run (?exec= fetches them from
# beside the page).
page_dir=$(cd "$page_dir" && pwd)
for f in "$page_dir"/ridgeline.*; do ln -s "$f" "$site/"; done
mkdir "$site/smoke"
cp "$here"/smoke_*.cfg "$site/smoke/"

# A free port on the loopback address only: nothing is served to the network.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$server_log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

visit() {  # NAME CONSOLE-FILE [SHOT-AT SHOT]: the page's console goes to OUT-DIR/NAME.log
  local name=$1 file=$2 status=0
  node "$here/browser.mjs" "http://127.0.0.1:$port/ridgeline.html?exec=smoke/${file}&seed=1${QUERY:-}" '^ridgeline: ended with status' 600 "$profile" "${3:-}" "${4:-}" \
    >"$out/$name.log" 2>&1 || status=$?
  if [ "$status" -eq 3 ]; then
    cat "$out/$name.log" >&2
    echo "SKIPPED: Chromium cannot start here, so the page was not tested in a browser" >&2
    exit 77
  fi
  # The run ends with its status once its progress is in the browser's storage.
  if [ "$status" -ne 0 ] || ! grep -q '^console: ridgeline: ended with status 0$' "$out/$name.log" ||
     grep -qE 'expect failed|: error:|page error' "$out/$name.log"; then
    cat "$out/$name.log" >&2
    echo "FAILED: the $name visit did not go as expected (browser status $status; the page's console above)" >&2
    exit 1
  fi
  grep -E '^console: (autohunt: won|store\.)' "$out/$name.log" || true
}

visit first smoke_hunt.cfg '^autohunt: shot 1 ' "$out/web-hunt.png"
grep -q '^console: autohunt: won' "$out/first.log" || { echo "FAILED: the hunt was not won" >&2; exit 1; }
node "$here/picture_check.mjs" "$out/web-hunt.png" || { echo "FAILED: the hunt's screenshot is blank" >&2; exit 1; }
TAP_AT='^scene = Newmenu' TAP_POINT=885,595 BACK_AT='^menu.MenuScript.exitdialogue = ' visit reload smoke_reload.cfg
grep -qxF 'tab: https://ridgeline.example/store/ridgeline' "$out/reload.log" ||
  { echo "FAILED: RATE opened no tab with the game's store page" >&2; exit 1; }

# The generated art: the first visit makes it after its first menu frame (never holding that
# frame back) and keeps it in IndexedDB; the reload reads every file back and makes none.
art_line() {  # LOG PATTERN: the first console line of the page's log matching PATTERN
  grep -m 1 -E "^console: (\[log\] )?$2" "$1" || true
}
art_check() {  # LOG: the art's line, after the first frame's
  local art frame
  art=$(grep -n -m 1 -E '^console: (\[log\] )?Art: .* ready in ' "$1" | cut -d: -f1)
  frame=$(grep -n -m 1 -E '^console: (\[log\] )?Window: first frame shown' "$1" | cut -d: -f1)
  if [ -z "$art" ] || [ -z "$frame" ] || [ "$art" -lt "$frame" ]; then
    echo "FAILED: in $(basename "$1") the art was not made after the first frame (art's line ${art:-missing}, first frame's ${frame:-missing})" >&2
    exit 1
  fi
}
art_check "$out/first.log"
art_check "$out/reload.log"
made=$(art_line "$out/first.log" 'Art: ' | sed -n 's/.*(\([0-9]*\) files made).*/\1/p')
kept=$(art_line "$out/first.log" 'art cache: [0-9]+ files kept' | sed -n 's/.*art cache: \([0-9]*\) files kept.*/\1/p')
read_back=$(art_line "$out/reload.log" 'art cache: [0-9]+ files read' | sed -n 's/.*art cache: \([0-9]*\) files read.*/\1/p')
remade=$(art_line "$out/reload.log" 'Art: ' | sed -n 's/.*(\([0-9]*\) files made).*/\1/p')
if [ -z "$made" ] || [ "$made" -lt 1 ] || [ "${kept:-0}" -lt "$made" ]; then
  echo "FAILED: the first visit made ${made:-no} art files and kept ${kept:-none} in IndexedDB" >&2
  exit 1
fi
if [ "${read_back:-0}" != "$kept" ] || [ "${remade:-}" != 0 ]; then
  echo "FAILED: the reload read ${read_back:-no} art files of the $kept kept and made ${remade:-unknown} again" >&2
  exit 1
fi
echo "The art: $made files made after the first menu frame and kept; the reload read them back and made none."
# Two fingers at once, in a hunt of its own that keeps nothing: the look turns while the other
# finger fires, and the shot calls the page's vibration. Then the same at one pixel a point.
turn_of() {  # LOG: how far the look turned between the two angles the visit printed
  local turns before after
  turns=$(sed -n 's/^console: FPSController.rotationX = //p' "$1" | tr '\n' ' ')
  read -r before after <<<"$turns"
  if [ -z "${after:-}" ] || [ "$before" = "$after" ]; then
    echo "FAILED: the look did not turn under the dragging finger in $(basename "$1") (rotationX: ${turns:-none})" >&2
    exit 1
  fi
  awk -v a="$after" -v b="$before" 'BEGIN { print a - b }'
}
QUERY='&memory-store' TOUCH_AT='^FPSController.rotationX = ' visit touch smoke_touch.cfg
dense=$(turn_of "$out/touch.log") || exit 1
buzzes=$(grep -c '^console: vibrate: ' "$out/touch.log" || true)
asked=$(sed -n 's/^console: platform.vibrations = //p' "$out/touch.log")
if [ "$buzzes" -lt 1 ] || [ "$buzzes" != "$asked" ]; then
  echo "FAILED: the shot did not call the page's vibration once (navigator.vibrate called $buzzes times, the game asked ${asked:-never})" >&2
  exit 1
fi
PAGE_SCALE=1 QUERY='&memory-store' TOUCH_AT='^FPSController.rotationX = ' visit touch-1x smoke_touch.cfg
plain=$(turn_of "$out/touch-1x.log") || exit 1
# The drag of 200 points is 200 units of the 1024-point-wide reference canvas at either density,
# a turn of twice 200 × 15 / 60 degrees once the view has come to rest.
if ! awk -v d="$dense" -v p="$plain" 'BEGIN { exit !(d > 95 && d < 105 && p > 95 && p < 105) }'; then
  echo "FAILED: the same drag turned the look $dense degrees at two pixels a point and $plain at one" >&2
  exit 1
fi
echo "The same drag turned the look $dense degrees at two pixels a point and $plain at one."
echo "The page works in a browser: the hunt was won, its progress kept across a reload, RATE opened the store page in a new tab, the back button raised the exit dialogue, two fingers looked and fired at once (and the shot buzzed), and the aim turned alike at two pixel densities."

