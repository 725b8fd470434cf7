#!/usr/bin/env bash
# The screenshot tour: builds the optimised game, packs the tour's levels
# (tests/data/levels/tour.txt) and runs the game screen's three tour scripts
# (tests/app/scripts/tour_*.txt) headless on a fixed seed, then the shell's
# (a first start from the loading scene, and a damaged map scene for the
# message panel), writing every shot into OUTDIR (default build/tour). With
# --readme it also copies the shots the README and docs/look.md show into
# docs/shots/.
#   ./scripts/tour.sh [--readme] [OUTDIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
readme=0
if [ "${1:-}" = "--readme" ]; then readme=1; shift; fi
out="$(realpath -m "${1:-$root/build/tour}")"
"$root/scripts/install-deps.sh"
build="$root/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=OFF -DHEXPOP_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target hexpop
hexpop="$build/src/app/hexpop"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$hexpop" levels pack "$root/tests/data/levels/tour.txt" "$data/tour.bytes"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$out"
level=1
for part in specials drop tall; do
  "$hexpop" --headless --seed 7 --data-dir "$data/$part" --levels "$data/tour.bytes" --level "$level" \
    --script "$root/tests/app/scripts/tour_$part.txt"
  level=$((level + 1))
done
"$hexpop" --headless --debug-console --seed 7 --data-dir "$data/shell" --scene loading \
  --script "$root/tests/app/scripts/tour_shell.txt"
# The level flow: the map, the play, win, pause, out-of-moves and failed panels.
"$hexpop" levels pack "$root/tests/data/levels/flow.txt" "$data/flow.bytes"
"$hexpop" --headless --seed 7 --data-dir "$data/flow" --levels "$data/flow.bytes" --scene map \
  --script "$root/tests/app/scripts/tour_flow.txt"
"$hexpop" --headless --seed 7 --data-dir "$data/flow_out" --levels "$data/flow.bytes" --level 3 \
  --script "$root/tests/app/scripts/tour_flow_out.txt"
# The message panel: the map scene's file damaged in a copy of the assets.
cp -r "$root/assets" "$data/assets"
printf '{ "roots": [ broken' >"$data/assets/Scenes/map.json"
HEXPOP_ASSETS="$data/assets" "$hexpop" --headless --seed 7 --data-dir "$data/message" --scene loading \
  --script "$root/tests/app/scripts/tour_shell_message.txt"
if [ "$readme" = 1 ]; then
  mkdir -p "$root/docs/shots"
  for shot in tour_specials_540x960 tour_praise_540x960 tour_specials_1280x720 tour_tall_1080x2400 \
    shell_loading_540x960 shell_consent_540x960 shell_map_540x960 shell_settings_540x960 shell_message_540x960 \
    shell_rating_540x960 shell_tip_540x960 shell_game_540x960 shell_console_540x960 shell_settings_1280x720 \
    shell_consent_1080x2400 flow_levelup_540x960 flow_play_540x960 flow_win_540x960 flow_failed_540x960; do
    cp "$out/$shot.png" "$root/docs/shots/"
  done
fi
echo "tour: shots in $out"
