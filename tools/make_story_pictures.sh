#!/usr/bin/env bash
# Makes the pictures the story's characters send into assets/pictures/: the photos the gallery
# collects (GalleryImages/, JPEG, finished like a phone camera's: grain, a little softness,
# darker corners), the screenshot of post 4471 (GalleryImages/, PNG) and the notice card Halo
# Device Care sends, which is shown in the chat but not collected (Chat/, PNG). Each is drawn
# in the phone's 360x640 (the card 360x420) and made at twice that, 720x1280, by
# tools/picture_scale.sh, so the viewer and an enlarged bubble show them sharp. The
# wallpapers come from make_gallery_pictures.sh. The results are committed; run this again
# only to change them. Every picture is drawn from shapes and gradients, and grain comes from
# a fixed seed, so the same script makes the same files.
#
# Nothing hurtful is drawn: where a story picture stands for a harassing post, the post is
# covered and only named.
#
# Needs ImageMagick (convert) and the DejaVu fonts: Debian packages imagemagick,
# fonts-dejavu-core and fonts-dejavu-extra.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/picture_scale.sh
source tools/picture_scale.sh

gallery=assets/pictures/GalleryImages
chat=assets/pictures/Chat
source tools/picture_work.sh "$gallery" "$chat"
hand=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf

# photo NAME SEED ART: ART (a 360x640 drawing) finished like a phone camera's picture: a touch
# of softness, grain from a fixed seed and darker corners; a small JPEG.
photo() {
  local name=$1 seed=$2 art=$3
  convert "$art" -blur 0x0.7 -seed "$seed" -attenuate 0.3 +noise Gaussian \
    \( -size 740x740 radial-gradient:white-"#707070" -gravity center -crop 360x640+0+0 +repage \) \
    -compose Multiply -composite \
    -strip -sampling-factor 4:2:0 -quality 80 -interlace none "$gallery/$name.jpg"
}

# Office: the night desk by the window, the city lit up outside, a mug of coffee.
convert -size 360x640 gradient:"#0E1530-#27365E" "$work/room.png"
convert -size 300x300 gradient:"#1A2250-#3B2B5A" \
  -fill "#10152E" -draw "rectangle 0,150 50,300" -draw "rectangle 60,110 110,300" \
  -draw "rectangle 120,170 170,300" -draw "rectangle 180,90 240,300" \
  -draw "rectangle 250,140 300,300" \
  -fill "#F6C76B" -draw "rectangle 70,130 78,138" -draw "rectangle 90,160 98,168" \
  -draw "rectangle 70,200 78,208" \
  -draw "rectangle 190,110 198,118" -draw "rectangle 222,140 230,148" \
  -draw "rectangle 190,180 198,188" \
  -draw "rectangle 130,190 138,198" -draw "rectangle 260,160 268,168" \
  -draw "rectangle 10,170 18,178" \
  -draw "rectangle 282,200 290,208" -draw "rectangle 30,220 38,228" \
  -draw "rectangle 150,230 158,238" \
  -blur 0x2 \
  \( -size 300x300 xc:none -fill "#FFC46B" -draw "circle 40,260 40,246" \
     -draw "circle 150,250 150,238" -draw "circle 250,270 250,256" \
     -fill "#7FA8FF" -draw "circle 100,280 100,268" \
     -fill "#FF8A7A" -draw "circle 210,240 210,230" -blur 0x7 \) -composite \
  "$work/city.png"
