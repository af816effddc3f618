#!/usr/bin/env bash
# Start-up of the movie view: runs first_frame on a movie of one colour in a
# program folder of its own, and reports the time from process start to the
# first frame and the memory (PSS) of the whole process tree, web engine
# processes included, a moment after the first frame.
#
#   bench/movie/first_frame.sh [build folder (default: build)] [runs (default: 5)]
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/../.."
build=${1:-build}
runs=${2:-5}
program=$(cd "$build" && pwd)/program
binary=$build/bin/first_frame
[ -x "$binary" ] || { echo "build $binary first (cmake --build $build --target first_frame)" >&2; exit 1; }

source bench/common.sh
on_own_display "$self" "$build" "$runs"
export_web_engine_environment

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/movie"
ln -s "$program/ruffle" "$work/ruffle"
ln -s "$program/fonts" "$work/fonts"
ffmpeg -loglevel error -f lavfi -i color=c=red:s=640x480:d=5:r=12 -c:v flv -f swf "$work/movie/red.swf"

source bench/process_tree.sh

run_once() {
  local out=$work/out pid ms pss
  : >"$out"
  "$binary" "$work" "$work/movie/red.swf" 3 >"$out" 2>"$work/err" &
  pid=$!
  while ! grep -q first_frame_ms "$out" && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  ms=$(awk '/first_frame_ms/ {print $2}' "$out")
  [ -n "$ms" ] || { cat "$work/err" >&2; wait "$pid" || true; return 1; }
  sleep 1
  pss=$(tree_pss "$pid")
  wait "$pid"
  echo "$ms $pss"
}

echo "run  first frame (ms)  tree PSS (MiB)"
for i in $(seq 1 "$runs"); do
  read -r ms pss < <(run_once)
  awk -v i="$i" -v ms="$ms" -v pss="$pss" 'BEGIN { printf "%3d  %16d  %14.1f\n", i, ms, pss / 1024 }'
done
