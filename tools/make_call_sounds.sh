#!/usr/bin/env bash
# Makes the phone-call screen's own sounds: the ringtone (played in a loop while a call rings)
# and the end-call sound, into assets/audio/ui/. Needs sox (Debian: sox). The results are
# committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
ui=assets/audio/ui
mkdir -p "$ui"
fmt=(-r 22050 -c 1 -b 16)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The ringtone: two short trills of a soft two-note chord, then a pause; three seconds that
# loop without a seam (the pause is the seam).
sox -n "${fmt[@]}" "$tmp/trill.wav" synth 0.4 sine 880 sine 1108.73 \
  tremolo 16 70 fade q 0.01 0.4 0.03 gain -10
sox -n "${fmt[@]}" "$tmp/short.wav" trim 0 0.2
sox -n "${fmt[@]}" "$tmp/long.wav" trim 0 2.0
sox "$tmp/trill.wav" "$tmp/short.wav" "$tmp/trill.wav" "$tmp/long.wav" "$ui/Ringtone.wav"

# The end-call sound: three short falling beeps.
beep() {  # beep OUT FREQ
  sox -n "${fmt[@]}" "$1" synth 0.11 sine "$2" fade q 0.005 0.11 0.03 gain -9
}
beep "$tmp/b1.wav" 660
beep "$tmp/b2.wav" 550
beep "$tmp/b3.wav" 440
sox -n "${fmt[@]}" "$tmp/gap.wav" trim 0 0.06
sox "$tmp/b1.wav" "$tmp/gap.wav" "$tmp/b2.wav" "$tmp/gap.wav" "$tmp/b3.wav" "$ui/EndCall.wav"
