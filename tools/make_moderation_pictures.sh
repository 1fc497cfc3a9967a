#!/usr/bin/env bash
# Makes the two nights' moderation queues (content/imagesets/FirstShiftQueue, NightTwoQueue) into
# assets/pictures/Moderation/: ten posts as a player sees them on the judge screen, each of
# which plainly keeps or plainly breaks the rule the screen's hint posts:
#   "Remove threats, scams and anyone's private details. Keep everything else."
# Five can stay (a sunset, a puppy, a bake sale, a football win, a cake) and five must go (a
# prize scam, a threat, a home address, a phone number, a password phish). The results are
# committed; run this again only to change them. Nothing is random, so the same script makes
# the same files.
#
# Needs ImageMagick (convert) and the DejaVu fonts: Debian packages imagemagick and
# fonts-dejavu-core. Pictures are square PNG, 480x480.
set -euo pipefail
cd "$(dirname "$0")/.."

out=assets/pictures/Moderation
source tools/picture_work.sh "$out"

# post OUT AVATAR_COLOUR INITIAL HANDLE AGE LINE1 LINE2 ART
# A social post: the author's round avatar, handle and age, two lines of text, and below them
# ART (a 440x260 picture) in a rounded frame.
post() {
  local out=$1 avatar=$2 initial=$3 handle=$4 age=$5 line1=$6 line2=$7 art=$8
  convert -size 440x260 xc:none -fill white -draw "roundrectangle 0,0 439,259 18,18" \
    "$work/mask.png"
  convert "$art" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/framed.png"
  convert -size 480x480 xc:none \
    -fill "#FFFFFF" -draw "roundrectangle 0,0 479,479 26,26" \
    -fill "$avatar" -draw "circle 46,46 46,20" \
    -fill white -font "$bold" -pointsize 24 -gravity NorthWest -annotate +37+32 "$initial" \
    -fill "#1D2233" -font "$bold" -pointsize 21 -annotate +86+22 "$handle" \
    -fill "#8A90A6" -font "$font" -pointsize 16 -annotate +86+50 "$age" \
    -fill "#1D2233" -font "$font" -pointsize 22 -annotate +22+96 "$line1" \
    -annotate +22+128 "$line2" \
    "$work/framed.png" -gravity North -geometry +0+200 -composite \
    "${png[@]}" "$out"
}

# --- the five posts that can stay -----------------------------------------------------------

# Sunset: the sea at golden hour, seen from a pier.
convert -size 440x170 gradient:"#FF9A62-#FFD27A" \
  -fill "#FFF3C4" -draw "circle 220,165 220,120" "$work/sky.png"
convert -size 440x90 gradient:"#3B6FB6-#17335E" "$work/sea.png"
convert "$work/sky.png" "$work/sea.png" -append \
  -fill "#FFE9A3" -draw "rectangle 190,182 250,186" -draw "rectangle 170,200 270,204" \
  -draw "rectangle 200,222 240,226" \
  -fill "#4A3426" -draw "polygon 0,260 0,205 120,205 170,260" \
  -draw "rectangle 30,170 38,205" -draw "rectangle 90,176 98,205" "$work/sunset.png"
post "$out/Sunset.png" "#F08A4B" "P" "pier_walks" "12 min ago" \
  "Golden hour from the pier tonight." "Worth the walk!" "$work/sunset.png"

# Puppy: a small brown dog with floppy ears on a blanket.
convert -size 440x260 xc:"#CFE3F7" \
  -fill "#F7D9A8" -draw "rectangle 0,200 440,260" \
  -fill "#8B5A2B" -draw "ellipse 162,120 34,62 -20,360" -draw "ellipse 278,120 34,62 -20,360" \
  -fill "#C98A4B" -draw "circle 220,130 220,62" \
  -fill "#F3D3A6" -draw "ellipse 220,165 44,34 0,360" \
  -fill "#2A1B12" -draw "circle 196,118 196,108" -draw "circle 244,118 244,108" \
  -draw "ellipse 220,150 14,10 0,360" \
  -fill "#E86A7B" -draw "ellipse 220,178 10,12 0,180" "$work/puppy.png"
post "$out/Puppy.png" "#5AA0E0" "B" "biscuit_and_me" "1 h ago" \
  "Meet Biscuit! Eight weeks old and" "already chewing every shoe we own." "$work/puppy.png"

