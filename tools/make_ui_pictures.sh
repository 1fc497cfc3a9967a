#!/usr/bin/env bash
# Makes the interface's shapes (white, to be tinted by the widgets) into assets/pictures/UI/.
# Needs ImageMagick (Debian: imagemagick). Run from the repository's top folder.
set -euo pipefail
out=assets/pictures/UI
mkdir -p "$out"
# Rounded rectangles for nine-slice panels and buttons: the corner radius is the border.
for r in 12 24; do
  size=$((r * 2 + 8))
  convert -size ${size}x${size} xc:none -fill white \
    -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $r,$r" \
    -define png:exclude-chunks=date,time "$out/Rounded$r.png"
done
# A disc, for avatars, badges and round buttons (smooth edge from drawing at 4x).
convert -size 512x512 xc:none -fill white -draw "circle 256,256 256,4" -resize 128x128 \
  -define png:exclude-chunks=date,time "$out/Circle.png"
# A ring, to mark a chosen picture (the same disc's edge, 6 px wide at 128 px).
convert -size 512x512 xc:none -fill none -stroke white -strokewidth 24 \
  -draw "circle 256,256 256,16" -resize 128x128 \
  -define png:exclude-chunks=date,time "$out/Ring.png"
# A soft top-to-bottom shade for wallpapers and the title.
convert -size 8x256 gradient:white-none -define png:exclude-chunks=date,time "$out/Shade.png"

# The player's five profile pictures: a symbol on a coloured disc.
mkdir -p assets/pictures/Avatars
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
avatar() {  # avatar NAME COLOUR SYMBOL
  convert -size 512x512 xc:none -fill "$2" -draw "circle 256,256 256,8" \
    -fill white -font "$font" -pointsize 260 -gravity center -annotate +0+10 "$3" \
    -resize 192x192 -strip -define png:exclude-chunks=date,time "assets/pictures/Avatars/$1.png"
}
avatar Star "#E9A23B" "★"
avatar Moon "#4C6FD8" "☾"
avatar Heart "#D9486B" "♥"
avatar Sun "#E5683A" "☀"
avatar Leaf "#3E9B6E" "♣"

# The moderation game's shapes: a five-pointed star for the result (filled from the bottom as
# the score counts up) and a thumb for the two judgements (the down one is the up one turned).
convert -size 512x512 xc:none -fill white \
  -draw "polygon 256,24 317,184 488,193 355,300 399,465 256,372 113,465 157,300 24,193 195,184" \
  -resize 256x256 -define png:exclude-chunks=date,time "$out/Star.png"
convert -size 512x512 xc:none -fill white \
  -draw "roundrectangle 60,236 140,468 18,18" \
  -draw "roundrectangle 168,220 440,468 56,56" \
  -draw "polygon 176,236 236,72 262,52 300,60 316,92 300,236" \
  -draw "circle 283,80 283,52" \
  -fill none -stroke black -strokewidth 14 \
  -draw "line 300,300 436,300" -draw "line 300,364 436,364" -draw "line 300,424 420,424" \
  -alpha set -channel A -fx "r>0.5 ? a : 0" +channel \
  -resize 128x128 -define png:exclude-chunks=date,time "$out/ThumbUp.png"
convert "$out/ThumbUp.png" -flip -flop -define png:exclude-chunks=date,time "$out/ThumbDown.png"
