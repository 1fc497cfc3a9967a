#!/usr/bin/env bash
# Makes the phone's own sounds: the button click, the incoming-message alert and the quiet
# background music loop, into assets/audio/ui/ and assets/audio/music/. Needs sox (Debian: sox).
# The results are committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
ui=assets/audio/ui
music=assets/audio/music
mkdir -p "$ui" "$music"
fmt=(-r 22050 -c 1 -b 16)

# A short soft tick.
sox -n "${fmt[@]}" "$ui/Click.wav" synth 0.035 sine 1800 fade q 0.002 0.035 0.03 gain -8
# Two rising notes, like a message landing.
sox -n "${fmt[@]}" /tmp/unread-note1.wav synth 0.12 sine 880 fade q 0.005 0.12 0.08 gain -6
sox -n "${fmt[@]}" /tmp/unread-note2.wav synth 0.22 sine 1318.5 fade q 0.005 0.22 0.18 gain -6
sox /tmp/unread-note1.wav /tmp/unread-note2.wav "$ui/Message.wav"
rm -f /tmp/unread-note1.wav /tmp/unread-note2.wav
# Sixteen seconds of slow, quiet chords (A minor, F, C, G) that loop without a seam.
chord() {  # chord OUT SECONDS FREQ...
  local out=$1 seconds=$2
  shift 2
  local voices=()
  for f in "$@"; do voices+=(sine "$f"); done
  sox -n "${fmt[@]}" "$out" synth "$seconds" "${voices[@]}" fade q 0.6 "$seconds" 0.8 gain -20
}
chord /tmp/unread-c1.wav 4 220 261.63 329.63
chord /tmp/unread-c2.wav 4 174.61 220 261.63
chord /tmp/unread-c3.wav 4 196 261.63 329.63
chord /tmp/unread-c4.wav 4 196 246.94 293.66
sox /tmp/unread-c1.wav /tmp/unread-c2.wav /tmp/unread-c3.wav /tmp/unread-c4.wav "$music/Night.wav" reverb 30
rm -f /tmp/unread-c[1-4].wav
