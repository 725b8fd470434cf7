#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them all (or those matching $1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/bench"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=OFF >/dev/null
fi
cmake --build "$build"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for b in "$build"/bench/bench_*; do
  "$b" --benchmark_filter="${1:-.}"
done
