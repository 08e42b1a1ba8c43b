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

# A clock face with twelve marks and three hands, each hand a face-sized picture pointing to 12.
ticks=$(awk 'BEGIN { for (h = 0; h < 12; h++) { a = h * 3.14159265 / 6; w = (h % 3 == 0) ? 4 : 2;
  printf "stroke-width %d line %.1f,%.1f %.1f,%.1f ", w, 110 + 86 * sin(a), 110 - 86 * cos(a), 110 + 100 * sin(a), 110 - 100 * cos(a) } }')
convert -size 220x220 xc:none -fill 'rgba(255,255,255,0.92)' -stroke '#1d3557' -strokewidth 6 \
  -draw 'circle 110,110 110,5' -draw "$ticks" "PNG32:$out/clock-face.png"
convert -size 220x220 xc:none -stroke '#1d3557' -strokewidth 10 -draw 'stroke-linecap round line 110,122 110,55' \
  "PNG32:$out/clock-hour.png"
convert -size 220x220 xc:none -stroke '#1d3557' -strokewidth 6 -draw 'stroke-linecap round line 110,126 110,28' \
  "PNG32:$out/clock-minute.png"
convert -size 220x220 xc:none -stroke '#e63946' -strokewidth 2 -draw 'line 110,135 110,20' \
  -fill '#e63946' -draw 'circle 110,110 110,104' "PNG32:$out/clock-second.png"

# The calendar's card and the mark behind today's number (drawn at half their size).
convert -size 340x390 xc:none -fill 'rgba(255,255,255,0.88)' -stroke '#1d3557' -strokewidth 3 \
  -draw 'roundrectangle 2,2 337,387 20,20' "PNG32:$out/calendar.png"
convert -size 76x76 xc:none -fill 'rgba(230,57,70,0.9)' -draw 'circle 38,38 38,2' "PNG32:$out/calendar-today.png"

cp "$here/demo/show.json" "$out/show.json"
"$pack" build "$out/show.json" -o "$out/demo.show" --bare
