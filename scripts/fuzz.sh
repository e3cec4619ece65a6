#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan, UBSan with
# float-cast-overflow) and runs each for SECONDS (default 25) on a corpus
# seeded from the generated assets: the store loader and the particle-
# definition parser. A crash leaves its input in build/fuzz/findings/.
# Usage: scripts/fuzz.sh [SECONDS]   (a long run: scripts/fuzz.sh 3600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
jobs=$(nproc)
(( jobs > 8 )) && jobs=8
cmake --preset fuzz -DDETECTIVE_WERROR=ON > /dev/null
cmake --build --preset fuzz -j "$jobs" --target store_fuzz particles_fuzz store_fuzz_seeds game_assets
build=build/fuzz
findings=$build/findings
mkdir -p "$findings"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Seeds: what the store writes, and every particle definition the game ships.
seed_store=$build/seeds/store
seed_particles=$build/seeds/particles
rm -rf "$build/seeds"
mkdir -p "$seed_store" "$seed_particles"
"$build/tests/fuzz/store_fuzz_seeds" "$seed_store"
rm -rf "$seed_store/work"
cp "$build"/game-assets/*.plist "$seed_particles"/

status=0
for target in store particles; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  seeds=$build/seeds/$target
  echo "=== fuzz $target for ${seconds}s ==="
  # The dictionaries steer the mutations towards the formats' words.
  if ! "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      -dict="tests/fuzz/$target.dict" "$corpus" "$seeds" > "$build/$target-fuzz.log" 2>&1; then
    tail -n 60 "$build/$target-fuzz.log"
    echo "fuzz $target: a finding; the input is in $findings/" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/$target-fuzz.log" | tail -n 2 || true
  fi
done
exit $status