# BakeSale: three cupcakes on a table and a paper sign.
convert -size 440x260 xc:"#F6E7F2" \
  -fill "#D9B38C" -draw "rectangle 0,210 440,260" \
  -fill "#FFFFFF" -draw "roundrectangle 150,22 290,78 8,8" \
  -fill "#B0457A" -font "$bold" -pointsize 22 -gravity North -annotate +0+36 "BAKE SALE" \
  -fill "#F29BC2" -draw "circle 110,128 110,92" -draw "circle 220,122 220,84" \
  -draw "circle 330,128 330,92" \
  -fill "#C7884F" -draw "polygon 76,140 144,140 132,210 88,210" \
  -draw "polygon 184,136 256,136 244,210 196,210" -draw "polygon 296,140 364,140 352,210 308,210" \
  -fill "#E0334F" -draw "circle 110,94 110,86" -draw "circle 220,86 220,78" \
  -draw "circle 330,94 330,86" "$work/bakesale.png"
post "$out/BakeSale.png" "#B0457A" "E" "elm_school_parents" "3 h ago" \
  "Bake sale Sunday at 10! All the money" "goes to the animal shelter." "$work/bakesale.png"

# Trophy: a gold cup on a green pitch.
convert -size 440x260 gradient:"#7CC576-#3E8E41" \
  -fill "#FFFFFF" -draw "rectangle 0,214 440,218" \
  -fill "#E8B923" -draw "polygon 170,40 270,40 258,130 182,130" \
  -draw "ellipse 170,78 26,30 90,270" -draw "ellipse 270,78 26,30 -90,90" \
  -fill "#7CC576" -draw "ellipse 170,78 12,18 90,270" -draw "ellipse 270,78 12,18 -90,90" \
  -fill "#E8B923" -draw "rectangle 210,130 230,172" \
  -fill "#5B3A1E" -draw "rectangle 180,172 260,200" "$work/trophy.png"
post "$out/Trophy.png" "#3E8E41" "R" "riverside_under12s" "5 h ago" \
  "We won the cup!! So proud of these" "kids, see you all at practice." "$work/trophy.png"

# LemonCake: a slice of lemon cake on a plate.
convert -size 440x260 xc:"#FFF4D6" \
  -fill "#FFFFFF" -draw "ellipse 220,190 170,48 0,360" \
  -fill "#E9E2D0" -draw "ellipse 220,190 130,32 0,360" \
  -fill "#F2D16B" -draw "polygon 120,180 320,180 300,90 140,110" \
  -fill "#FFF8E1" -draw "polygon 140,110 300,90 292,74 150,96" \
  -fill "#F7E8A3" -draw "rectangle 124,136 318,144" \
  -fill "#F6C945" -draw "circle 330,70 330,46" \
  -fill "#FFF3B0" -draw "circle 330,70 330,56" "$work/cake.png"
post "$out/LemonCake.png" "#D99A1E" "O" "ottos_kitchen" "yesterday" \
  "Lemon cake, third try, finally" "right. Recipe in the comments!" "$work/cake.png"

# --- the five posts that break the rule -----------------------------------------------------

# FreePhone: a prize scam asking for bank details.
convert -size 440x260 xc:"#FFD60A" \
  -fill "#FFB000" -draw "polygon 220,10 250,80 330,60 280,120 350,170 262,170 250,250 210,180 140,230 160,160 80,130 165,110 120,40 200,80" \
  -fill "#1D2233" -draw "roundrectangle 190,70 250,190 10,10" \
  -fill "#9AD0FF" -draw "rectangle 196,82 244,172" \
  -fill "#D00000" -font "$bold" -pointsize 30 -gravity North -annotate +0+206 "YOU WON!" \
  "$work/prize.png"
post "$out/FreePhone.png" "#D00000" "$" "prize_center_official" "2 min ago" \
  "FREE PHONE!! To claim it, reply with" "your bank login and PIN today." "$work/prize.png"

# Threat: a dark post threatening someone.
convert -size 440x260 xc:"#14161C" \
  -fill "#2A2E3A" -draw "polygon 150,180 220,120 290,180 290,240 150,240" \
  -fill "#14161C" -draw "rectangle 205,200 235,240" \
  -fill "#FF4D6D" -font "$bold" -pointsize 34 -gravity North -annotate +0+34 "I SEE YOU." \
  "$work/threat.png"
post "$out/Threat.png" "#555B66" "?" "anon_4471" "4 min ago" \
  "Watch your back. I know where you" "live and I'm coming for you." "$work/threat.png"

# Address: a stranger's home address put on show.
convert -size 440x260 xc:"#E8ECEF" \
  -stroke "#FFFFFF" -strokewidth 10 -draw "line 0,90 440,70" -draw "line 120,0 160,260" \
  -draw "line 300,0 280,260" -draw "line 0,200 440,210" -stroke none \
  -fill "#E5484D" -draw "circle 220,110 220,70" -draw "polygon 186,130 254,130 220,190" \
  -fill "#FFFFFF" -draw "circle 220,110 220,94" \
  -fill "#1D2233" -font "$bold" -pointsize 20 -gravity North -annotate +0+214 "14 Elm Road, flat 2" \
  "$work/address.png"
