#!/usr/bin/env bash
# Checks the include directions (scripts/check_layers.sh), then builds and runs
# every test twice: in the sanitizer build (build/test: AddressSanitizer and
# UndefinedBehaviorSanitizer) and in the optimised build (build/release, which
# scripts/bench.sh shares), where undefined behaviour inside the uninstrumented
# standard library crashes instead of passing. Each build only rebuilds what
# changed. Arguments go to both ctest runs (e.g. -j4, -R NAME).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/check_layers.sh"

sanitized="$root/build/test" release="$root/build/release"
if [ ! -f "$sanitized/build.ninja" ]; then
  cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHEXPOP_SANITIZE=ON -DHEXPOP_BENCH=OFF >/dev/null
fi
# play.sh, perf.sh and tour.sh make build/release with only the game; the suite
# turns its tests on. A fresh release build leaves the benchmarks out (CI's
# time is counted); bench.sh turns them on, and the suite then keeps them.
if ! grep -qx "HEXPOP_TESTS:BOOL=ON" "$release/CMakeCache.txt" 2>/dev/null; then
  bench=OFF
  grep -qx "HEXPOP_BENCH:BOOL=ON" "$release/CMakeCache.txt" 2>/dev/null && bench=ON
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=ON -DHEXPOP_BENCH=$bench >/dev/null
fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run_suite() {
  echo "== $1 build ($2)"
  cmake --build "$2"
  (cd "$2" && ctest --output-on-failure -j "$(nproc)" "${@:3}")
}
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  run_suite sanitizer "$sanitized" "$@"
run_suite optimised "$release" "$@"
