#!/usr/bin/env bash
# Builds the optimised game (only what changed) and plays it. Arguments go to hexpop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=OFF -DHEXPOP_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target hexpop
exec "$build/src/app/hexpop" "$@"
