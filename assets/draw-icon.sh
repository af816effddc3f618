#!/usr/bin/env bash
# draw-icon.sh SIZE OUT.png
# The program's icon at SIZE x SIZE pixels: a teal tile with the Hangul
# syllable 한 ("Han", Korean) in gold, drawn at four times the size and scaled
# down for smooth edges. make-artwork.sh keeps the 48-pixel window icon from
# it; the build draws the desktop's icon sizes with it.
set -euo pipefail
export LC_ALL=C.UTF-8
size=$1 out=$2
HANGUL=/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf
SLATE='#20404f' GOLD='#d8b46a'
fail() { echo "icon: $*" >&2; exit 1; }
command -v convert >/dev/null || fail "ImageMagick (convert) is missing; run scripts/setup.sh"
[ -f "$HANGUL" ] || fail "the Hangul font $HANGUL is missing (package fonts-nanum)"
[[ $size =~ ^[1-9][0-9]*$ ]] || fail "'$size' is not a size in pixels"

# The drawing is laid out on a 192-pixel tile and scaled by the canvas.
canvas=$((size * 4)) scale=$((size * 4))
at() { echo $(($1 * scale / 192)); }
convert -size "${canvas}x${canvas}" xc:none \
  -fill "$SLATE" -stroke "$GOLD" -strokewidth "$(at 8)" \
  -draw "roundrectangle $(at 8),$(at 8) $(at 183),$(at 183) $(at 36),$(at 36)" \
  -stroke none -font "$HANGUL" -pointsize "$(at 120)" -fill "$GOLD" -gravity center -annotate "+0+$(at 4)" "한" \
  -resize "${size}x${size}" -strip -define png:exclude-chunks=date,time "$out"
