#!/usr/bin/env bash
# Builds the player and screenshow-pack, draws the demo pictures, packs the demo show into
# build/demo/demo.show and plays it: in a window when there is a display, otherwise as PNG frames.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/demo
pack=build/bin/screenshow-pack

build_tools() {
  cmake --preset release >/dev/null
  cmake --build build --target screenshow-pack screenshow
}

# Small pictures of every kind the player decodes, drawn here so the demo needs no downloads.
make_pictures() {
  mkdir -p "$out"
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
}

build_show() {
  cp demo/show.json "$out/show.json"
  "$pack" build "$out/show.json" -o "$out/demo.show" --bare
  "$pack" inspect "$out/demo.show"
}

play_show() {
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Playing the demo as a presentation: click or the panel's buttons to move on, Esc to end."
    build/bin/screenshow --presentation --package "$out/demo.show" --settings-dir "$out/settings"
  else
    rm -rf "$out/frames"
    build/bin/screenshow --package "$out/demo.show" --settings-dir "$out/settings" \
      --export "$out/frames" --seconds 30 --fps 10 --size 1280x720 --seed 1
    echo "No display: the first 30 seconds of the demo are in $out/frames/ ($(ls "$out/frames" | wc -l) PNG frames)."
  fi
}

build_tools
make_pictures
build_show
play_show
