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

build_show() {
  scripts/make-demo-show.sh "$out" "$pack"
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
build_show
play_show
