#!/usr/bin/env bash
# Makes the chat's and the call screen's own shapes (white, to be tinted by the widgets) into
# assets/pictures/UI/: the voice note's play and pause icons and the waveform that fills as a
# voice note or a call plays. Needs ImageMagick (Debian: imagemagick). The results are
# committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/pictures/UI
mkdir -p "$out"
png=(-strip -define png:exclude-chunks=date,time)

# Drawn at 4x and scaled down, for smooth edges.
convert -size 256x256 xc:none -fill white -draw "polygon 72,40 72,216 216,128" \
  -resize 64x64 "${png[@]}" "$out/Play.png"
convert -size 256x256 xc:none -fill white \
  -draw "roundrectangle 60,44 108,212 12,12" -draw "roundrectangle 148,44 196,212 12,12" \
  -resize 64x64 "${png[@]}" "$out/Pause.png"

# A waveform of 40 rounded bars, 6 px apart, heights from a fixed list so the picture never
# changes between runs.
heights=(10 18 26 14 30 38 22 16 34 42 28 20 12 24 36 44 32 18 26 40
         30 14 22 38 28 16 34 24 12 20 30 42 26 18 36 22 14 28 16 10)
draw=()
for i in "${!heights[@]}"; do
  h=${heights[$i]}
  x=$((i * 24 + 4))
  top=$((96 - h * 2))
  bottom=$((96 + h * 2))
  draw+=(-draw "roundrectangle $x,$top $((x + 12)),$bottom 6,6")
done
convert -size 960x192 xc:none -fill white "${draw[@]}" -resize 240x48 "${png[@]}" \
  "$out/Waveform.png"
