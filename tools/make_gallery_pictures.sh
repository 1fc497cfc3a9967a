#!/usr/bin/env bash
# Makes the extra gallery pictures (wallpapers a player can collect and set) into
# assets/pictures/GalleryImages/. The pictures the story's characters send come from
# make_story_pictures.sh and are left alone. The results are committed; run this again only
# to change them. Every picture is drawn from shapes and gradients with a fixed seed, so the
# same script makes the same files.
#
# Needs ImageMagick (convert): Debian package imagemagick.
# Pictures are portrait PNG, drawn in the phone's 360x640 and made at twice that, 720x1280
# (tools/picture_scale.sh), so the viewer and the wallpaper show them sharp.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/picture_scale.sh
source tools/picture_scale.sh

out=assets/pictures/GalleryImages
source tools/picture_work.sh "$out"

# Skyline: a city at dusk, lit windows in the towers.
convert -size 360x640 gradient:"#1b1340-#f0785a" \
  -fill "#ffd8a8" -draw "circle 172,330 172,290" \
  -fill "#2a1f4d" -draw "rectangle 0,470 360,640" \
  -fill "#1a1433" \
  -draw "rectangle 10,360 70,640" -draw "rectangle 80,300 130,640" \
  -draw "rectangle 140,390 200,640" -draw "rectangle 210,250 270,640" \
  -draw "rectangle 280,340 350,640" -draw "rectangle 228,220 252,250" \
  -fill "#ffcf70" \
  -draw "rectangle 20,380 28,390" -draw "rectangle 44,410 52,420" -draw "rectangle 20,450 28,460" \
  -draw "rectangle 90,320 98,330" -draw "rectangle 112,350 120,360" \
  -draw "rectangle 90,420 98,430" -draw "rectangle 150,410 158,420" \
  -draw "rectangle 180,440 188,450" -draw "rectangle 222,270 230,280" \
  -draw "rectangle 248,300 256,310" -draw "rectangle 222,340 230,350" \
  -draw "rectangle 248,390 256,400" -draw "rectangle 292,360 300,370" \
  -draw "rectangle 320,400 328,410" -draw "rectangle 292,450 300,460" \
  "${png[@]}" "$out/Skyline.png"

# Mountains: three ridges fading into the haze, a pale sun.
convert -size 360x640 gradient:"#8ec5fc-#e0c3fc" \
  -fill "#fff6e0" -draw "circle 110,210 110,170" \
  -fill "#9b8ec4" -draw "polygon 0,420 70,330 130,390 200,290 280,380 360,320 360,640 0,640" \
  -fill "#6c5b9e" -draw "polygon 0,470 90,390 170,450 250,370 360,460 360,640 0,640" \
  -fill "#43337a" -draw "polygon 0,540 60,500 150,560 230,480 300,530 360,500 360,640 0,640" \
  -fill "#2b2057" -draw "rectangle 0,600 360,640" \
  "${png[@]}" "$out/Mountains.png"

# Waves: the sea at sunset, the sun's road on the water.
convert -size 360x360 gradient:"#ff9a8b-#ffd86f" \
  -fill "#fff3c4" -draw "circle 180,345 180,295" "$work/sky.png"
convert -size 360x280 gradient:"#3a7bd5-#0b2545" "$work/sea.png"
convert "$work/sky.png" "$work/sea.png" -append \
  -fill "#3a7bd5" -draw "rectangle 0,360 360,372" \
  -fill "#ffe9a3" \
  -draw "rectangle 140,384 220,388" -draw "rectangle 120,404 240,408" \
  -draw "rectangle 150,428 210,432" -draw "rectangle 110,456 250,460" \
  -draw "rectangle 160,490 200,494" -draw "rectangle 130,530 230,534" \
  -fill "#16355f" \
  -draw "rectangle 0,572 120,576" -draw "rectangle 240,590 360,594" -draw "rectangle 40,612 200,616" \
  "${png[@]}" "$out/Waves.png"

# Aurora: green and violet curtains over a snowy ridge, stars from a fixed seed.
convert -size 360x640 xc:"#050b1f" -seed 4471 \
  -fill white -draw "point 30,40" -draw "point 300,60" -draw "point 200,30" \
  -draw "point 90,120" -draw "point 330,150" -draw "point 150,90" -draw "point 260,200" \
  -draw "point 50,230" -draw "point 120,300" -draw "point 310,280" -draw "point 20,330" \
  -draw "circle 240,110 241,111" -draw "circle 70,170 71,171" "$work/night.png"
convert -size 360x640 xc:none \
  -fill "#2effa0" -draw "ellipse 120,260 60,200 0,360" \
  -fill "#38e8ff" -draw "ellipse 220,220 40,170 0,360" \
  -fill "#b36bff" -draw "ellipse 300,300 45,150 0,360" \
  -blur 0x40 -channel A -evaluate multiply 0.8 +channel "$work/lights.png"
convert "$work/night.png" "$work/lights.png" -composite \
  -fill "#dfe9f5" -draw "polygon 0,520 90,470 160,510 240,450 360,500 360,640 0,640" \
  -fill "#b8c7dc" -draw "polygon 0,580 120,540 220,585 360,550 360,640 0,640" \
  "${png[@]}" "$out/Aurora.png"

# Bloom: soft overlapping petals on warm paper, an abstract flower.
convert -size 360x640 gradient:"#fff1eb-#ace0f9" \
  -fill "#ff8fab" -draw "ellipse 180,250 50,110 0,360" \
  -fill "#ffb3c6" -draw "ellipse 180,250 110,50 0,360" \
  -fill "#fb6f92" -draw "circle 180,250 180,215" \
  -fill "#ffe5ec" -draw "circle 180,250 180,235" \
  -fill "#52b788" -draw "rectangle 176,360 184,640" \
  -fill "#74c69d" -draw "ellipse 140,470 40,14 0,360" -draw "ellipse 222,540 42,14 0,360" \
  "${png[@]}" "$out/Bloom.png"
