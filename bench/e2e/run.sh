#!/usr/bin/env bash
# The real program timed as a user sees it: runs e2e_timings (see
# e2e_timings.cpp) several times, each on a fresh start of the program, and
# prints every figure per run and its median over the runs.
#
#   bench/e2e/run.sh [build folder (default: build, a Release build)] [runs (default: 3)] [page changes (default: 100)] [--video]
#
# --video pages through lesson-text movies with video frames and an MP3
# stream instead of drawn ones.
#
# Make the Release build first: scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/../.."
build=${1:-build}
runs=${2:-3}
changes=${3:-100}
video=${4:-}
binary=$build/bin/e2e_timings
[ -x "$binary" ] || { echo "build $binary first (cmake --build $build --target e2e_timings)" >&2; exit 1; }

source bench/common.sh
on_own_display "$self" "$build" "$runs" "$changes" $video
export_web_engine_environment

out=$(mktemp)
trap 'rm -f "$out"' EXIT
for run in $(seq 1 "$runs"); do
  "$binary" "$build/program" "$changes" $video | sed "s/^/$run /" >>"$out"
done

printf '%-36s' "figure (ms, MiB)"
for run in $(seq 1 "$runs"); do printf '%9s' "run $run"; done
printf '%10s\n' median
# Lines of "run figure value"; the figures in the order the first run gave them.
for figure in $(awk '$1 == 1 { print $2 }' "$out"); do
  printf '%-36s' "$figure"
  awk -v f="$figure" '$2 == f { printf "%9.1f", $3 }' "$out"
  printf '%10.1f\n' "$(awk -v f="$figure" '$2 == f { print $3 }' "$out" | median)"
done