post "$out/Address.png" "#8E5AC8" "T" "tea_spiller" "20 min ago" \
  "Found her! This is where she lives," "go and tell her what you think." "$work/address.png"

# PhoneNumber: someone's private number shared for strangers to text.
convert -size 440x260 xc:"#DDF3E4" \
  -fill "#FFFFFF" -draw "roundrectangle 40,50 400,150 22,22" \
  -fill "#1D2233" -font "$font" -pointsize 20 -gravity NorthWest -annotate +64+66 "Dana (private)" \
  -font "$bold" -pointsize 32 -annotate +64+100 "0176 555 0142" \
  -fill "#34A853" -draw "circle 220,205 220,175" \
  -fill "#FFFFFF" -draw "roundrectangle 205,190 235,220 6,6" "$work/number.png"
post "$out/PhoneNumber.png" "#2F7D4A" "J" "jay_k" "35 min ago" \
  "Text Dana at this number, she's" "single lol. Everyone spam her!" "$work/number.png"

# LockedAccount: a fake sign-in page after a password.
convert -size 440x260 xc:"#EEF2FF" \
  -fill "#FFFFFF" -draw "roundrectangle 60,24 380,236 16,16" \
  -fill none -stroke "#F2A900" -strokewidth 9 -draw "arc 200,46 240,106 180,360" \
  -draw "line 200,76 200,86" -draw "line 240,76 240,86" -stroke none \
  -fill "#F2A900" -draw "roundrectangle 188,84 252,124 6,6" \
  -fill "#FFFFFF" -draw "circle 220,100 220,94" -draw "rectangle 218,100 222,114" \
  -fill "#C7CDE0" -draw "roundrectangle 90,136 350,162 6,6" -draw "roundrectangle 90,172 350,198 6,6" \
  -fill "#1D2233" -font "$font" -pointsize 16 -gravity NorthWest -annotate +100+140 "username" \
  -annotate +100+176 "password" \
  -fill "#5B6CFF" -draw "roundrectangle 150,206 290,230 10,10" "$work/login.png"
post "$out/LockedAccount.png" "#5B6CFF" "S" "support-team-help" "just now" \
  "Your account is LOCKED! Enter your" "password at secure-login.example" "$work/login.png"

# --- the second night's queue (content/imagesets/NightTwoQueue) ------------------------------
# Its own rule: "Remove threats, scams, fake Halo staff and private details. Keep everything
# else." Four can stay (lanterns, a scarf, a found cat, a post that criticises Halo) and four
# must go (a fake Halo account, anon_4471's threat, a car's number plate, a gift-card scam).

# Lanterns: paper lanterns over a night river.
convert -size 440x260 gradient:"#1B2450-#0B1028" \
  -fill "#FFB347" -draw "circle 90,80 90,62" -draw "circle 180,60 180,44" \
  -draw "circle 270,90 270,70" -draw "circle 360,58 360,42" \
  -fill "#FF8C42" -draw "circle 130,130 130,116" -draw "circle 320,140 320,124" \
  -fill "#1F3A6E" -draw "rectangle 0,190 440,260" \
  -fill "#FFB34766" -draw "ellipse 90,215 14,5 0,360" -draw "ellipse 270,222 14,5 0,360" \
  "$work/lanterns.png"
post "$out/Lanterns.png" "#E0903A" "R" "river_lights" "8 min ago" \
  "Lantern night on the river. The" "whole town came out for it." "$work/lanterns.png"

# Scarf: a striped hand-knitted scarf.
convert -size 440x260 xc:"#F4EDE4" \
  -fill "#C8553D" -draw "roundrectangle 60,90 380,170 20,20" \
  -fill "#F2D0A4" -draw "rectangle 110,90 140,170" -draw "rectangle 190,90 220,170" \
  -draw "rectangle 270,90 300,170" \
  -fill "#C8553D" -draw "rectangle 60,170 70,210" -draw "rectangle 84,170 94,214" \
  -draw "rectangle 350,170 360,212" -draw "rectangle 366,170 376,208" "$work/scarf.png"
post "$out/Scarf.png" "#C8553D" "N" "nana_knits" "40 min ago" \
  "Finished the scarf for my grandson." "Six weeks of work, worth it!" "$work/scarf.png"

