# shellcheck shell=bash
# Sourced, from the project's top folder, by the scripts that draw the game's pictures with
# ImageMagick: makes the folders named on the line, a scratch folder $work that goes at exit,
# the DejaVu fonts ($font, $bold) and the PNG options ($png) that keep a file the same from
# one run to the next (no time stamps, 8 bits a channel).
for folder in "$@"; do
  mkdir -p "$folder"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2034 # for the script that sources this
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# shellcheck disable=SC2034
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
# shellcheck disable=SC2034
png=(-depth 8 -strip -define png:exclude-chunks=date,time)
