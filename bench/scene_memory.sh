#!/usr/bin/env bash
# Resident memory of the desktop game (release build) at 2048 x 1536 on the
# software renderer, through the title menu, case 1's level selection and
# its five scenes one after another (each opened from its slot, back to the
# level selection after a few seconds): the resident set in each scene and
# at the end, sampled from /proc while the game plays. Every scene keeps its
# pictures at the window's design scale, so what a scene change lets go of
# shows here. Then case 1's arrest scene played through its search and its
# stage to the solved case (docs/screenshots/arrest-scene.script, as fast as
# it draws): its peak.
# usage: bench/scene_memory.sh [GAME]   (default: build/release/desktop/detective)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-}
if [ -z "$game" ]; then
  cmake --preset release > /dev/null
  cmake --build --preset release -j 8 --target detective > /dev/null
  game=build/release/desktop/detective
fi
assets=$(dirname "$game")/../game-assets
[ -d "$assets" ] || assets=build/release/game-assets
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Case 1 solved, so every slot of its level selection opens.
printf '<settings version="1">%s</settings>' \
  "$(for k in 1 2 3 4 5; do printf '<int key="level_1_%d" value="1"/>' "$k"; done)" > "$scratch/settings.xml"

# Frames of 1/60 s; window points of a 1024 x 768 window, doubled below.
slots=("170 238" "510 238" "850 238" "260 518" "730 518")
{
  echo "580 click 512 414"   # title menu: play
  echo "760 click 513 448"   # case selection: case 1
  echo "920 click 170 238"
  echo "1000 click 170 268"
  frame=1160
  for slot in "${slots[@]}"; do
    read -r x y <<< "$slot"
    echo "$frame click $x $y"
    echo "$((frame + 80)) click $x $((y + 30))"
    echo "$((frame + 320)) back"
    frame=$((frame + 480))
  done
} | awk '{ if (NF == 4) print $1, $2, $3 * 2, $4 * 2; else print }' > "$scratch/scenes.script"
frames=$(( $(tail -1 "$scratch/scenes.script" | cut -d' ' -f1) + 120 ))

# At 60 frames a second (the played game's pace), so samples fall in scenes.
SDL_VIDEODRIVER=offscreen "$game" --size 2048x1536 --store "$scratch/settings.xml" --assets "$assets" \
  --script "$scratch/scenes.script" > "$scratch/log" 2>&1 &
pid=$!
peak=0
samples=()
start=$(date +%s.%N)
while kill -0 "$pid" 2> /dev/null; do
  rss=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$pid/status" 2> /dev/null || true)
  [ -n "$rss" ] || break
  [ "$rss" -gt "$peak" ] && peak=$rss
  samples+=("$rss")
  now=$(date +%s.%N)
  if awk -v s="$start" -v n="$now" -v f="$frames" 'BEGIN { exit !(n - s > f / 60.0) }'; then
    kill "$pid"
    break
  fi
  sleep 1
done
wait "$pid" 2> /dev/null || true
echo "resident MB, one sample a second (scenes from about 20 s, one every 8 s):"
echo "  ${samples[*]}"
echo "peak ${peak} MB, at the end ${samples[-1]} MB"

# Case 1's fourth scene solved: the arrest scene's slot is open.
printf '<settings version="1"><int key="level_1_4" value="1"/></settings>' > "$scratch/arrest.xml"
grep -v '^#' docs/screenshots/arrest-scene.script | grep -v screenshot |
  awk '{ if (NF == 4) print $1, $2, $3 * 2, $4 * 2; else print }' > "$scratch/arrest.script"
SDL_VIDEODRIVER=offscreen "$game" --size 2048x1536 --store "$scratch/arrest.xml" --assets "$assets" \
  --frames 3426 --script "$scratch/arrest.script" > "$scratch/arrest.log" 2>&1 &
pid=$!
high=0
while kill -0 "$pid" 2> /dev/null; do
  hwm=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status" 2> /dev/null || true)
  [ -n "$hwm" ] && high=$hwm
  sleep 0.2
done
wait "$pid" 2> /dev/null || true
echo "case 1's arrest scene through its stage: peak ${high} MB"
