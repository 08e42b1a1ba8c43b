#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the fuzzers need, and
# the screen-saver daemons and desktop tools the installation is tested with.
# Safe to run again: apt skips what is already there.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config git
  zlib1g-dev libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev libgif-dev libpixman-1-dev libheif-dev
  qt6-base-dev qt6-image-formats-plugins libxcb1-dev libxcb-shm0-dev
  libmpv-dev libfluidsynth-dev timgm6mb-soundfont
  libavformat-dev libavcodec-dev libswresample-dev libswscale-dev libavutil-dev
  libcurl4-openssl-dev libxml2-dev nlohmann-json3-dev
  googletest libgtest-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 xvfb xauth xdotool x11-utils
  clang libclang-rt-14-dev
  imagemagick python3-pil ffmpeg libheif-examples
  xscreensaver xscreensaver-data mate-screensaver dbus-daemon libglib2.0-bin gsettings-desktop-schemas
  desktop-file-utils shared-mime-info man-db groff-base python3
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
