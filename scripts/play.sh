#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go
# to the game (for example --size 1280x720, --headless, --play 3).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target quillfen
exec "$BUILD_DIR/quillfen" "$@"
