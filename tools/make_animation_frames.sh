#!/usr/bin/env bash
# Makes the frames of the interface's small animations into assets/pictures/UI/ (white, to be
# tinted by the widgets): the chat's typing dots, a wave running through three dots, and the
# call screen's ringing handset, rocking and sending out rings. Played by ImageAnimator at 12
# pictures per second. Needs ImageMagick (Debian: imagemagick). Run from the repository's top
# folder.
set -euo pipefail
out=assets/pictures/UI
mkdir -p "$out/TypingDots" "$out/Ringing"
strip=(-strip -define png:exclude-chunks=date,time)

# Typing dots: 12 frames (one second). Each dot rises and brightens in turn; drawn at 4x.
for f in $(seq 0 11); do
  args=()
  for d in 0 1 2; do
    # The dot's phase: a half sine over 6 of the 12 frames, each dot 2 frames behind the last.
    lift=$(awk -v f="$f" -v d="$d" 'BEGIN {
      p = (f - 2 * d + 12) % 12; print (p < 6) ? sin(p / 6 * 3.14159265) : 0 }')
    x=$((48 + d * 96))
    y=$(awk -v l="$lift" 'BEGIN { printf "%d", 112 - l * 36 }')
    alpha=$(awk -v l="$lift" 'BEGIN { printf "%.2f", 0.45 + l * 0.55 }')
    args+=(-fill "rgba(255,255,255,$alpha)" -draw "circle $x,$y $((x + 26)),$y")
  done
  convert -size 288x160 xc:none "${args[@]}" -resize 72x40 "${strip[@]}" \
    "$out/TypingDots/Frame$(printf %02d "$f").png"
done

# Ringing handset: 12 frames. The handset rocks a few degrees either way while two rings
# spread from it and fade.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
for f in $(seq 0 11); do
  angle=$(awk -v f="$f" 'BEGIN { printf "%.1f", 14 * sin(f / 12 * 4 * 3.14159265) }')
  rings=()
  for r in 0 1; do
    grow=$(awk -v f="$f" -v r="$r" 'BEGIN { printf "%.3f", ((f + 6 * r) % 12) / 12 }')
    radius=$(awk -v g="$grow" 'BEGIN { printf "%d", 150 + g * 90 }')
    alpha=$(awk -v g="$grow" 'BEGIN { printf "%.2f", (1 - g) * 0.7 }')
    rings+=(-stroke "rgba(255,255,255,$alpha)" -draw "circle 256,256 $((256 + radius)),256")
  done
  convert -size 512x512 xc:none -fill none -strokewidth 10 "${rings[@]}" \
    \( -size 512x512 xc:none -fill white -font "$font" -pointsize 220 -gravity center \
       -annotate +0+0 "☎" -distort SRT "$angle" \) -compose over -composite \
    -resize 128x128 "${strip[@]}" "$out/Ringing/Frame$(printf %02d "$f").png"
done
