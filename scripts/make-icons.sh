#!/usr/bin/env bash
# Makes the game's PNG icons from its SVG art (packaging/glosshop.svg and, for launchers that
# cut their own shape, packaging/glosshop-maskable.svg) with rsvg-convert (Debian: librsvg2-bin).
#
#   scripts/make-icons.sh OUT_DIR
#
# OUT_DIR/hicolor/<N>x<N>/apps/glosshop.png  N = 16 24 32 48 64 128 256 512, the desktop's sizes
# OUT_DIR/web/icon-192.png, icon-512.png     the web app's icons
# OUT_DIR/web/icon-maskable-512.png          the same, full-bleed with the art in the safe zone
# OUT_DIR/web/apple-touch-icon.png           180 px, for a phone's home screen
# OUT_DIR/web/favicon-32.png                 the page's tab icon
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: make-icons.sh OUT_DIR}"
art="$here/packaging/glosshop.svg"
maskable="$here/packaging/glosshop-maskable.svg"
if ! command -v rsvg-convert >/dev/null; then
  echo "make-icons: rsvg-convert is missing (Debian: apt-get install librsvg2-bin)" >&2
  exit 1
fi
png() {  # size svg file
  mkdir -p "$(dirname "$3")"
  rsvg-convert --width "$1" --height "$1" --keep-aspect-ratio --format png --output "$3.tmp" "$2"
  mv "$3.tmp" "$3"
}
for n in 16 24 32 48 64 128 256 512; do
  png "$n" "$art" "$out/hicolor/${n}x${n}/apps/glosshop.png"
done
png 192 "$art" "$out/web/icon-192.png"
png 512 "$art" "$out/web/icon-512.png"
png 512 "$maskable" "$out/web/icon-maskable-512.png"
png 180 "$maskable" "$out/web/apple-touch-icon.png"
png 32 "$art" "$out/web/favicon-32.png"
