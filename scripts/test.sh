#!/usr/bin/env bash
# Builds the optimised and the sanitizer configurations and runs the whole test suite under both.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
for preset in release asan; do
  dir=build; [ "$preset" = release ] || dir="build-$preset"
  echo "== $preset: configure and build ($dir)"
  cmake --preset "$preset" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $preset: tests"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
done