convert "$work/room.png" \
  -fill "#1B2440" -draw "rectangle 26,66 334,376" \
  "$work/city.png" -geometry +30+70 -composite \
  -fill "#1B2440" -draw "rectangle 176,70 184,372" -draw "rectangle 30,216 330,224" \
  -fill "#3A2A22" -draw "polygon 0,430 360,410 360,640 0,640" \
  -fill "#4A372C" -draw "polygon 0,430 360,410 360,420 0,442" \
  -fill "#0D0F16" -draw "roundrectangle 70,300 250,420 6,6" \
  -fill "#5C8DFF" -draw "roundrectangle 78,308 242,410 4,4" \
  -fill "#9DB8FF" -draw "rectangle 90,322 200,328" -draw "rectangle 90,338 226,344" \
  -draw "rectangle 90,354 180,360" \
  -fill "#0D0F16" -draw "rectangle 150,420 170,440" -draw "roundrectangle 110,436 210,446 4,4" \
  -fill "#22252E" -draw "polygon 60,520 250,500 270,540 70,566" \
  -fill "#E8E2D6" -draw "roundrectangle 276,440 326,510 8,8" -draw "ellipse 301,440 25,7 0,360" \
  -fill "#5A3A26" -draw "ellipse 301,441 20,5 0,360" \
  -fill none -stroke "#E8E2D6" -strokewidth 7 -draw "ellipse 330,472 12,16 0,360" -stroke none \
  -fill "#F7E7A0" -draw "polygon 20,470 70,462 76,506 26,514" \
  -fill "#2A2A2A" -font "$font" -pointsize 11 -annotate -9x-9+32+494 "floor 7" \
  "$work/office.png"
convert "$work/office.png" \( -size 360x640 xc:none -fill "#FFFFFF30" \
  -draw "polygon 78,308 242,308 290,640 30,640" -blur 0x30 \) -composite "$work/office2.png"
photo Office 311 "$work/office2.png"

# person X Y SCALE% SKIN HAIR SHIRT: a smiling figure from the waist up, for group photos;
# appends drawing options to the array `people`.
person() {
  local x=$1 y=$2 s=$3 skin=$4 hair=$5 shirt=$6 style=${7:-short}
  local r=$((36 * s / 100)) bw=$((70 * s / 100)) bh=$((120 * s / 100))
  local eye=$((r / 3))
  if [ "$style" = long ]; then
    people+=(-fill "$hair" -draw "roundrectangle $((x - r - 6)),$((y - r)) \
$((x + r + 6)),$((y + r + r / 2)) $((r / 2)),$((r / 2))")
  fi
  people+=(-fill "$shirt" -draw "roundrectangle $((x - bw)),$((y + r)) \
$((x + bw)),$((y + r + bh * 2)) $((bw / 2)),$((bw / 2))"
    -fill "$skin" -draw "rectangle $((x - eye)),$((y + r / 2)) $((x + eye)),$((y + r + 8))"
    -fill "$hair" -draw "circle $x,$((y - 4)) $x,$((y - 4 - r - 5))"
    -fill "$skin" -draw "ellipse $x,$((y + 4)) $((r - 4)),$r 0,360"
    -fill "$hair" -draw "ellipse $x,$((y - r / 2)) $((r - 2)),$((r / 2)) 180,360"
    -fill "#2B1D14" -draw "circle $((x - eye)),$y $((x - eye)),$((y + 3))"
    -draw "circle $((x + eye)),$y $((x + eye)),$((y + 3))"
    -fill "#7A3030" -draw "ellipse $x,$((y + r / 2)) $((r / 3)),$((r / 6)) 0,180")
}

# TeamPhoto: the safety team at the summer party, under string lights on a warm evening.
people=()
person 66 372 84 "#F1C27D" "#6B4226" "#5B8CFF" long
person 294 368 86 "#8D5524" "#1E1410" "#3F7A4A"
person 122 392 92 "#E0AC69" "#2B2B2B" "#E76F51"
person 240 394 90 "#C68642" "#3A2418" "#E3B046" long
person 180 410 96 "#FFDBAC" "#C2A060" "#9B5DE5"
lights=()
for i in $(seq 0 11); do
  x=$((i * 32 + 6)); y=$((150 - (2 * i - 11) * (2 * i - 11) / 3))
  lights+=(-draw "circle $x,$y $x,$((y + 9))")
