#!/usr/bin/env bash
# due_command.sh BUILD [RUNS]: wall time of `orvanta-study due` on three
# years of daily use (the median of RUNS runs, 11 by default).
set -euo pipefail
build=$1; runs=${2:-11}
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
"$build/bench/study/make_three_years" "$dir/study.sqlite"
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/program/orvanta-study" --db "$dir/study.sqlite" due >/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "orvanta-study due: median " a[int((NR+1)/2)] " ms of " NR " runs"}'
