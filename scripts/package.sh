#!/usr/bin/env bash
# Builds the Debian package of the player and the authoring tool into build-package/, without the
# tests and benchmarks. Install it with: sudo apt install ./build-package/screenshow_*_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCREENSHOW_TESTS=OFF -DSCREENSHOW_BENCH=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB)
