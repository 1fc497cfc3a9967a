#!/usr/bin/env bash
# Makes the story's character portraits into assets/pictures/Profiles/: a head and shoulders on
# each character's own ground, cut to a disc (transparent outside it), 256x256 PNG. They are
# what the inbox, the chat and the call screen show beside a character's name. The results are
# committed; run this again only to change them. Nothing is random, so the same script makes
# the same files.
#
# Needs ImageMagick (convert) and the DejaVu fonts: Debian packages imagemagick and
# fonts-dejavu-core.
set -euo pipefail
cd "$(dirname "$0")/.."

out=assets/pictures/Profiles
source tools/picture_work.sh "$out"
# The portraits keep their own bit depth, packed tighter.
png=(-strip -define png:exclude-chunks=date,time -define png:compression-level=9)

# Drawn at 512x512 and made smaller at the end, which smooths every edge.
convert -size 512x512 xc:none -fill white -draw "circle 256,256 256,6" "$work/disc.png"

# top_arc LAYER CX CY RX RY WIDTH COLOUR CUT: the part above row CUT of an ellipse's outline,
# on a transparent layer. This ImageMagick closes a stroked open path with a straight line, so
# the whole outline is drawn and the rest cut away.
top_arc() {
  local layer=$1 cx=$2 cy=$3 rx=$4 ry=$5 width=$6 colour=$7 cut=$8
  convert -size 512x512 xc:none -fill none -stroke "$colour" -strokewidth "$width" \
    -draw "ellipse $cx,$cy $rx,$ry 0,360" -gravity north -crop "512x$cut+0+0" +repage \
    -background none -extent 512x512 "$layer"
}

# portrait NAME ART [LAYER...]: ART and any layers over it, cut to the disc; a small palette
# keeps flat artwork to a few tens of KB.
portrait() {
  local name=$1 art=$2
  shift 2
  convert "$art" "$@" -compose Over -flatten "$work/flat.png"
  convert "$work/flat.png" "$work/disc.png" -alpha off -compose CopyOpacity -composite \
    -resize 256x256 -dither None -colors 96 "${png[@]}" "$out/$name.png"
}

# face X Y BROW LIPS: sets `features` to the eyes, brows and smile of a head centred at X,Y.
face() {
  local x=$1 y=$2 brow=$3 lips=$4
  features=(-fill "#2B1D14" -draw "ellipse $((x - 34)),$((y + 6)) 9,11 0,360"
    -draw "ellipse $((x + 34)),$((y + 6)) 9,11 0,360"
    -fill "$brow" -draw "roundrectangle $((x - 54)),$((y - 26)) $((x - 16)),$((y - 18)) 4,4"
    -draw "roundrectangle $((x + 16)),$((y - 26)) $((x + 54)),$((y - 18)) 4,4"
    -fill "$lips" -draw "ellipse $x,$((y + 58)) 22,9 0,180")
}

# Mia: the night shift's lead, in her headset, on a warm coral ground.
face 256 250 "#3A2418" "#8E4A3A"
convert -size 512x512 radial-gradient:"#FFB38A-#D9573B" \
  -fill "#3A2418" -draw "ellipse 256,250 150,170 0,360" \
  -fill "#E3B046" -draw "ellipse 256,560 210,150 0,360" \
  -fill "#F4E3C8" -draw "polygon 206,420 306,420 256,500" \
  -fill "#B7794A" -draw "rectangle 222,330 290,430" \
  -fill "#C98B5A" -draw "ellipse 256,250 96,118 0,360" \
  -fill "#3A2418" -draw "ellipse 256,170 110,62 180,360" \
  -draw "polygon 150,180 200,150 170,300 148,300" -draw "polygon 362,180 312,150 342,300 364,300" \
  -draw "ellipse 226,150 70,40 0,360" \
  "${features[@]}" \
  -fill "#4B5060" -draw "roundrectangle 130,232 164,304 12,12" \
  -draw "roundrectangle 348,232 382,304 12,12" \
  -stroke "#4B5060" -strokewidth 6 -draw "line 150,296 196,336" -draw "line 196,336 236,346" \
  -stroke none -fill "#4B5060" -draw "circle 240,346 240,337" \
  "$work/mia.png"
top_arc "$work/mia_band.png" 256 262 116 132 12 "#4B5060" 262
portrait Mia "$work/mia.png" "$work/mia_band.png"