done
convert -size 360x640 gradient:"#FF9F6B-#6A3D7A" \
  -fill "#3B2650" -draw "rectangle 0,430 360,640" \
  -fill "#2F5E38" -draw "rectangle 0,520 360,640" \
  \( -size 360x640 xc:none -fill "#FFE3A0" "${lights[@]}" -blur 0x5 \) -composite \
  -fill "#FFF4D6" "${lights[@]}" \
  -fill "#FFFFFF" -draw "polygon 30,222 330,212 334,262 34,270" \
  -fill "#D9573B" -font "$bold" -pointsize 23 -annotate -2x-2+52+254 "HALO SAFETY TEAM" \
  -fill "#4A2E3E" -draw "rectangle 20,470 340,490" -draw "rectangle 40,490 50,560" \
  -draw "rectangle 310,490 320,560" \
  "${people[@]}" \
  -fill "#2F5E38" -draw "rectangle 0,600 360,640" \
  "$work/team.png"
photo TeamPhoto 4471 "$work/team.png"

# Pancake: Tess's ginger cat asleep on the player's grey jumper, in the afternoon light.
knit=()
for y in $(seq 0 28 640); do
  for x in $(seq 0 24 360); do
    knit+=(-draw "ellipse $((x + (y / 28 % 2) * 12)),$y 9,13 0,360")
  done
done
convert -size 360x640 gradient:"#8391A8-#4E5A70" \
  -fill "#6E7C94" "${knit[@]}" -blur 0x1.2 \
  -fill "#D9782E" -draw "ellipse 180,370 120,96 0,360" \
  -fill "#B85E1E" -draw "ellipse 130,330 40,9 -30,150" -draw "ellipse 200,300 46,9 0,180" \
  -draw "ellipse 248,350 40,9 20,200" -draw "ellipse 160,420 50,9 0,180" \
  -fill "#D9782E" -draw "ellipse 250,430 96,30 0,360" \
  -fill "#E8913F" -draw "circle 110,400 110,338" \
  -draw "polygon 62,372 70,318 98,352" -draw "polygon 158,372 150,318 122,352" \
  -fill "#F5B8A8" -draw "polygon 72,364 76,332 92,354" -draw "polygon 148,364 144,332 128,354" \
  -fill "#FFF1E0" -draw "ellipse 110,424 30,20 0,360" \
  -fill "#3A2418" -draw "ellipse 90,398 12,3 0,180" -draw "ellipse 130,398 12,3 0,180" \
  -fill "#E86A7B" -draw "polygon 104,414 116,414 110,422" \
  -fill "#E8913F" -draw "ellipse 140,470 40,20 0,360" \
  "$work/cat.png"
convert "$work/cat.png" \( -size 360x640 xc:none -fill "#FFF2C860" \
  -draw "polygon 200,0 360,0 360,260 120,640 0,640 0,480" -blur 0x40 \) \
  -composite "$work/cat2.png"
photo Pancake 72 "$work/cat2.png"

