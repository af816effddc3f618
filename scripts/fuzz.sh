#!/usr/bin/env bash
# fuzz.sh build            builds the libFuzzer targets (clang) into build-fuzz
# fuzz.sh run NAME SECONDS  runs one of them for a bounded time on its corpus
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build-fuzz"
case "$1" in
  build)
    generator=(); command -v ninja >/dev/null && [ ! -f "$dir/CMakeCache.txt" ] && generator=(-G Ninja)
    cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DORVANTA_FUZZ=ON -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF >/dev/null
    cmake --build "$dir" --target fuzzers --parallel "$(nproc)"
    ;;
  run)
    name=$2 seconds=$3
    corpus="$dir/corpus/$name"
    mkdir -p "$corpus"
    seeds=(); [ -d "$root/tests/data/fuzz/$name" ] && seeds=("$root/tests/data/fuzz/$name")
    "$dir/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 "$corpus" "${seeds[@]}"
    ;;
  *) echo "usage: fuzz.sh build | run NAME SECONDS" >&2; exit 2 ;;
esac
