#!/usr/bin/env bash
# Builds the optimised build (build/release, shared with scripts/test.sh) and
# runs every benchmark (or those matching $1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/release"
# play.sh, perf.sh and tour.sh make it with only the game; turn on what the
# suite builds there too, so the two scripts do not reconfigure it in turn.
if ! grep -qx "HEXPOP_TESTS:BOOL=ON" "$build/CMakeCache.txt" 2>/dev/null ||
   ! grep -qx "HEXPOP_BENCH:BOOL=ON" "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=ON -DHEXPOP_BENCH=ON >/dev/null
fi
cmake --build "$build"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for b in "$build"/bench/bench_*; do
  "$b" --benchmark_filter="${1:-.}"
done
