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
