#!/usr/bin/env bash
# Makes the placeholder pictures and clips that the bundled story names, into assets/pictures/
# and assets/audio/. The results are committed, so neither the build nor the tests need these
# programs; run this again only to change them. Nicer artwork can replace any file later under
# the same name: the content refers to pictures and clips by key, not by how they look.
#
# Needs ImageMagick (convert), espeak-ng and sox: Debian packages imagemagick, espeak-ng, sox.
# Pictures are PNG of at most 540x960; clips are mono 16-bit WAV at 22050 Hz.
set -euo pipefail
cd "$(dirname "$0")/.."

pictures=assets/pictures
audio=assets/audio
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$pictures/GalleryImages" "$pictures/Profiles" \
  "$audio/calls" "$audio/voice"


# A round initial on a coloured square, for profile pictures.
profile() {
  local out=$1 background=$2 letter=$3
  convert -size 256x256 xc:"#20232a" -fill "$background" -draw "circle 128,128 128,8" \
    -fill white -font "$bold" -pointsize 120 -gravity center -annotate +0+0 "$letter" \
    -strip -define png:exclude-chunks=date,time "$out"
}

profile "$pictures/Profiles/Mia.png" "#e76f51" "M"
profile "$pictures/Profiles/Unknown.png" "#555b66" "?"

# Gallery pictures: portrait, as the phone shows them.
convert -size 360x640 gradient:"#1d3557-#457b9d" \
  -fill "#0b1320" -draw "rectangle 0,430 360,640" \
  -fill "#f1faee" -draw "rectangle 40,80 320,330" \
  -fill "#a8dadc" -draw "rectangle 52,92 308,318" \
  -fill "#6d4c41" -draw "rectangle 30,440 330,470" \
  -fill "#263238" -draw "rectangle 120,360 240,440" \
  -fill "#90caf9" -draw "rectangle 128,368 232,432" \
  -fill white -font "$bold" -pointsize 26 -gravity south -annotate +0+90 "Halo, floor 7" \
  -font "$font" -pointsize 18 -annotate +0+60 "the night shift desk" \
  -strip -define png:exclude-chunks=date,time "$pictures/GalleryImages/Office.png"

convert -size 360x640 gradient:"#ffb703-#fb8500" \
  -fill "#e76f51" -draw "circle 90,300 90,250" -fill "#2a9d8f" -draw "circle 180,280 180,228" \
  -fill "#264653" -draw "circle 270,300 270,250" -fill "#8ab17d" -draw "circle 135,380 135,334" \
  -fill "#e9c46a" -draw "circle 225,380 225,334" \
  -fill white -font "$bold" -pointsize 28 -gravity south -annotate +0+110 "Summer party" \
  -font "$font" -pointsize 18 -annotate +0+80 "the Halo safety team" \
  -strip -define png:exclude-chunks=date,time "$pictures/GalleryImages/TeamPhoto.png"

convert -size 360x640 xc:"#f5f5f5" \
  -fill white -stroke "#cfd8dc" -draw "roundrectangle 24,120 336,500 16,16" -stroke none \
  -fill "#b0bec5" -draw "circle 64,164 64,144" \
  -fill "#37474f" -font "$bold" -pointsize 20 -annotate +96+172 "post #4471" \
  -fill "#263238" -draw "rectangle 48,210 312,236" -draw "rectangle 48,250 280,276" \
  -draw "rectangle 48,290 300,316" \
  -fill "#c62828" -font "$bold" -pointsize 34 -gravity center -annotate +0+40 "REMOVED" \
  -fill "#9e9e9e" -font "$font" -pointsize 11 -gravity southeast -annotate +40+150 "ref: H-0311" \
  -strip -define png:exclude-chunks=date,time "$pictures/GalleryImages/Post4471.png"

# The moderation queue's posts are drawn by make_moderation_pictures.sh.

# speak OUT VOICE TEXT: espeak-ng's voice, made mono 16-bit at 22050 Hz.
speak() {
  local out=$1 voice=$2 text=$3 raw
  raw=$(mktemp --suffix=.wav)
  espeak-ng -v "$voice" -s 150 -w "$raw" "$text"
  sox -D "$raw" -r 22050 -c 1 -b 16 "$out" norm -3
  rm -f "$raw"
}

speak "$audio/calls/MiaWelcome.wav" "en-us+f3" \
  "Hi, it's Mia. The queue opens at ten. Take your time, trust your gut, and message me if anything feels off."
speak "$audio/voice/MiaRules.wav" "en-us+f3" \
  "Thumbs up if it can stay. Thumbs down for scams, threats, or private info."
speak "$audio/voice/UnknownWhisper.wav" "en-gb+whisper" \
  "They all say it's handled. It never is."
