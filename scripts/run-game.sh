#!/usr/bin/env bash
# Builds the game (the game only, not the tests) and starts it in a window.
# Extra arguments go to the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target little-mason
exec build/little-mason "$@"
