#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Orvanta.
# Safe to run again: apt and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config ninja-build clang clang-format libclang-rt-14-dev
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-image-formats-plugins libqt6sql6-sqlite
  mdbtools mdbtools-dev libglib2.0-dev locales zlib1g-dev liblzma-dev
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop qt6-multimedia-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmpg123-dev libsonic-dev
  xvfb xauth x11-utils xdotool imagemagick desktop-file-utils appstream openbox
  weston qt6-wayland
  pulseaudio pulseaudio-utils sox ffmpeg espeak-ng praat
  fonts-arphic-uming fonts-nanum
  help2man lintian
)
# npm comes with Node.js from some sources and as a package of its own from
# Debian; ask for Debian's only where there is none.
command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The SWF player, and the reference scheduler the tests compare with (a dev
# dependency), at the exact versions of the lock file.
if [ ! -f node_modules/@ruffle-rs/ruffle/package.json ] || ! cmp -s package-lock.json node_modules/.package-lock.json; then
  npm ci --no-audit --no-fund --loglevel=error
fi