# Jonah: the day shift, round glasses and a beard, a knitted hat, a green hoodie.
face 256 246 "#1E1410" "#5A2E24"
convert -size 512x512 radial-gradient:"#7FD6CF-#1F7A80" \
  -fill "#3F7A4A" -draw "ellipse 256,570 220,160 0,360" \
  -fill "#2F5E38" -draw "polygon 176,430 336,430 300,512 212,512" \
  -fill "#7A4A2C" -draw "rectangle 220,320 292,440" \
  -fill "#8D5A36" -draw "ellipse 256,246 100,122 0,360" \
  -fill "#1E1410" -draw "ellipse 256,160 100,52 180,360" -draw "rectangle 156,150 356,178" \
  -draw "ellipse 256,312 86,56 0,180" \
  -fill "#8D5A36" -draw "ellipse 256,300 52,30 0,360" \
  "${features[@]}" \
  -fill none -stroke "#1B1B1F" -strokewidth 6 -draw "circle 222,252 222,224" \
  -draw "circle 290,252 290,224" -draw "line 250,250 262,250" -draw "line 194,246 160,240" \
  -draw "line 318,246 352,240" -stroke none \
  "$work/jonah.png"
portrait Jonah "$work/jonah.png"

# Tess: the player's sister, red curls and a striped top, on a sunny yellow ground.
face 256 256 "#9A3A1C" "#C0445A"
curls=()
for xy in 150,200 170,150 210,118 256,106 302,118 342,150 362,200 370,250 362,300 146,250 \
  150,300 356,340 156,340 190,130 322,130; do
  curls+=(-draw "circle $xy ${xy%,*},$((${xy#*,} + 40))")
done
convert -size 512x512 radial-gradient:"#FFE98A-#F2B705" \
  -fill "#C2461E" "${curls[@]}" \
  -fill "#FFFFFF" -draw "ellipse 256,570 210,150 0,360" \
  -fill "#3A6FD8" -draw "rectangle 40,440 472,460" -draw "rectangle 40,480 472,500" \
  -fill "#F1C9A0" -draw "rectangle 226,330 286,436" \
  -fill "#F6D3AE" -draw "ellipse 256,256 94,114 0,360" \
  -fill "#C2461E" -draw "ellipse 256,170 96,46 180,360" -draw "circle 200,160 200,124" \
  -draw "circle 300,156 300,120" \
  -fill "#E8A48A" -draw "circle 200,292 200,280" -draw "circle 312,292 312,280" \
  "${features[@]}" \
  "$work/tess.png"
portrait Tess "$work/tess.png"

# Dana: hood up against the cold, the city's lights blurred behind her.
face 256 262 "#2A1A12" "#8A4A44"
convert -size 512x512 gradient:"#1A2347-#0A0E1C" \
  -fill "#F2B84B" -draw "circle 80,120 80,96" -draw "circle 430,90 430,74" \
  -fill "#5B8CFF" -draw "circle 420,230 420,200" -fill "#E86A7B" -draw "circle 96,300 96,280" \
  -blur 0x14 \
  -fill "#3B3F4C" -draw "ellipse 256,580 230,170 0,360" -draw "ellipse 256,250 140,168 0,360" \
  -fill "#2A1A12" -draw "ellipse 256,268 106,136 0,360" \
  -fill "#B98560" -draw "rectangle 226,340 286,430" \
  -fill "#C8966B" -draw "ellipse 256,262 90,112 0,360" \
  -fill "#2A1A12" -draw "polygon 166,230 220,170 300,166 346,230 340,180 256,146 172,180" \
  "${features[@]}" \
  -fill "#2E323D" -draw "polygon 170,420 342,420 256,470" \
  -fill "#D9DCE6" -draw "circle 206,440 206,434" -draw "circle 306,440 306,434" \
  "$work/dana.png"
portrait Dana "$work/dana.png"

# Unknown: a number the phone does not know: a shadow and a question mark.
convert -size 512x512 radial-gradient:"#6B7080-#2B2F3A" \
  -fill "#1B1E26" -draw "ellipse 256,580 220,170 0,360" -draw "rectangle 222,330 290,440" \
  -draw "ellipse 256,250 100,122 0,360" \
  -fill "#C9CEDB" -font "$bold" -pointsize 150 -gravity center -annotate +0-6 "?" \
  "$work/unknown.png"
portrait Unknown "$work/unknown.png"

# Halo Device Care: the company's own account, its ring over a shield with a tick.
convert -size 512x512 gradient:"#3D6BFF-#1A2C8C" \
  -fill none -stroke "#FFFFFF" -strokewidth 22 -draw "ellipse 256,150 96,30 0,360" -stroke none \
  -fill "#FFFFFF" -draw "polygon 256,200 366,236 356,340 256,420 156,340 146,236" \
  -fill "#2A49C8" -draw "polygon 256,228 340,254 332,334 256,394 180,334 172,254" \
  -stroke "#FFFFFF" -strokewidth 22 -draw "line 206,306 244,342" -draw "line 244,342 310,268" \
  -stroke none \
  "$work/halo.png"
portrait HaloDeviceCare "$work/halo.png"
