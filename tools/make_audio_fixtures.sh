#!/usr/bin/env bash
# Regenerates the small Ogg Vorbis files that the audio tests decode. They are committed, so the
# tests never need sox; run this only to change them. Needs sox (Debian package "sox").
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/fixtures/audio
mkdir -p "$out"
# Quarter of a second of a 440 Hz tone at half scale, mono at 22050 Hz: decoding must resample
# and spread one channel over two.
sox -n -r 22050 -c 1 "$out/tone_mono_22050.ogg" synth 0.25 sine 440 vol 0.5
# Half a second, stereo at 44100 Hz, a tone on the left and silence on the right.
sox -n -r 44100 -c 2 "$out/tone_left_44100.ogg" synth 0.5 sine 440 sine 0 remix 1 2v0 vol 0.5
# Seeds for the clip decoder's fuzz target: the mono tone, and a tiny WAV.
corpus=tests/fuzz_corpus/audio_clip
mkdir -p "$corpus"
cp "$out/tone_mono_22050.ogg" "$corpus/tone.ogg"
sox -n -r 8000 -c 1 -b 16 "$corpus/tone.wav" synth 0.01 sine 440
