#!/usr/bin/env bash
# make-stand-ins.sh PROGRAM_DIR
# The demo ships no introductory program and no Flash Player installers, but
# the player offers to start them. Small stand-ins take their places: each
# tells the user what it stands in for, on the desktop when it can (a
# notification, else a message window) and on its standard error always.
set -euo pipefail
program=$1

stand_in() { # stand_in FILE TEXT
  local file=$1 text=$2
  [[ $text != *"'"* ]] || { echo "stand-ins: the text for $file holds a quote" >&2; exit 1; }
  mkdir -p "$(dirname "$file")"
  {
    printf '#!/bin/sh\n'
    printf '# Orvanta demo lessons: a stand-in that says what it stands in for.\n'
    printf "text='%s'\n" "$text"
    printf 'printf "%%s\\n" "$text" >&2\n'
    printf 'if command -v notify-send >/dev/null 2>&1; then exec notify-send Orvanta "$text"; fi\n'
    printf 'if command -v xmessage >/dev/null 2>&1; then exec xmessage -center "$text"; fi\n'
  } >"$file.tmp"
  chmod 755 "$file.tmp"
  mv "$file.tmp" "$file"
}

stand_in "$program/magazine/入门基础.exe" \
  "演示课程：这里是“入门基础”程序（语音、字母、句型）的替身。正式课程包在 magazine/ 中附带该程序。 (Orvanta demo: stand-in for the introductory program.)"
for n in 1 2; do
  stand_in "$program/flashplayer$n.exe" \
    "演示课程：这里是 Flash Player 安装程序的替身。Orvanta 自带 SWF 播放器，无需安装 Flash Player。 (Orvanta demo: stand-in for a Flash Player installer; Orvanta plays the lessons without one.)"
done
