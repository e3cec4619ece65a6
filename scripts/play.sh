#!/usr/bin/env bash
# Builds the game and opens it in a desktop window. Arguments go to the game
# (for example --size 2048x1536, --store FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target detective game_assets
exec build/release/desktop/detective "$@"
