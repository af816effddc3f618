#!/usr/bin/env bash
# make-cues.sh MUSIC_DIR
# Makes the three sound cues: short, clean clicks, 44.1 kHz 16-bit stereo PCM,
# each fading to silence so it neither pops at its start nor at its end.
# Each has its own pitch so the three are told apart by ear and by test.
set -euo pipefail
music=$1

cue() { # cue FILE SECONDS TONE...
  local file=$1 seconds=$2; shift 2
  # No dither: the samples are the same on every build.
  sox -D -n -r 44100 -b 16 -c 2 -e signed-integer "$music/$file.tmp.wav" \
    synth "$seconds" "$@" fade q 0.002 "$seconds" "$(awk -v s="$seconds" 'BEGIN { print s * 0.75 }')" gain -8
  mv "$music/$file.tmp.wav" "$music/$file"
}

mkdir -p "$music"
cue click.wav 0.04 sine 1800
cue Clique.wav 0.04 sine 2600
cue wrong.wav 0.07 triangle 330
