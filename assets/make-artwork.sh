#!/usr/bin/env bash
# make-artwork.sh: draws the program's artwork into assets/ (its output is
# committed; run this again only to change the look).
#   main/       mainmag.jpg (800 x 600) and the up/over skins of its buttons
#   xzkc/       image1.jpg (400 x 600) and the skins shared by OK and Cancel
#   tishiform/  image1.jpg (400 x 400) and the skins of install and later
#   cursor/     hand.cur, the 32 x 32 black-and-white pointing hand
#   icon/       orvanta.ico and orvanta.png, 48 x 48
# Each skin is cut from its window's background at the button's place and the
# button drawn onto it, so its corners match what lies beneath: skins are
# opaque everywhere (JPEG cannot keep a see-through colour exact).
set -euo pipefail
export LC_ALL=C.UTF-8
cd "$(dirname "$0")"

fail() { echo "artwork: $*" >&2; exit 1; }
command -v convert >/dev/null || fail "ImageMagick (convert) is missing; run scripts/setup.sh"
HANZI=/usr/share/fonts/truetype/arphic/uming.ttc
HANGUL=/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf
[ -f "$HANZI" ] || fail "the Chinese font $HANZI is missing (package fonts-arphic-uming)"
[ -f "$HANGUL" ] || fail "the Hangul font $HANGUL is missing (package fonts-nanum)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Palette: deep slate teal, a warm gold accent, cream text.
INK='#162c38' SLATE='#20404f' STRIP_TOP='#2b5569' SCREEN='#0e1b22'
GOLD='#d8b46a' GOLD_LIGHT='#f2d9a0' CREAM='#f3ede0'
PILL='#2f5d72' PILL_EDGE='#5b8da3'
FRAME_BLUE='#2a5878' FRAME_BLUE_DARK='#1d4260' PAGE='#ffffff'

jpeg() { convert "$1" -strip -sampling-factor 1x1 -quality 95 "$2"; }

# label IMAGE TEXT COLOUR [Y-OFFSET]: centred 12-pixel text, which the font
# draws from its hand-tuned bitmaps, sharp at this size.
label() {
  convert "$1" -font "$HANZI" -pointsize 12 -fill "$3" -gravity center \
    -annotate "+0+${4:-0}" "$2" "$1"
}

# skin MASTER X Y W H FILL EDGE TEXT-COLOUR TEXT OUT: a rounded button face
# drawn on the background cut at (X, Y).
skin() {
  local master=$1 x=$2 y=$3 w=$4 h=$5 fill=$6 edge=$7 ink=$8 text=$9 out=${10}
  convert "$master" -crop "${w}x${h}+${x}+${y}" +repage \
    -fill "$fill" -stroke "$edge" -strokewidth 1 \
    -draw "roundrectangle 0.5,0.5 $((w - 1)).5,$((h - 1)).5 4,4" \
    -stroke none -fill 'rgba(255,255,255,0.14)' \
    -draw "line 3,1 $((w - 4)),1" \
    "$work/skin.png"
  [ -n "$text" ] && label "$work/skin.png" "$text" "$ink"
  jpeg "$work/skin.png" "$out"
}

# button MASTER X Y W H NAME TEXT DIR: the up and over skins of one button.
# Over is the gold face; it also serves as the latched look of a mode button.
button() {
  local master=$1 x=$2 y=$3 w=$4 h=$5 name=$6 text=$7 dir=$8
  skin "$master" "$x" "$y" "$w" "$h" "$PILL" "$PILL_EDGE" "$CREAM" "$text" "$dir/${name}_up.jpg"
  skin "$master" "$x" "$y" "$w" "$h" "$GOLD" "$GOLD_LIGHT" "$INK" "$text" "$dir/${name}_over.jpg"
}

# ---- main window ----------------------------------------------------------
# The movie plays at 24,24, 751 x 551; a hairline gold frame surrounds it.
# Top strip: course and intro buttons, the course title plate (296..585, white
# text of the window), a word mark, the exit button. Bottom strip: modes and
# paging.
make_main() {
  mkdir -p main
  local m=$work/main.png
  convert -size 800x600 gradient:"$SLATE-$INK" \
    -size 800x24 gradient:"$STRIP_TOP-$SLATE" -geometry +0+0 -composite \
    -fill "$SCREEN" -stroke "$GOLD" -strokewidth 1 -draw "rectangle 22.5,22.5 776.5,576.5" \
    -stroke 'rgba(0,0,0,0.35)' -draw "line 23,577 777,577" -draw "line 777,23 777,577" \
    -stroke none -fill 'rgba(0,0,0,0.28)' -draw "roundrectangle 289,2 592,21 5,5" \
    -fill none -stroke 'rgba(216,180,106,0.45)' -draw "roundrectangle 289.5,2.5 591.5,20.5 5,5" \
    -stroke none -font "$HANZI" -pointsize 12 -fill "$GOLD" \
    -annotate +618+16 "韩国语课堂" \
    "$m"
  jpeg "$m" main/mainmag.jpg
  button "$m" 13 4 80 17 kechengbtn "选择课程" main
  button "$m" 104 4 80 17 shiyuebtn "入门基础" main
  button "$m" 24 581 80 17 quanwenbtn "全文" main
  button "$m" 112 581 80 17 kewenbtn "课文" main
  button "$m" 200 581 80 17 cizubtn "单词" main
  button "$m" 600 581 80 17 prebtn "上一页" main
  button "$m" 688 581 80 17 nextbtn "下一页" main
  # The exit button is a muted red, brighter under the pointer.
  skin "$m" 736 6 49 14 '#7a3b3b' '#a86060' "$CREAM" "退出" main/exitbtn_up.jpg
  skin "$m" 736 6 49 14 '#b85450' '#e08a84' '#fff6e0' "退出" main/exitbtn_over.jpg
}

