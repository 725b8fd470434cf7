#!/usr/bin/env bash
# Retunes the campaign from measured win rates and redraws docs/balance.png.
#
#   scripts/balance.sh [RUNS] [JOBS]        (defaults 20 runs a level, 4 jobs)
#
# 1. The probe level file: every level as the generator makes it (with the
#    variants of tools/levelgen/balance.csv) but with PROBE moves each.
# 2. The "casual" bot plays each level RUNS times (seed 1); tools/balance/
#    balance.py turns the runs into moves and star thresholds per level and
#    writes tools/levelgen/balance.csv. Levels the bot seldom wins even with
#    every probe move get their next variant and are measured again (up to
#    three rounds).
# 3. The build regenerates the shipped level file from the table; "casual"
#    plays it RUNS times on another seed (2), the rules are checked and the
#    curve is drawn into docs/balance.png.
# Only the plot (step 3) runs with --plot-only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
plot_only=0
if [ "${1:-}" = "--plot-only" ]; then plot_only=1; shift; fi
runs="${1:-20}"
jobs="${2:-4}"
probe=150
build="${HEXPOP_BUILD:-$root/build/release}"
table="$root/tools/levelgen/balance.csv"
balance="$root/tools/balance/balance.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=OFF -DHEXPOP_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target hexpop levelgen
hexpop="$build/src/app/hexpop"
levelgen="$build/tools/levelgen/levelgen"

if [ "$plot_only" = 0 ]; then
  balance_args=()
  [ -f "$table" ] && balance_args=(--balance "$table")
  "$levelgen" "${balance_args[@]}" --probe-moves "$probe" "$work/probe.bytes"
  "$hexpop" sim --levels "$work/probe.bytes" --bot casual --runs "$runs" --jobs "$jobs" --seed 1 \
    --runs-csv "$work/runs.csv" > /dev/null
  again="$(python3 "$balance" retune "$work/runs.csv" "$probe" "$table" "$table")"
  for round in 1 2 3; do
    [ -z "$again" ] && break
    echo "round $round: new boards for levels $again"
    "$levelgen" --balance "$table" --probe-moves "$probe" "$work/probe.bytes"
    : > "$work/again.csv"
    for level in $again; do
      "$hexpop" sim --levels "$work/probe.bytes" --bot casual --runs "$runs" --jobs "$jobs" --seed 1 \
        --from "$level" --to "$level" --runs-csv "$work/one.csv" > /dev/null
      if [ -s "$work/again.csv" ]; then tail -n +2 "$work/one.csv" >> "$work/again.csv"; else cp "$work/one.csv" "$work/again.csv"; fi
    done
    again="$(python3 "$balance" retune "$work/again.csv" "$probe" "$table" "$table")"
  done
  [ -n "$again" ] && echo "still too hard after three new boards: $again"
  cmake --build "$build" --target hexpop levelgen_levels
fi

"$hexpop" sim --bot casual --runs "$runs" --jobs "$jobs" --seed 2 --csv "$work/figures.csv" > "$work/table.txt"
python3 "$balance" plot "$work/figures.csv" "$root/docs/balance.png"
head -31 "$work/table.txt"
tail -1 "$work/table.txt"
python3 "$balance" check "$work/figures.csv" || true
