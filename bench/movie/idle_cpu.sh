#!/usr/bin/env bash
# CPU of the movie view's process tree (web engine processes included) while
# nothing changes on the screen: a movie of one frame standing still, the same
# with the window minimized, and for comparison a movie that plays. Each is
# measured over a stretch after the first frame and printed as % of one core.
#
#   bench/movie/idle_cpu.sh [build folder (default: build)] [seconds (default: 10)]
#
# The figures are only meaningful on an otherwise idle machine.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/../.."
build=${1:-build}
seconds=${2:-10}
program=$(cd "$build" && pwd)/program
binary=$build/bin/first_frame
[ -x "$binary" ] || { echo "build $binary first (cmake --build $build --target first_frame)" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$self" "$build" "$seconds"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/movie"
ln -s "$program/ruffle" "$work/ruffle"
ln -s "$program/fonts" "$work/fonts"
ffmpeg -loglevel error -f lavfi -i color=c=red:s=640x480:d=1:r=1 -frames:v 1 -c:v flv -f swf "$work/movie/one_frame.swf"
ffmpeg -loglevel error -f lavfi -i testsrc=s=640x480:d=60:r=12 -c:v flv -f swf "$work/movie/playing.swf"

export QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-$([ "$(id -u)" -eq 0 ] && echo 1 || echo 0)}
export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}
export QT_QUICK_BACKEND=${QT_QUICK_BACKEND:-software}

# CPU clock ticks (user + system) of a process and all its descendants.
tree_ticks() {
  local pid=$1 total child
  total=$(awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
    total=$((total + $(tree_ticks "$child")))
  done
  echo "$total"
}

# measure MOVIE [minimized]: % of a core over $seconds, 2 s after the first frame.
measure() {
  local out=$work/out pid before after
  : >"$out"
  "$binary" "$work" "$work/movie/$1" $((seconds + 4)) ${2:-} >"$out" 2>"$work/err" &
  pid=$!
  while ! grep -q first_frame_ms "$out" && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  grep -q first_frame_ms "$out" || { cat "$work/err" >&2; wait "$pid" || true; return 1; }
  sleep 2
  before=$(tree_ticks "$pid")
  sleep "$seconds"
  after=$(tree_ticks "$pid")
  wait "$pid" || true
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

printf '%-44s %s\n' "what (process tree)" "% of a core"
printf '%-44s %s\n' "one-frame movie standing still" "$(measure one_frame.swf)"
printf '%-44s %s\n' "one-frame movie, window minimized" "$(measure one_frame.swf minimized)"
printf '%-44s %s\n' "movie playing at 12 frames/s" "$(measure playing.swf)"
printf '%-44s %s\n' "movie playing, window minimized" "$(measure playing.swf minimized)"
