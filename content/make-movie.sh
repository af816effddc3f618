#!/usr/bin/env bash
# make-movie.sh OUT COLOUR CAPTION KOREAN CHINESE
# Makes one demo lesson movie: the Korean line, spoken by espeak-ng and shown
# large with its Chinese meaning beneath, over a plain background of COLOUR
# (#rrggbb). The SWF holds FLV video and MP3 audio, which the movie view's
# player plays. Fonts come from ORVANTA_KOREAN_FONT and ORVANTA_CHINESE_FONT.
set -euo pipefail
export LC_ALL=C.UTF-8 # character counts below are of characters, not bytes
out=$1 colour=$2 caption=$3 korean=$4 chinese=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Texts go through files so that no character of theirs is read as filter syntax.
printf '%s' "$caption" >"$work/caption.txt"
printf '%s' "$korean" >"$work/korean.txt"
printf '%s' "$chinese" >"$work/chinese.txt"

espeak-ng -v ko -s 140 -f "$work/korean.txt" -w "$work/voice.wav"

# Long enough for the line and a breath after it; the player loops the movie.
speech=$(soxi -D "$work/voice.wav")
duration=$(awk -v s="$speech" 'BEGIN { d = s + 1.0; if (d < 2.5) d = 2.5; if (d > 4) d = 4; printf "%.2f", d }')

# The frame matches the shape of the window's movie area (751 x 551).
# Font sizes shrink for long lines so each fits on one line of the frame.
fit() { awk -v n="$1" -v max="$2" -v em="$3" 'BEGIN { s = int(580 / (n * em)); print (s < max ? s : max) }'; }
korean_size=$(fit "${#korean}" 64 0.95)
chinese_size=$(fit "${#chinese}" 44 1.0)

# The centre of the frame stays free: the Korean line ends above it, the
# Chinese line starts below it.
text="fontcolor=white:shadowcolor=black@0.35:shadowx=2:shadowy=2:expansion=none"
video="drawtext=fontfile=$ORVANTA_CHINESE_FONT:textfile=$work/caption.txt:fontsize=22:$text:x=24:y=20"
video+=",drawtext=fontfile=$ORVANTA_KOREAN_FONT:textfile=$work/korean.txt:fontsize=$korean_size:$text:x=(w-text_w)/2:y=h*0.44-text_h"
video+=",drawtext=fontfile=$ORVANTA_CHINESE_FONT:textfile=$work/chinese.txt:fontsize=$chinese_size:$text:x=(w-text_w)/2:y=h*0.58"

ffmpeg -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x${colour#\#}:s=640x470:r=12" -i "$work/voice.wav" \
  -filter_complex "[0:v]$video[v];[1:a]adelay=300,aresample=44100,apad[a]" \
  -map "[v]" -map "[a]" -t "$duration" \
  -c:v flv -q:v 4 -g 120 -c:a libmp3lame -ar 44100 -ac 1 -b:a 48k \
  -f swf "$work/movie.swf"
mv "$work/movie.swf" "$out"
