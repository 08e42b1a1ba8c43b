#!/usr/bin/env bash
# Draws the demo's pictures and packs demo/show.json into OUT_DIR/demo.show.
# Usage: scripts/make-demo-show.sh OUT_DIR PACK_TOOL   (needs ImageMagick's convert)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
pack="$2"
mkdir -p "$out"

# Small pictures of every kind the player decodes, drawn here so the demo needs no downloads.
convert -size 800x600 gradient:'#ff9a3c-#3a1c71' "$out/sunset.jpg"
convert -size 400x400 xc:none -fill 'rgba(30,144,255,0.85)' -draw 'circle 200,200 200,20' \
  -fill 'rgba(255,255,255,0.9)' -draw 'circle 200,200 200,120' "PNG32:$out/badge.png"
convert -delay 25 -size 240x240 xc:'#d62828' xc:'#f77f00' xc:'#fcbf49' xc:'#2a9d8f' -loop 0 "$out/spinner.gif"
convert -size 160x120 pattern:checkerboard -scale 400% "BMP3:$out/tiles.bmp"
convert -size 640x480 -seed 7 plasma:fractal "$out/plasma.jpg"
convert -size 160x60 xc:none -fill 'rgba(255,255,255,0.8)' -draw 'roundrectangle 0,0 159,59 14,14' \
  -fill '#3a1c71' -draw 'rectangle 20,20 139,39' "PNG32:$out/logo.png"
convert -size 200x200 xc:none -fill white -stroke '#333333' -strokewidth 6 -draw 'circle 100,100 100,6' \
  "PNG32:$out/clock-face.png"

cp "$here/demo/show.json" "$out/show.json"
"$pack" build "$out/show.json" -o "$out/demo.show" --bare
