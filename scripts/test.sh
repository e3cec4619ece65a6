#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, the
# AddressSanitizer + UndefinedBehaviorSanitizer build, and a clang++ build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
for preset in debug asan clang; do
  echo "=== $preset build ==="
  cmake --preset "$preset" -DDETECTIVE_WERROR=ON
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset tests ==="
  ctest --preset "$preset" -j "$jobs"
done
echo "=== test names ==="
scripts/check-test-names.sh build/debug
