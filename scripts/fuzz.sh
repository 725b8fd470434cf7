#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan; build/fuzz, only what
# changed) and runs them, each for SECONDS (default 60), from its seed corpus
# in fuzz/corpus/TARGET with its dictionary fuzz/dict/TARGET.dict if there is
# one. Exits non-zero when any target finds a crash, a leak, undefined
# behaviour, a time-out or runaway memory; the input is kept in
# build/fuzz/findings/TARGET/.
#
#   scripts/fuzz.sh                 every target, 60 s each
#   scripts/fuzz.sh expression 600  one target for ten minutes
#   scripts/fuzz.sh all 300
#
# New inputs that reach new code are kept in build/fuzz/corpus/TARGET (not in
# the repository); copy the useful ones to fuzz/corpus/TARGET by hand.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
targets=(expression csv level_file level_text template store replay)
choice="${1:-all}"
seconds="${2:-60}"
if [ "$choice" != all ]; then
  printf '%s\n' "${targets[@]}" | grep -qx "$choice" || { echo "error: no fuzz target \"$choice\" (${targets[*]})" >&2; exit 2; }
  targets=("$choice")
fi

build="$root/build/fuzz"
if [ ! -f "$build/build.ninja" ]; then
  # -O1 with line tables: quick to build, fast enough to fuzz, stack traces with lines.
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DHEXPOP_FUZZ=ON -DHEXPOP_TESTS=OFF -DHEXPOP_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
           -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "$root/fuzz/dict/$t.dict" ] && options+=(-dict="$root/fuzz/dict/$t.dict")
  log="$build/$t.log"
  echo "fuzz $t: ${seconds}s"
  if "$build/fuzz/fuzz_$t" "${options[@]}" "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz $t: ok, $runs runs, $speed per second"
  else
    echo "fuzz $t: FOUND a fault (input in $findings/); the report:" >&2
    grep -m1 -A30 -E '^==[0-9]+==|runtime error|ERROR: libFuzzer' "$log" >&2 || tail -40 "$log" >&2
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing found faults in: ${failed[*]}" >&2; exit 1; }
