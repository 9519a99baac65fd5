#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour sanitizers,
# runs every test, then runs each fuzz target for a short while (docs/testing.md).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --preset asan -j "$(nproc)"
scripts/fuzz.sh
