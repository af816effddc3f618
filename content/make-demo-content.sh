#!/usr/bin/env bash
# make-demo-content.sh SOURCE_DIR PROGRAM_DIR
# Makes the demo lesson tree in the program folder: every movie listed in
# SOURCE_DIR/movies.tsv under movie/, the sound cues under music/, the course
# catalogue as data/data.mdb, stand-ins for the introductory program and the
# installers, and an empty setting/ folder. The movie tree is
# made aside and swapped in whole, so movies dropped from the table do not
# linger; setting/ is only created, never emptied: it holds the user's state.
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$1 program=$2
table=$source_dir/movies.tsv

export ORVANTA_KOREAN_FONT=/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf
export ORVANTA_CHINESE_FONT=/usr/share/fonts/truetype/arphic/uming.ttc

fail() { echo "demo content: $*" >&2; exit 1; }

for tool in ffmpeg espeak-ng sox soxi awk xargs; do
  command -v "$tool" >/dev/null || fail "the tool '$tool' is missing; run scripts/setup.sh"
done
espeak-ng --voices=ko | grep -q '[[:space:]]ko[[:space:]]' || fail "espeak-ng has no Korean voice (ko); run scripts/setup.sh"
[ -f "$ORVANTA_KOREAN_FONT" ] || fail "the Hangul font $ORVANTA_KOREAN_FONT is missing (package fonts-nanum); run scripts/setup.sh"
[ -f "$ORVANTA_CHINESE_FONT" ] || fail "the Chinese font $ORVANTA_CHINESE_FONT is missing (package fonts-arphic-uming); run scripts/setup.sh"
[ -f "$table" ] || fail "the movie table $table is missing"

# Check the whole table before making anything, and gather one job per row.
jobs=()
line_no=0
new_tree=$program/movie.new
while IFS=$'\t' read -r path colour caption korean chinese extra || [ -n "$path" ]; do
  line_no=$((line_no + 1))
  [[ -z $path || $path == \#* ]] && continue
  where="$table line $line_no"
  [[ $path =~ ^([A-Za-z0-9_-]+/)*[A-Za-z0-9_-]+\.swf$ ]] || fail "$where: '$path' is not a relative .swf path of plain names"
  [[ $colour =~ ^#[0-9a-fA-F]{6}$ ]] || fail "$where: '$colour' is not a colour #rrggbb"
  [[ -n $korean && -n $chinese && -z ${extra-} ]] || fail "$where: expected 5 tab-separated columns"
  jobs+=("$new_tree/$path" "$colour" "$caption" "$korean" "$chinese")
done <"$table"
((${#jobs[@]})) || fail "$table lists no movie"

rm -rf "$new_tree"
for ((i = 0; i < ${#jobs[@]}; i += 5)); do mkdir -p "$(dirname "${jobs[i]}")"; done
printf '%s\0' "${jobs[@]}" | xargs -0 -n 5 -P "$(nproc)" "$here/make-movie.sh" ||
  { rm -rf "$new_tree"; fail "making a movie failed (see above)"; }
rm -rf "$program/movie"
mv "$new_tree" "$program/movie"

"$here/make-cues.sh" "$program/music"
"$here/make-stand-ins.sh" "$program"

mkdir -p "$program/data" "$program/setting"
cp "$source_dir/data.mdb" "$program/data/data.mdb.tmp"
mv "$program/data/data.mdb.tmp" "$program/data/data.mdb"
