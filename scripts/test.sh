#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, the
# AddressSanitizer + UndefinedBehaviorSanitizer build, and a clang++ build;
# builds the release build (warning-free as well);
# then a minute of the monkey on the ASan build and a short run of each fuzz
# target (README.md says how to run both longer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
passed=0
for preset in debug asan clang; do
  echo "=== $preset build ==="
  cmake --preset "$preset" -DDETECTIVE_WERROR=ON
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset tests ==="
  ctest --preset "$preset" -j "$jobs" | tee "build/$preset/ctest-summary.txt"
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "build/$preset/ctest-summary.txt")
  passed=$((passed + ${count:-0}))
done
# The release build is built too (its optimiser warns where the others do not).
echo "=== release build ==="
cmake --preset release -DDETECTIVE_WERROR=ON
cmake --build --preset release -j "$jobs"
echo "=== test names ==="
scripts/check-test-names.sh build/debug
echo "=== monkey (ASan build) ==="
rm -rf build/asan/monkey-runs
build/asan/tests/monkey/detective-monkey --seconds "${DETECTIVE_MONKEY_SECONDS:-60}" --out build/asan/monkey-runs
echo "=== fuzz ==="
scripts/fuzz.sh "${DETECTIVE_FUZZ_SECONDS:-25}"
# Reached only when every step above passed (set -e): the three builds' tests,
# the monkey and the two fuzz targets.
echo "all: $((passed + 3)) passed, 0 failed"
