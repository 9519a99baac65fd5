#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/kitbench "$@"
