#!/usr/bin/env bash
# Copies the game's own interface faces into assets/fonts/: DejaVu Sans in its four styles,
# from Debian's fonts-dejavu-core (regular, bold) and fonts-dejavu-extra (oblique, bold
# oblique), with their licence, and writes the font list the game reads first.
# DejaVu Sans is drawn for screens at small sizes and covers the symbols the phone's home
# screen uses as app icons, which the narrower interface faces packaged by Debian lack.
# Run from the repository's top folder after `bash scripts/install-deps.sh`.
set -euo pipefail
from=/usr/share/fonts/truetype/dejavu
out=assets/fonts
faces=(DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf)
mkdir -p "$out"
for face in "${faces[@]}"; do
  if [ ! -f "$from/$face" ]; then
    echo "missing $from/$face: install fonts-dejavu-core and fonts-dejavu-extra" >&2
    exit 1
  fi
  install -m 0644 "$from/$face" "$out/$face"
done
# The licence as Debian ships it (the Bitstream Vera licence, DejaVu's changes in the public
# domain, and the Arev glyphs' licence).
zcat -f /usr/share/doc/fonts-dejavu-core/copyright >"$out/LICENSE"
cat >"$out/fonts.list" <<'LIST'
# The game's own faces, found before any the system has (see tools/copy_bundled_fonts.sh).
regular = DejaVuSans.ttf
bold = DejaVuSans-Bold.ttf
italic = DejaVuSans-Oblique.ttf
boldItalic = DejaVuSans-BoldOblique.ttf
LIST