# low_sun OUT UPPER UPPER_HEIGHT LOWER X,Y GLOW BLUR RADIUS GLOW_COLOUR SUN_COLOUR: a 360x640
# sky in two gradients (UPPER over the top UPPER_HEIGHT rows, LOWER below) with a sun low at
# X,Y: a disc of RADIUS in a soft glow of GLOW pixels blurred by BLUR.
low_sun() {
  local layer=$1 upper=$2 height=$3 lower=$4 at=$5 glow=$6 blur=$7 radius=$8 haze=$9 sun=${10}
  local x=${at%,*} y=${at#*,}
  convert -size "360x$height" gradient:"$upper" \
    \( -size "360x$((640 - height))" gradient:"$lower" \) -append \
    \( -size 360x640 xc:none -fill "$haze" -draw "circle $at $x,$((y - glow))" -blur "0x$blur" \) \
    -composite -fill "$sun" -draw "circle $at $x,$((y - radius))" "$layer"
}

# Rooftop: six o'clock from the roof, the city waking up, Jonah's coffee on the ledge.
low_sun "$work/sky.png" "#2B2F6B-#F49A6B" 400 "#F49A6B-#FFD9A0" 220,470 70 28 34 "#FFE6A8" "#FFF3D0"
convert "$work/sky.png" \
  -fill "#3A2F55" -draw "rectangle 0,440 40,640" -draw "rectangle 46,400 90,640" \
  -draw "rectangle 96,460 150,640" \
  -draw "rectangle 158,380 200,640" -draw "rectangle 176,350 182,380" \
  -draw "rectangle 250,420 300,640" \
  -draw "rectangle 306,470 360,640" \
  -fill "#FFC46B" -draw "rectangle 56,420 62,426" -draw "rectangle 74,450 80,456" \
  -draw "rectangle 166,400 172,406" \
  -draw "rectangle 186,430 192,436" -draw "rectangle 262,440 268,446" \
  -draw "rectangle 282,470 288,476" \
  -fill "#262033" -draw "rectangle 0,540 360,640" \
  -fill "#3A3446" -draw "rectangle 0,530 360,546" \
  -fill "#F4F1EA" -draw "polygon 276,470 312,470 306,532 282,532" \
  -fill "#6B4A36" -draw "rectangle 278,490 310,506" \
  -fill "#FFFFFF" -draw "ellipse 294,470 18,5 0,360" \
  "$work/roof.png"
photo Rooftop 600 "$work/roof.png"

# wood W H SEED OUT: a table top of warm planks with a soft grain.
wood() {
  local w=$1 h=$2 seed=$3 layer=$4
  convert -size "$((w + 160))x${h}" xc:"#6B4A33" -seed "$seed" -attenuate 0.9 +noise Gaussian \
    -motion-blur 0x40+0 -gravity center -crop "${w}x${h}+0+0" +repage -fill "#5A3C28" \
    -draw "rectangle 0,$((h / 3)) $w,$((h / 3 + 3))" \
    -draw "rectangle 0,$((2 * h / 3)) $w,$((2 * h / 3 + 3))" "$layer"
}

# Badge: Dana's old staff badge on her kitchen table, punched through and stamped VOID.
wood 360 640 7 "$work/table.png"
convert -size 220x330 xc:none -fill "#FFFFFF" -draw "roundrectangle 0,0 219,329 16,16" \
  -fill "#D6DBE6" -draw "roundrectangle 90,14 130,24 5,5" \
  -fill "#2A49C8" -draw "rectangle 0,40 220,96" \
  -fill none -stroke "#FFFFFF" -strokewidth 4 -draw "ellipse 40,68 16,6 0,360" -stroke none \
  -fill "#FFFFFF" -font "$bold" -pointsize 20 -annotate +66+76 "HALO" \
  -fill "#1A2347" -draw "rectangle 60,112 160,222" \
  -fill "#3B3F4C" -draw "ellipse 110,222 44,30 180,360" -draw "circle 110,160 110,132" \
  -fill "#1D2233" -font "$bold" -pointsize 22 -annotate +30+254 "DANA O." \
  -fill "#5A6070" -font "$font" -pointsize 14 -annotate +30+276 "Night moderator" \
  -annotate +30+296 "Floor 7, nights" \
  -fill "#6B4A33" -draw "circle 110,19 110,8" \
  "$work/card.png"
convert "$work/card.png" \
  \( -size 220x330 xc:none -fill none -stroke "#D0202A" -strokewidth 5 \
     -draw "roundrectangle 40,150 180,210 8,8" -stroke none \
     -fill "#D0202A" -font "$bold" -pointsize 42 -annotate +52+198 "VOID" -background none \
     -rotate -18 -gravity center -crop 220x330+0+0 +repage \) \
  -gravity center -compose Over -composite \
  -background none -rotate 9 +repage "$work/card2.png"
convert "$work/table.png" \
  -fill "#2F5BD8" -draw "polygon 150,0 180,0 196,150 170,152" \
  \( "$work/card2.png" -background "#00000060" -shadow 60x8+6+10 \) -geometry +70+150 -composite \
  "$work/card2.png" -geometry +70+140 -composite \
  -fill "#C9CED8" -draw "roundrectangle 176,136 200,168 4,4" \
  "$work/badge.png"
photo Badge 2207 "$work/badge.png"

# AuditNote: what Jonah wrote down instead of taking a screenshot, stuck by his keyboard.
convert -size 360x640 gradient:"#2A2F3A-#14171E" \
  -fill "#0E1016" -draw "roundrectangle -20,470 380,660 12,12" \
  "$work/desk.png"
keys=()
for row in 0 1 2; do
  for col in $(seq 0 9); do
    x=$((8 + col * 36 + row * 8)); y=$((486 + row * 40))
    keys+=(-draw "roundrectangle $x,$y $((x + 30)),$((y + 32)) 5,5")
  done
done
convert -size 250x250 xc:"#FFE66B" \
  \( -size 250x40 gradient:"#F2D34E-#FFE66B" \) -gravity north -composite \
  -fill "#2A3550" -font "$hand" -pointsize 30 -gravity NorthWest -annotate +20+22 "H-0311" \
  -draw "rectangle 20,60 130,63" \
  -pointsize 21 -annotate +20+80 "Trust Review, fl. 9" \
  -annotate +20+112 "in 02:10  out 02:40" \
  -annotate +20+144 "every night, 1 yr" \
  -fill "#C0303A" -annotate +20+184 "anon_4471 at 02:09" \
  -background none -rotate -6 +repage "$work/note.png"
convert "$work/desk.png" -fill "#262A34" "${keys[@]}" \
  \( "$work/note.png" -background "#00000070" -shadow 50x6+4+8 \) -geometry +50+150 -composite \
  "$work/note.png" -geometry +46+142 -composite \
  -fill "#1D2B5C" -draw "polygon 316,170 328,166 346,430 334,434" \
  -fill "#C9CED8" -draw "polygon 316,170 328,166 320,148" \
  "$work/audit.png"
photo AuditNote 910 "$work/audit.png"

# Beach: an old print from a summer long ago, two children and a sandcastle, faded and
# lying on the floor of a loft among the boxes.
convert -size 300x400 gradient:"#BFD8E6-#E6EEF0" \
  -fill "#7FB3C2" -draw "rectangle 0,200 300,260" \
  -fill "#A9CCD6" -draw "rectangle 0,200 300,206" -draw "rectangle 30,226 140,229" \
  -draw "rectangle 170,244 280,247" \
  -fill "#E8D3A8" -draw "rectangle 0,260 300,400" \
  -fill "#D9BE8C" -draw "polygon 170,330 250,330 240,290 222,290 222,276 206,276 206,290 182,290" \
  -fill "#3B4A6B" -draw "roundrectangle 70,250 110,330 14,14" -draw "circle 90,236 90,218" \
  -fill "#E76F51" -draw "roundrectangle 120,290 146,340 10,10" -draw "circle 133,280 133,266" \
  -fill "#F2C94C" -draw "polygon 150,320 166,320 164,340 152,340" \
  -fill "#3B4A6B" -draw "rectangle 74,330 84,370" -draw "rectangle 96,330 106,370" \
  -fill "#E76F51" -draw "rectangle 122,340 130,366" -draw "rectangle 136,340 144,366" \
  -modulate 104,62 -fill "#F3D9A0" -colorize 18 \
  -fill "#FF8A3D" -font "$bold" -pointsize 16 -annotate +216+384 "8 '09" \
  -bordercolor "#F4EEDC" -border 16x16 -gravity south -background "#F4EEDC" -splice 0x40 \
  -background none -rotate -7 +repage "$work/print.png"
convert -size 360x640 xc:"#8A7A66" -seed 31 -attenuate 0.6 +noise Gaussian -blur 0x1 \
  -fill "#C8B48E" -draw "polygon 250,0 360,0 360,180 230,150" \
  -fill "#A8936E" -draw "polygon 230,150 360,180 360,200 226,168" \
  \( "$work/print.png" -background "#00000070" -shadow 50x6+4+8 \) -gravity center \
  -geometry +4+28 -composite \
  "$work/print.png" -gravity center -geometry +0+20 -composite \
  "$work/beach.png"
photo Beach 2009 "$work/beach.png"

# Dawn: the pier at first light, from the end of it, the sea still and pale.
low_sun "$work/dsky.png" "#8E9CCB-#F7C6C0" 330 "#B7B9D8-#4B5C88" 250,330 40 30 16 \
  "#FFF0D8" "#FFF6E6"
convert "$work/dsky.png" \
  -fill "#EED6DA" -draw "rectangle 200,344 300,347" -draw "rectangle 220,362 280,364" \
  -draw "rectangle 232,382 268,384" \
  -fill "#3A3348" -draw "polygon 0,420 150,356 170,356 120,640 0,640" \
  -fill "#4A4258" -draw "polygon 0,420 150,356 154,362 0,436" \
  -fill "#2B2636" -draw "rectangle 146,300 150,356" -draw "rectangle 96,250 102,378" \
  -draw "rectangle 30,190 38,410" \
  -fill "#FFE7B8" -draw "circle 148,298 148,294" -draw "circle 99,248 99,243" \
  -draw "circle 34,186 34,180" \
  -fill "#2B2636" -draw "polygon 270,150 282,158 294,150 282,154" \
  -draw "polygon 300,172 308,178 316,172 308,175" \
  "$work/dawn.png"
photo Dawn 530 "$work/dawn.png"

# NightTeam: the night shift's new picture for the wall: Mia, Jonah, Dana back for a visit,
# the new moderator caught mid-blink, and the empty chair kept for whoever comes next.
people=()
person 56 330 86 "#C68642" "#3A2418" "#E3B046" long
person 290 322 92 "#8D5524" "#1E1410" "#3F7A4A"
person 216 346 84 "#E0AC69" "#2A1A12" "#3B3F4C" long
convert -size 360x640 gradient:"#141A33-#232B4A" \
  -fill "#0B1024" -draw "rectangle 20,60 340,280" \
  \( -size 360x640 xc:none -fill "#F6C76B" -draw "circle 60,200 60,190" \
     -draw "circle 140,160 140,152" -draw "circle 220,220 220,210" \
     -draw "circle 300,150 300,142" \
     -fill "#7FA8FF" -draw "circle 100,110 100,104" -draw "circle 260,100 260,94" \
     -blur 0x6 \) -composite \
  -fill "#1B2440" -draw "rectangle 178,60 184,280" \
  "${people[@]}" \
  "$work/night.png"
people=()
person 136 348 90 "#F1C27D" "#5A4030" "#5B8CFF"
convert -size 360x640 xc:none "${people[@]}" -motion-blur 0x14+0 "$work/blink.png"
convert "$work/night.png" "$work/blink.png" -composite \
  -fill "#3A2A22" -draw "polygon 0,500 360,486 360,640 0,640" \
  -fill "#2A2F3A" -draw "roundrectangle 236,520 372,566 10,10" -draw "rectangle 296,566 310,640" \
  -draw "roundrectangle 246,420 364,526 16,16" \
  -fill "#F7E7A0" -draw "polygon 264,446 336,440 340,496 268,502" \
  -fill "#2A2A2A" -font "$font" -pointsize 14 -annotate -5x-5+272+466 "for the" \
  -annotate -5x-5+274+486 "next one" \
  "$work/nightteam.png"
# A bright flash from the camera, as on a group picture taken indoors at night.
convert "$work/nightteam.png" \( -size 360x640 radial-gradient:"#FFFFFF50-#FFFFFF00" \) \
  -compose Screen -composite "$work/nightteam2.png"
photo NightTeam 1207 "$work/nightteam2.png"

# Post4471: a screenshot the stranger sends, of the review tool's record of a removed post.
# What the post said is covered; in the corner, the reference of the account that removed it.
convert -size 360x640 xc:"#F2F3F7" \
  -fill "#1D2233" -draw "rectangle 0,0 360,28" \
  -fill "#FFFFFF" -font "$bold" -pointsize 13 -annotate +14+19 "02:14" \
  -draw "roundrectangle 318,9 340,19 2,2" -draw "rectangle 341,12 343,16" \
  -fill "#2A49C8" -draw "rectangle 0,28 360,84" \
  -fill "#FFFFFF" -font "$bold" -pointsize 19 -annotate +54+63 "Review history" \
  -fill none -stroke "#FFFFFF" -strokewidth 3 -draw "line 18,56 30,46" -draw "line 18,56 30,66" \
  -stroke none \
  -fill "#FFFFFF" -draw "roundrectangle 16,104 344,520 14,14" \
  -fill "#B0B6C6" -draw "circle 52,140 52,120" \
  -fill "#1D2233" -font "$bold" -pointsize 18 -annotate +84+136 "post #4471" \
  -fill "#8A90A6" -font "$font" -pointsize 13 -annotate +84+156 "anon_4471  ·  reported 31 times" \
  -fill "#2B2F3A" -draw "roundrectangle 36,184 324,204 4,4" \
  -draw "roundrectangle 36,214 300,234 4,4" \
  -draw "roundrectangle 36,244 316,264 4,4" -draw "roundrectangle 36,274 240,294 4,4" \
  -fill "#E4E6EE" -draw "roundrectangle 36,312 324,420 10,10" \
  -fill "#9AA0B4" -font "$font" -pointsize 13 -annotate +96+372 "image hidden: harassment" \
  -fill none -stroke "#C62828" -strokewidth 4 -draw "roundrectangle 86,430 274,480 8,8" \
  -stroke none \
  -fill "#C62828" -font "$bold" -pointsize 30 -annotate +104+467 "REMOVED" \
  -fill "#8A90A6" -font "$font" -pointsize 12 -annotate +36+506 "reports closed: 31" \
  -fill "#A0A6B6" -font "$font" -pointsize 10 -annotate +262+506 "ref: H-0311" \
  -fill "#5A6070" -font "$font" -pointsize 13 -annotate +24+560 "Removed above your review level." \
  -annotate +24+580 "No further action needed." \
  -strip -define png:exclude-chunks=date,time -dither None -colors 64 "$gallery/Post4471.png"

# DevicePolicy: the card Halo Device Care sends with its notice. Not a gallery picture.
convert -size 360x420 xc:"#FFFFFF" \
  -fill "#2A49C8" -draw "rectangle 0,0 360,96" \
  -fill none -stroke "#FFFFFF" -strokewidth 5 -draw "ellipse 180,26 24,7 0,360" -stroke none \
  -fill "#FFFFFF" -draw "polygon 180,38 206,46 204,68 180,86 156,68 154,46" \
  -fill "#2A49C8" -draw "polygon 180,46 198,52 196,66 180,78 164,66 162,52" \
  -fill "#1D2233" -font "$bold" -pointsize 20 -annotate +24+132 "Monitoring profile applied" \
  -fill "#5A6070" -font "$font" -pointsize 13 -annotate +24+156 "Managed by your organisation" \
  "$work/card.png"
rows=()
y=190
for item in Messages Photos Calls Location; do
  rows+=(-fill "#1D2233" -font "$font" -pointsize 17 -annotate +24+$((y + 20)) "$item"
    -fill "#5B8CFF" -draw "roundrectangle 280,$((y + 2)) 332,$((y + 28)) 13,13"
    -fill "#FFFFFF" -draw "circle 319,$((y + 15)) 319,$((y + 5))"
    -fill "#E4E6EE" -draw "rectangle 24,$((y + 40)) 336,$((y + 41))")
  y=$((y + 50))
done
convert "$work/card.png" "${rows[@]}" \
  -fill "#8A90A6" -font "$font" -pointsize 12 -annotate +24+406 "Reviewed for safety and quality." \
  -strip -define png:exclude-chunks=date,time -dither None -colors 32 "$chat/DevicePolicy.png"
