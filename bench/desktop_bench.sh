#!/usr/bin/env bash
# The desktop game's frame, memory and start on each renderer, on SDL's
# offscreen driver and under Xvfb (release build):
#   1. the frame table of case 1's first find scene and the busiest frame of
#      each stage kind: wall and CPU ms per frame of the game, of an SDL-only
#      replay of the draws it sent and of a replay of only what can show, the
#      ratio of the game's to the latter, the draws and the window areas of
#      pixels a frame sends and shows;
#   2. resident memory over FRAMES frames of the title menu (default 10000);
#   3. start to first present at 1024x768 and 2048x1536, and start to exit
#      after one frame, the median of five starts;
#   4. the frame of the find scene with ten endless effects asking for the most
#      particles (the stage's particle budget holds them).
# With DETECTIVE_DRAW_ALL=1 in the environment the game sends every draw, as
# it did before it left out what cannot show.
# usage: bench/desktop_bench.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-10000}
cmake --preset release > /dev/null
cmake --build --preset release -j 6 --target desktop_bench detective > /dev/null
bench=build/release/desktop/desktop_bench
game=build/release/desktop/detective
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Room for a 2048 x 1536 window.
xvfb=(xvfb-run -a -s "-screen 0 2100x1600x24")

echo "=== frame table, SDL's offscreen driver"
SDL_VIDEODRIVER=offscreen "$bench" 2> /dev/null
echo "=== frame table, Xvfb"
"${xvfb[@]}" "$bench" 2> /dev/null

echo "=== resident memory over $frames frames, SDL's offscreen driver"
SDL_VIDEODRIVER=offscreen "$bench" --rss "$frames" --renderers default,opengl --sizes 1024x768 2> /dev/null
echo "=== resident memory over $frames frames, Xvfb"
"${xvfb[@]}" "$bench" --rss "$frames" --renderers default,opengl --sizes 1024x768 2> /dev/null

first_present() {  # the median of five starts, in ms
  for _ in 1 2 3 4 5; do
    env "$@" "$game" --frames 1 --size "$size" --store "$scratch/settings.xml" 2>&1 |
      sed -n 's/.*first frame presented \([0-9]*\) ms after start.*/\1/p'
  done | sort -n | sed -n 3p
}
whole_run() {  # start to exit after one frame, the median of five starts, in ms
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    env "$@" "$game" --frames 1 --size "$size" --store "$scratch/settings.xml" > /dev/null 2>&1
    echo $((($(date +%s%N) - start) / 1000000))
  done | sort -n | sed -n 3p
}
for size in 1024x768 2048x1536; do
  echo "=== start to first present, and to exit after one frame (ms, median of five), $size"
  for renderer in default opengl software; do
    assign=()
    [ "$renderer" = default ] || assign=("SDL_RENDER_DRIVER=$renderer")
    printf '%-10s offscreen %5s   Xvfb %5s   exit offscreen %5s\n' "$renderer" \
      "$(first_present SDL_VIDEODRIVER=offscreen "${assign[@]}")" \
      "$(first_present "${assign[@]}" "${xvfb[@]}")" \
      "$(whole_run SDL_VIDEODRIVER=offscreen "${assign[@]}")"
  done
done

echo "=== frame with ten endless effects of the most particles, SDL's offscreen driver"
SDL_VIDEODRIVER=offscreen "$bench" --particles 2> /dev/null
