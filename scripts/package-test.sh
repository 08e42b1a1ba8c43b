#!/usr/bin/env bash
# Builds the Debian package from the release build (build/), installs it on this machine, checks
# what it installed, plays the demo show with the installed player, runs the screen-saver daemon
# tests against the installed package, and removes the package again. Needs root (dpkg).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  echo "package-test: installing the package needs root" >&2
  exit 1
fi

passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then passed=$((passed + 1)); echo "package: ok: $what"
  else failed=$((failed + 1)); echo "package: FAILED: $what"; fi
}

(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/screenshow_*_"$(dpkg --print-architecture)".deb)
echo "package: $deb ($(du -h "$deb" | cut -f1)); depends: $(dpkg-deb -f "$deb" Depends)"
check "dpkg -i installs it" dpkg -i "$deb"
files=$(dpkg -L screenshow)

scratch=$(mktemp -d)
# Whatever happens, the machine is left without the package.
trap 'rm -rf "$scratch"; dpkg -r screenshow >/dev/null 2>&1 || true' EXIT

no_warnings() { [ -z "$("$@" 2>&1 >/dev/null)" ]; }
check "man renders screenshow(1) without warnings" no_warnings env MANWIDTH=80 man --warnings -E UTF-8 screenshow
check "man renders screenshow-pack(1) without warnings" no_warnings env MANWIDTH=80 man --warnings -E UTF-8 screenshow-pack
check "the launchers and the theme entry are valid desktop entries" desktop-file-validate \
  /usr/share/applications/screenshow-presentation.desktop /usr/share/applications/screenshow-settings.desktop \
  /usr/share/applications/screensavers/screenshow-demo.desktop
check "the xscreensaver page is well-formed XML" python3 -c \
  'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); sys.exit(r.get("_label") != "Screenshow")' \
  /usr/share/xscreensaver/config/screenshow.xml
check "the daemons' folder links to the player" test "$(readlink -f /usr/libexec/xscreensaver/screenshow)" = /usr/bin/screenshow
cp /usr/share/screenshow/shows/demo.show "$scratch/holiday.show"
content_type() { gio info --attributes=standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
check "a .show file is a Screenshow show" test "$(content_type "$scratch/holiday.show")" = application/x-screenshow
check "a .show file opens as a presentation" sh -c \
  'gio mime application/x-screenshow | head -1 | grep -q "screenshow-presentation.desktop"' 
check "the installed player exports the demo show" \
  screenshow --package /usr/share/screenshow/shows/demo.show --settings-dir "$scratch/settings" \
    --export "$scratch/frames" --seconds 2 --fps 5 --size 320x240
check "... into ten frames" test "$(ls "$scratch/frames" | wc -l)" -eq 10
check "the player's modules are installed" \
  test -f /usr/lib/screenshow/screenshow-media.so -a -f /usr/lib/screenshow/screenshow-export-media.so \
    -a -f /usr/lib/screenshow/screenshow-net.so
check "the installed player finds its export module: the demo show as a video" \
  screenshow --package /usr/share/screenshow/shows/demo.show --settings-dir "$scratch/settings" \
    --export "$scratch/demo.mp4" --seconds 2 --fps 5 --size 320x240
check "the screen-saver daemons play the installed player" \
  env SCREENSHOW_INSTALLED=1 build/bin/e2e_tests --gtest_filter='DaemonTest.*' --gtest_brief=1

check "dpkg -r removes it" dpkg -r screenshow
left=""
for f in $files; do
  if [ -f "$f" ] || [ -L "$f" ]; then left="$left $f"; fi
done
check "nothing of it is left${left:+:$left}" test -z "$left"
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
