#!/usr/bin/env bash
# Makes the story's voices into assets/audio/: the recorded phone calls (calls/) and the voice
# messages characters send (voice/), read by espeak-ng and shaped with sox so a call sounds
# like a phone line (narrow, squeezed, a hiss under it) and a voice note like a phone's
# microphone in a room, a car or a stairwell. Mono Ogg Vorbis at 16 kHz at the lowest quality
# setting, which is plenty for speech and keeps each clip to a few tens of KB. The results are
# committed; run this again only to change them. sox runs in its repeatable mode (-R), which
# seeds its noise and the Ogg stream's serial number, so the same script makes the same files.
#
# Needs espeak-ng and sox: Debian packages espeak-ng and sox (whose libsox-fmt-base writes Ogg
# Vorbis).
set -euo pipefail
cd "$(dirname "$0")/.."

audio=assets/audio
mkdir -p "$audio/calls" "$audio/voice"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=16000
# espeak-ng reads SSML: <break time="..."/> is a pause between sentences.
pause='<break time="450ms"/>'

# say OUT VOICE SPEED PITCH TEXT: espeak-ng's reading, mono 16-bit at the clips' rate.
say() {
  local out=$1 voice=$2 speed=$3 pitch=$4 text=$5
  espeak-ng -m -v "$voice" -s "$speed" -p "$pitch" -w "$work/raw.wav" "<speak>$text</speak>"
  sox -R -D "$work/raw.wav" -r "$rate" -c 1 -b 16 "$out"
}

# under SECONDS KIND VOLUME OUT: a noise of sox's (whitenoise, pinknoise, brownnoise) as long
# as the speech, so the gaps between words sound recorded rather than digital.
under() {
  sox -R -D -n -r "$rate" -c 1 -b 16 "$4" synth "$1" "$2" vol "$3"
}

# voice_note NAME VOICE SPEED PITCH ROOM NOISE LEVEL TEXT: a message spoken close to a phone:
# a breath of silence at each end, the room's echo (ROOM: reverberance 0 to 100), what is
# around the speaker (NOISE at LEVEL: a room's hush, a car's rumble), no rumble below the voice
# and the top of the band cut.
voice_note() {
  local name=$1 voice=$2 speed=$3 pitch=$4 room=$5 noise=$6 level=$7 text=$8
  say "$work/speech.wav" "$voice" "$speed" "$pitch" "$text"
  sox -R -D "$work/speech.wav" "$work/padded.wav" pad 0.25 0.35 gain -6 reverb "$room" 40 35 gain -n -3
  under "$(soxi -D "$work/padded.wav")" "$noise" "$level" "$work/around.wav"
  sox -R -D -m "$work/padded.wav" "$work/around.wav" -C -1 "$audio/voice/$name.ogg" \
    highpass 110 lowpass 6500 gain -n -3
}

# phone_call NAME VOICE SPEED PITCH TEXT: a voice down a phone line: the line opens a moment
# before the first word, the band is a telephone's, loud and soft are squeezed together, the
# line adds grit and a hiss.
phone_call() {
  local name=$1 voice=$2 speed=$3 pitch=$4 text=$5
  say "$work/speech.wav" "$voice" "$speed" "$pitch" "$text"
  sox -R -D "$work/speech.wav" "$work/padded.wav" pad 0.6 0.5 gain -n -3
  under "$(soxi -D "$work/padded.wav")" whitenoise 0.003 "$work/hiss.wav"
  sox -R -D -m "$work/padded.wav" "$work/hiss.wav" -C -1 "$audio/calls/$name.ogg" \
    highpass 320 lowpass 3300 compand 0.01,0.25 6:-60,-45,-20,-12,0,-6 -4 -70 0.05 \
    overdrive 4 rate 8000 rate "$rate" gain -n -3
}

# The voices: Mia warm and quick, Dana low and careful, Jonah slow and deep, Tess fast and
# bright. H-0311 is read out as a reference is read on the phone.
mia=(en-us+f3 150 55)
dana=(en-gb+f4 138 38)
jonah=(en-us+m3 140 30)
tess=(en-gb-x-rp+f5 170 68)

# --- phone calls ----------------------------------------------------------------------------

phone_call MiaWelcome "${mia[@]}" \
  "Hi, it's Mia. Quick one before the queue opens at ten. $pause The rule is posted at the top \
of the screen. Remove threats, scams, and anyone's private details. Keep everything else. \
$pause Take your time, trust your gut, and message me if anything feels off. $pause Welcome \
aboard."

phone_call DanaCall "${dana[@]}" \
  "It's Dana. Thank you for picking up. $pause I won't keep you. I don't need you to be brave. \
I need one thing. $pause The audit log for H, zero three one one. Jonah can pull it on the day \
shift. I'm going to call him after this. It's been a year. $pause And whatever they tell you, \
it is not handled."

phone_call MiaLastCall "${mia[@]}" \
  "Hey. It's Mia. $pause It's done. The log is with people who can't make it disappear. H, zero \
three one one is locked, and so is anon, forty four seventy one. $pause Dana is coming in to \
talk to them this afternoon. I don't know what happens to me now, and honestly, I don't mind. \
$pause Thank you. Go home. Get some sleep. I mean it this time."

# --- voice messages -------------------------------------------------------------------------

# Mia, driving in to work: the car's low rumble under her.
voice_note MiaRules "${mia[@]}" 15 brownnoise 0.05 \
  "Okay, the rules. Thumbs up if it can stay. Thumbs down for scams, threats, or private info. \
$pause And don't read the bad ones twice. You'll see them in your sleep."

# Tess, at home on the sofa.
voice_note TessGoodLuck "${tess[@]}" 25 pinknoise 0.004 \
  "Okay, voice note, because typing is for people with free hands. $pause Good luck tonight. \
Eat something that isn't from a machine. $pause And if it gets weird, you call me. Okay? Okay. \
Bye."

# The stranger, whispering.
voice_note UnknownWhisper en-gb+whisper 140 50 30 pinknoise 0.003 \
  "They all say it's handled. It never is. $pause Every night it's removed, and every night it \
comes back."

# Dana, outside at night, a little wind.
voice_note DanaReveal "${dana[@]}" 20 brownnoise 0.03 \
  "My name is Dana. I had your desk for two years. $pause Every night the same account posted \
about a woman in our queue. Her address. Her number. That it was watching her. $pause And every \
night a staff account took it down before anyone could act on it. H, zero three one one. \
$pause I asked whose it was. A week later, the posts were about me."

# Jonah, in the stairwell, where his voice rings off the concrete.
voice_note JonahStairwell "${jonah[@]}" 85 pinknoise 0.004 \
  "I'm in the stairwell, so, quiet. $pause That account doesn't just remove anon forty four \
seventy one. It closes every report with it, inside a minute, so nothing ever goes up the \
chain. $pause Nobody is that quick at cleaning up. Somebody upstairs is keeping it alive."

# Mia, outside the building in the early morning.
voice_note MiaOutside "${mia[@]}" 20 brownnoise 0.03 \
  "I'm outside. I didn't want to do this in the building. $pause I'm sorry. I should have \
listened to her a year ago. $pause I'm not making the same mistake with you."
