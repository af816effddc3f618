#!/usr/bin/env bash
# The README's performance table: every figure of the real program beside the
# same figure of the bare reference player (Ruffle in one web view and nothing
# else, bench/reference), both measured in this run on this machine.
#
#   bench/table.sh [build folder (default: build, a Release build)] [runs (default: 5)] [page changes (default: 2000)]
#
# Make the Release build first: scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
# The figures mean something only on a machine doing nothing else.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
build=$(realpath "${1:-build}")
runs=${2:-5}
changes=${3:-2000}
[ -x "$build/program/orvanta" ] && [ -x "$build/bin/e2e_timings" ] ||
  { echo "build $build first (scripts/build.sh $build -DCMAKE_BUILD_TYPE=Release)" >&2; exit 1; }

source bench/common.sh
on_own_display "$self" "$build" "$runs" "$changes"
export_web_engine_environment

reference=$build/reference
bench/reference/build.sh "$reference" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Our program on the demo, the installation prompt answered so that nothing
# covers the movie.
cp -a "$build/program" "$work/ours"
mkdir -p "$work/ours/setting"
printf '[study]\r\nkecheng=第一课\r\nwenjianjia=1\r\nkewen=3\r\ndanci=1\r\n[setup]\r\nanzhuang=shi\r\n' \
  >"$work/ours/setting/system.ini"
intro=$work/ours/movie/head.swf
intro_rgb="54 125 161"  # the intro's background colour, at its centre
# The same program standing still on a movie of one frame.
cp -a "$work/ours" "$work/still"
ffmpeg -nostdin -y -loglevel error -f lavfi -i color=c=red:s=640x480:d=1:r=1 -frames:v 1 -c:v flv -f swf "$work/still/movie/head.swf"
ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc=s=640x480:d=60:r=12 -c:v flv -f swf "$work/playing.swf"
for colour in red green blue yellow; do
  ffmpeg -nostdin -y -loglevel error -f lavfi -i "color=c=$colour:s=376x276:d=2:r=12" -c:v flv -f swf "$work/$colour.swf"
done

ours=("$work/ours/orvanta")
bare=("$reference/swfspike" --mode file --web "$reference/web")

# launch TITLE -- PROGRAM...: "window_ms frame_ms pss_mib" of one start, the
# first frame being the intro's colour at the window's centre.
launch() {
  local title=$1; shift 2
  "$reference/launchwatch" "$title" -1 -1 $intro_rgb 15000 3000 -- "$@" 2>/dev/null |
    awk '{ v[$1] = $2 } END { print v["window_ms"], v["frame_ms"], v["pss_mib"] }'
}

source bench/process_tree.sh

# idle SECONDS [minimize] -- PROGRAM...: % of a core of the process tree over
# SECONDS, once the movie has stood still for a while: 20 s after the start,
# when the web engine has done compiling the player's code in the background.
idle() {
  local seconds=$1 minimize=$2 pid before after
  shift 3
  setsid "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 20
  local manager=
  if [ "$minimize" = minimize ]; then
    # Minimizing needs a window manager.
    openbox --sm-disable >/dev/null 2>&1 &
    manager=$!
    sleep 1
    xdotool search --onlyvisible --pid "$pid" | while read -r window; do xdotool windowminimize "$window"; done
    sleep 2
  fi
  before=$(tree_ticks "$pid")
  sleep "$seconds"
  after=$(tree_ticks "$pid")
  kill -TERM -- -"$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -z "$manager" ] || { kill "$manager"; wait "$manager" 2>/dev/null || true; }
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f\n", 100 * t / hz / s }'
}

# The reference's memory after N movie changes 170 ms apart, like page turns.
reference_after_changes() {
  local n=$1 args=() i colours=(red green blue yellow) pid
  for ((i = 0; i < n; i++)); do args+=(--at "$((1000 + i * 170)):movie:$work/${colours[i % 4]}.swf"); done
  setsid "${bare[@]}" --at "0:movie:$intro" "${args[@]}" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v n="$n" 'BEGIN { print 1 + n * 0.17 + 3 }')"
  echo "$(($(tree_pss "$pid") / 1024))"
  kill -TERM -- -"$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

: >"$work/ours.launch"
: >"$work/bare.launch"
for _ in $(seq 1 "$runs"); do
  launch Orvanta -- "${ours[@]}" >>"$work/ours.launch"
  launch swfspike -- "${bare[@]}" --at "0:movie:$intro" >>"$work/bare.launch"
done
column() { awk -v c="$1" '{ print $c }' "$2" | median; }

idle_ours=$(for _ in 1 2 3; do idle 10 no -- "$work/still/orvanta"; done | median)
idle_bare=$(for _ in 1 2 3; do idle 10 no -- "${bare[@]}" --at "0:movie:$work/still/movie/head.swf"; done | median)
minimized_ours=$(for _ in 1 2 3; do idle 10 minimize -- "$work/still/orvanta"; done | median)
playing_ours=$(cp "$work/playing.swf" "$work/still/movie/head.swf" && for _ in 1 2 3; do idle 10 no -- "$work/still/orvanta"; done | median)

"$build/bin/e2e_timings" "$build/program" "$changes" >"$work/e2e" 2>"$work/e2e.err" || { cat "$work/e2e.err" >&2; exit 1; }
e2e() { awk -v k="$1" '$1 == k { print $2 }' "$work/e2e"; }
bare_100=-
bare_500=-
[ "$changes" -lt 100 ] || bare_100=$(reference_after_changes 100)
[ "$changes" -lt 500 ] || bare_500=$(reference_after_changes 500)

row() { printf '| %s | %s | %s |\n' "$1" "$2" "$3"; }
echo "Medians of $runs starts; CPU medians of 3; one run of $changes page changes."
echo
row "figure" "Orvanta" "reference"
row "---" "---" "---"
row "launch → window shown (ms)" "$(column 1 "$work/ours.launch")" "$(column 1 "$work/bare.launch")"
row "launch → intro movie's first frame (ms)" "$(column 2 "$work/ours.launch")" "$(column 2 "$work/bare.launch")"
row "PSS of the process tree after start (MiB)" "$(column 3 "$work/ours.launch")" "$(column 3 "$work/bare.launch")"
for n in 100 500 2000; do
  value=$(e2e "pss_after_${n}_page_changes_mib")
  [ -n "$value" ] || continue
  reference_value=-
  [ "$n" = 100 ] && reference_value=$bare_100
  [ "$n" = 500 ] && reference_value=$bare_500
  row "PSS after $n page changes (MiB; start in this run: $(e2e pss_after_start_mib))" "$value" "$reference_value"
done
row "PSS after 10 mode commands, before the page changes (MiB)" "$(e2e pss_before_page_changes_mib)" "–"
row "PSS at its highest during the page changes, read after every 10th (MiB)" "$(e2e pss_worst_during_page_changes_mib)" "–"
row "click → new page's first frame, median / worst (ms; the worst was change $(e2e page_change_max_at), $(e2e page_changes_over_150ms) took over 150 ms)" "$(e2e page_change_median_ms) / $(e2e page_change_max_ms)" "–"
row "click on a mode command → the mode's movie, median (ms)" "$(e2e mode_click_to_frame_median_ms)" "–"
row "CPU while a one-frame movie stands still (% of a core)" "$idle_ours" "$idle_bare"
row "CPU while the window is minimized (% of a core)" "$minimized_ours" "–"
row "CPU while a 12 frames/s movie plays (% of a core)" "$playing_ours" "–"