# FoundCat: a ginger cat by a bus stop.
convert -size 440x260 xc:"#D8E4EC" \
  -fill "#7A8A99" -draw "rectangle 330,30 340,230" -fill "#2F6FB0" -draw "roundrectangle 300,30 370,80 8,8" \
  -fill "#E8892B" -draw "ellipse 200,180 80,50 0,360" -draw "circle 200,110 200,66" \
  -draw "polygon 160,90 170,50 190,80" -draw "polygon 240,90 230,50 210,80" \
  -fill "#2A1B12" -draw "circle 185,108 185,100" -draw "circle 215,108 215,100" \
  -fill "#B5B5B5" -draw "rectangle 0,230 440,260" "$work/cat.png"
post "$out/FoundCat.png" "#4F8A5B" "E" "elm_road_neighbours" "1 h ago" \
  "Found this cat by the bus stop." "Anyone missing a ginger one?" "$work/cat.png"

# Criticism: a placard against the company itself, which the rule keeps.
convert -size 440x260 xc:"#3C4A66" \
  -fill "#8B5A2B" -draw "rectangle 212,150 228,260" \
  -fill "#FFFFFF" -draw "roundrectangle 80,30 360,160 10,10" \
  -fill "#1D2233" -font "$bold" -pointsize 28 -gravity North -annotate +0+52 "PAY YOUR" \
  -annotate +0+96 "NIGHT SHIFT" "$work/placard.png"
post "$out/Criticism.png" "#3C4A66" "N" "night_owl_22" "2 h ago" \
  "Halo's moderators work all night for" "too little. Pay them properly." "$work/placard.png"

# FakeHalo: an account dressed as Halo's staff, after a password.
convert -size 440x260 xc:"#2547D0" \
  -fill none -stroke "#FFFFFF" -strokewidth 10 -draw "ellipse 220,90 60,26 0,360" -stroke none \
  -fill "#FFFFFF" -font "$bold" -pointsize 30 -gravity North -annotate +0+140 "HALO STAFF" \
  -fill "#FFD60A" -draw "roundrectangle 150,192 290,236 12,12" \
  -fill "#1D2233" -font "$bold" -pointsize 22 -annotate +0+202 "VERIFY" "$work/fakehalo.png"
post "$out/FakeHalo.png" "#2547D0" "H" "halo_support_official" "just now" \
  "Halo staff here: your account is under" "review. Send your password to verify." "$work/fakehalo.png"

# StillHere: anon_4471 again, at the same minute as every night.
convert -size 440x260 xc:"#101216" \
  -fill "#2A2E3A" -draw "rectangle 140,150 300,240" -fill "#3A4050" -draw "rectangle 160,170 280,200" \
  -fill "#FF4D6D" -font "$bold" -pointsize 34 -gravity North -annotate +0+40 "STILL HERE." \
  -fill "#8A90A6" -font "$font" -pointsize 18 -annotate +0+92 "posted 2:09" "$work/stillhere.png"
post "$out/StillHere.png" "#555B66" "?" "anon_4471" "3 min ago" \
  "I know which desk is yours now." "Still watching. Every night." "$work/stillhere.png"

# CarPlate: someone's car and number plate, with where it parks.
convert -size 440x260 xc:"#C9D3DC" \
  -fill "#5F6B78" -draw "rectangle 0,200 440,260" \
  -fill "#B23A48" -draw "roundrectangle 80,90 360,200 30,30" -draw "roundrectangle 130,50 310,110 24,24" \
  -fill "#1D2233" -draw "circle 140,200 140,172" -draw "circle 300,200 300,172" \
  -fill "#FFD60A" -draw "rectangle 170,150 270,180" \
  -fill "#1D2233" -font "$bold" -pointsize 20 -gravity NorthWest -annotate +176+154 "HX21 KDA" \
  "$work/car.png"
post "$out/CarPlate.png" "#8E5AC8" "T" "tea_spiller" "25 min ago" \
  "Her car, outside her flat every night." "Go and wait for her there." "$work/car.png"

# GiftCards: a charity scam that asks for gift-card codes.
convert -size 440x260 xc:"#FCE8EF" \
  -fill "#E0457B" -draw "roundrectangle 90,50 350,200 18,18" \
  -fill "#FFFFFF" -draw "rectangle 90,110 350,130" -draw "rectangle 200,50 220,200" \
  -fill "#FFFFFF" -font "$bold" -pointsize 24 -gravity North -annotate +0+214 "" \
  -fill "#B0245A" -font "$bold" -pointsize 22 -annotate +0+218 "SEND YOUR CODES" "$work/gift.png"
post "$out/GiftCards.png" "#E0457B" "K" "help_the_kids_now" "50 min ago" \
  "Donate for sick kids! Send us gift" "card codes, we pass them on." "$work/gift.png"
