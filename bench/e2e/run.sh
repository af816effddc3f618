#!/usr/bin/env bash
# The real program timed as a user sees it: runs e2e_timings (see
# e2e_timings.cpp) several times, each on a fresh start of the program, and
# prints every figure per run and its median over the runs.
#
#   bench/e2e/run.sh [build folder (default: build, a Release build)] [runs (default: 3)] [page changes (default: 100)]
#
# Make the Release build first: scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/../.."
build=${1:-build}
runs=${2:-3}
changes=${3:-100}
binary=$build/bin/e2e_timings
[ -x "$binary" ] || { echo "build $binary first (cmake --build $build --target e2e_timings)" >&2; exit 1; }

# A display of its own: the runs move the pointer and read the screen.
if [ -z "${ORVANTA_E2E_OWN_DISPLAY:-}" ]; then
  export ORVANTA_E2E_OWN_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$self" "$build" "$runs" "$changes"
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
for run in $(seq 1 "$runs"); do
  "$binary" "$build/program" "$changes" | sed "s/^/$run /" >>"$out"
done

printf '%-36s' "figure (ms, MiB)"
for run in $(seq 1 "$runs"); do printf '%9s' "run $run"; done
printf '%10s\n' median
awk -v runs="$runs" '
  { value[$2, $1] = $3; if (!($2 in seen)) { seen[$2] = 1; order[++n] = $2 } }
  END {
    for (i = 1; i <= n; i++) {
      name = order[i]; line = sprintf("%-36s", name); m = 0
      for (r = 1; r <= runs; r++) { v[r] = value[name, r]; line = line sprintf("%9.1f", v[r]) }
      # median by insertion sort of the runs
      for (a = 2; a <= runs; a++) for (b = a; b > 1 && v[b - 1] > v[b]; b--) { t = v[b]; v[b] = v[b - 1]; v[b - 1] = t }
      med = runs % 2 ? v[(runs + 1) / 2] : (v[runs / 2] + v[runs / 2 + 1]) / 2
      print line sprintf("%10.1f", med)
    }
  }' "$out"
