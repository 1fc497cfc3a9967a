# shellcheck shell=bash
# Sourced by the picture scripts: `convert` made to draw every picture PICTURE_SCALE times the
# size its drawing is written at (360x640, the phone's drawn size), so that a picture shown
# full screen, enlarged or as wallpaper stays sharp on a phone's denser screen. The scripts'
# coordinates stay those of the drawn size; only what is measured in pixels is scaled:
#   -size, -crop, -border, -splice, -geometry  every number
#   -draw         drawn through "scale S,S" (outlines and stroke widths grow with it); a point
#                 becomes an S x S square, so stars stay as bright
#   -annotate     its offset (its angles are kept); -pointsize
#   -blur, -motion-blur  radius and sigma (the motion's angle is kept)
#   -shadow       its sigma and offset (its opacity is kept)
# Grain (+noise) is per pixel and stays per pixel. PICTURE_SCALE=1 draws the drawn size.
picture_scale=${PICTURE_SCALE:-2}

# NUMBERS GEOMETRY: GEOMETRY ("360x640+0+20", "0x0.7", "-9x-9+32+494") with its numbers times the
# scale, except those whose positions (1-based) are in the list "keep".
scaled_numbers() {
  local keep=$1 geometry=$2
  awk -v geometry="$geometry" -v s="$picture_scale" -v keep=",$keep," 'BEGIN {
    out = ""; n = 0
    while (match(geometry, /[0-9]+(\.[0-9]+)?/)) {
      n++
      value = substr(geometry, RSTART, RLENGTH)
      if (index(keep, "," n ",") == 0) value = value * s
      out = out substr(geometry, 1, RSTART - 1) value
      geometry = substr(geometry, RSTART + RLENGTH)
    }
    print out geometry
  }'
}

convert() {
  local args=() option value
  while [ $# -gt 0 ]; do
    option=$1
    shift
    case "$option" in
      -size | -crop | -border | -splice | -geometry | -pointsize | -blur)
        args+=("$option" "$(scaled_numbers "" "$1")")
        shift
        ;;
      -motion-blur) # radius x sigma + angle
        args+=("$option" "$(scaled_numbers "3" "$1")")
        shift
        ;;
      -shadow) # opacity x sigma + x + y
        args+=("$option" "$(scaled_numbers "1" "$1")")
        shift
        ;;
      -annotate) # [x-angle x y-angle] + x + y
        value=$1
        shift
        case "$value" in
          [+-]*[0-9]x[+-]*) args+=("$option" "$(scaled_numbers "1,2" "$value")") ;;
          *) args+=("$option" "$(scaled_numbers "" "$value")") ;;
        esac
        ;;
      -draw)
        value=$1
        shift
        if [ "$picture_scale" != 1 ]; then
          value=$(printf '%s' "$value" |
            awk -v s="$picture_scale" '{
              out = ""
              while (match($0, /point [0-9.]+,[0-9.]+/)) {
                split(substr($0, RSTART + 6, RLENGTH - 6), xy, ",")
                far = (s - 1) / s
                out = out substr($0, 1, RSTART - 1) "rectangle " xy[1] "," xy[2] " " \
                  (xy[1] + far) "," (xy[2] + far)
                $0 = substr($0, RSTART + RLENGTH)
              }
              print out $0
            }')
          value="scale $picture_scale,$picture_scale $value"
        fi
        args+=("$option" "$value")
        ;;
      *) args+=("$option") ;;
    esac
  done
  command convert "${args[@]}"
}