# ---- dialogs ---------------------------------------------------------------
# dialog_frame OUT W H TITLE PAGE_BOTTOM: a blue frame around a white page,
# the title in the strip at the top.
dialog_frame() {
  local out=$1 w=$2 h=$3 title=$4 bottom=$5
  convert -size "${w}x${h}" gradient:"$FRAME_BLUE-$FRAME_BLUE_DARK" \
    -fill "$PAGE" -stroke '#c9d6de' -strokewidth 1 -draw "rectangle 11.5,29.5 $((w - 12)).5,$bottom.5" \
    -stroke none -fill "$GOLD" -draw "rectangle 12,27 $((w - 12)),27" \
    -font "$HANZI" -pointsize 16 -fill "$CREAM" -gravity north -annotate +0+6 "$title" \
    "$out"
}

# Course list: the list box lies at 25,32 (345 x 513); the chosen title's
# labels at y 552 on the page; OK and Cancel on the frame at y 581. Their
# captions are drawn by the buttons in yellow, so the face is a darker blue.
make_xzkc() {
  mkdir -p xzkc
  local m=$work/xzkc.png
  dialog_frame "$m" 400 600 "选择课程" 574
  convert "$m" -fill none -stroke '#e3e9ed' -draw "rectangle 24.5,31.5 370.5,545.5" \
    -stroke none -fill "$FRAME_BLUE" -draw "rectangle 30,549 33,569" "$m"
  jpeg "$m" xzkc/image1.jpg
  skin "$m" 216 581 80 17 '#173a52' '#6b95b3' '' '' xzkc/button_up.jpg
  skin "$m" 216 581 80 17 '#23587c' "$GOLD_LIGHT" '' '' xzkc/button_over.jpg
}

# Player prompt: why the player is needed above the two choices (white
# option buttons at y 184 and 216, the red note at y 256), the check box and
# the two buttons at y 352.
make_tishiform() {
  mkdir -p tishiform
  local m=$work/tishiform.png
  dialog_frame "$m" 400 400 "提示" 387
  convert "$m" -font "$HANZI" -pointsize 14 -fill '#23323b' \
    -annotate +40+70 "本软件的课程是 Flash 动画，" \
    -annotate +40+94 "播放它们需要 Flash Player 播放器。" \
    -annotate +40+130 "请选择适合您的版本进行安装：" \
    -fill "$GOLD" -draw "rectangle 40,146 360,146" \
    "$m"
  jpeg "$m" tishiform/image1.jpg
  button "$m" 184 352 80 17 setupbtn "安装" tishiform
  button "$m" 272 352 80 17 yihoubtn "暂不安装" tishiform
}

# ---- cursor ----------------------------------------------------------------
# The pointing hand: X black, o white, . see-through. Hot spot (5, 0) is the
# tip of the index finger.
HAND=(
  ".....XX........................."
  "....XooX........................"
  "....XooX........................"
  "....XooX........................"
  "....XooX........................"
  "....XooXXX......................"
  "....XooXooXXX..................."
  "....XooXooXooXX................."
  "....XooXooXooXoX................"
  "XXX.XooXooXooXooX..............."
  "XooXXooooooooXooX..............."
  "XoooXoooooooooooX..............."
  ".XooXoooooooooooX..............."
  "..XoXoooooooooooX..............."
  "..XooooooooooooX................"
  "...XoooooooooooX................"
  "...XooooooooooX................."
  "....XoooooooooX................."
  "....XoooooooooX................."
  ".....XoooooooX.................."
  ".....XoooooooX.................."
  ".....XXXXXXXXX.................."
)

# write_cur OUT: a Windows cursor file with one 32 x 32 monochrome image.
write_cur() {
  local out=$1 rows=() r x xor and
  for ((r = 0; r < 32; r++)); do rows+=("${HAND[r]:-................................}"); done
  le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
  le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
  be32() { local v=$1 i; for i in 24 16 8 0; do printf "\\x$(printf %02x $((v >> i & 255)))"; done; }
  {
    le16 0; le16 2; le16 1                            # cursor directory, one image
    printf '\x20\x20\x02\x00'; le16 5; le16 0          # 32 x 32, 2 colours, hot spot (5, 0)
    le32 304; le32 22                                 # image bytes, offset
    le32 40; le32 32; le32 64; le16 1; le16 1          # bitmap header: height is image + mask
    le32 0; le32 256; le32 0; le32 0; le32 2; le32 0
    printf '\x00\x00\x00\x00\xff\xff\xff\x00'          # palette: black, white
    for ((r = 31; r >= 0; r--)); do                   # colour plane, bottom row first
      xor=0
      for ((x = 0; x < 32; x++)); do [ "${rows[r]:x:1}" = o ] && xor=$((xor | 1 << (31 - x))); done
      be32 $xor
    done
    for ((r = 31; r >= 0; r--)); do                   # mask: 1 where see-through
      and=0
      for ((x = 0; x < 32; x++)); do [ "${rows[r]:x:1}" = . ] && and=$((and | 1 << (31 - x))); done
      be32 $and
    done
  } >"$out"
}

make_cursor() {
  mkdir -p cursor
  write_cur cursor/hand.cur
}

# ---- icon ------------------------------------------------------------------
make_icon() {
  mkdir -p icon
  ./draw-icon.sh 48 "$work/icon.png"
  cp "$work/icon.png" icon/orvanta.png
  convert "$work/icon.png" icon/orvanta.ico
}

make_main
make_xzkc
make_tishiform
make_cursor
make_icon
echo "artwork written to $(pwd)"
