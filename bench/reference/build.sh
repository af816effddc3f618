#!/usr/bin/env bash
# Builds the bare reference player into OUT: swfspike (Release), launchwatch,
# and its web folder, which uses the project's own pinned Ruffle and font.
#
#   bench/reference/build.sh OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$1
mkdir -p "$out/web/fonts"
[ -d "$root/node_modules/@ruffle-rs/ruffle" ] || (cd "$root" && npm ci --no-audit --no-fund >/dev/null)
cp "$here/web/player.html" "$out/web/"
ln -sfn "$root/node_modules" "$out/web/node_modules"
cp -L /usr/share/fonts/truetype/nanum/NanumGothic.ttf "$out/web/fonts/"
cmake -S "$here/app" -B "$out/app" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/app" --parallel "$(nproc)" >/dev/null
ln -sfn app/swfspike "$out/swfspike"
cc -O2 -o "$out/launchwatch" "$here/launchwatch.c" -lX11
