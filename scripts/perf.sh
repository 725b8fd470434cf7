#!/usr/bin/env bash
# Measures the whole program in a real window under Xvfb and prints one table:
# start to the first frame on screen, CPU and frames drawn per second over
# 10 s of a still screen and over 10 s of scripted play (about one shot a
# second), resident memory and thread count.
#
#   scripts/perf.sh [SCENARIO...]     level, panel, map (default: all three)
#
# Scenarios:
#   level  the game scene on level 5; play = a shot a second
#   panel  the shop, opened with its button on the map (--scene map); play =
#          the list dragged up and down in the gap between its cards, and
#          the mouse moved over the cards' buy buttons
#   map    the level map (--scene map); until that scene exists the widget
#          demo scene stands in, and the table says so; play = a drag a second
#
# HEXPOP_BIN=PATH measures another build (an older one, for a before/after
# table); builds without --stats show "n/a" for the frame columns, and the
# time until their window is mapped as the start.
# PERF_SECONDS=N changes the 10-second windows.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${PERF_SECONDS:-10}"

need() {  # COMMAND PACKAGE
  command -v "$1" >/dev/null 2>&1 && return
  echo "perf.sh: installing $2" >&2
  if [ "$(id -u)" = 0 ]; then apt-get install -y "$2" >/dev/null; else sudo apt-get install -y "$2" >/dev/null; fi
}
need Xvfb xvfb
need xdotool xdotool

bin="${HEXPOP_BIN:-}"
if [ -z "$bin" ]; then
  build="$root/build/release"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXPOP_TESTS=OFF -DHEXPOP_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" --target hexpop >/dev/null
  bin="$build/src/app/hexpop"
fi
has_stats=0
"$bin" --help 2>/dev/null | grep -q -- '--stats' && has_stats=1

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
unset SDL_VIDEODRIVER SDL_AUDIODRIVER

ticks="$(getconf CLK_TCK)"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_kib() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
drawn() { [ "$has_stats" = 1 ] && sed -n 's/.*frames_drawn=0*\([0-9][0-9]*\).*/\1/p' "$work/stats" || echo 0; }
now_us() { echo $(($(date +%s%N) / 1000)); }

# Measures a phase of $seconds: prints "CPU% FPS" (FPS n/a without stats).
measure() {  # ACTION (a function run in the background during the phase, or "")
  local c0 d0 c1 d1 t0 t1 action_pid=""
  c0=$(cpu_ticks "$game_pid"); d0=$(drawn); t0=$(now_us)
  if [ -n "$1" ]; then "$1" & action_pid=$!; fi
  sleep "$seconds"
  [ -n "$action_pid" ] && { kill "$action_pid" 2>/dev/null || true; wait "$action_pid" 2>/dev/null || true; }
  c1=$(cpu_ticks "$game_pid"); d1=$(drawn); t1=$(now_us)
  local cpu fps
  cpu=$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v hz="$ticks" 'BEGIN {printf "%.1f", 100 * c / hz / (t / 1e6)}')
  if [ "$has_stats" = 1 ]; then
    fps=$(awk -v d=$((d1 - d0)) -v t=$((t1 - t0)) 'BEGIN {printf "%.1f", d / (t / 1e6)}')
  else
    fps="n/a"
  fi
  echo "$cpu $fps"
}

# The window's top-left corner on the screen and its size: "X Y W H".
geometry() {
  local wid
  wid=$(xdotool search --pid "$game_pid" 2>/dev/null | tail -1)
  xdotool getwindowgeometry --shell "$wid" | awk -F= '{v[$1]=$2} END {print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]}'
}
# A point of the 1080 x 1920 reference canvas, on the screen.
at() { read -r gx gy gw gh <<<"$(geometry)"; echo $((gx + $1 * gw / 1080)) $((gy + $2 * gh / 1920)); }

shoot_once() {  # X Y: aim at the reference point and fire
  local p q
  p=$(at "$1" "$2")
  q=$(at "$1" $(($2 + 20)))
  xdotool mousemove $p mousedown 1 sleep 0.05 mousemove $q sleep 0.05 mouseup 1
}
play_level() {
  local xs=(300 780 420 660 540 240 840 360 720 500)
  for i in $(seq 0 100); do shoot_once "${xs[$((i % 10))]}" 900; sleep 0.9; done
}
open_shop() { xdotool mousemove $(at 800 110) click 1; }
# A finger's drag at X from Y0 to Y1 on the reference canvas: pressed, moved
# in 12 steps over about 0.2 s (so the list follows, and flies on when let
# go), released.
drag() {  # X Y0 Y1
  local steps=() k
  for k in $(seq 1 12); do steps+=(mousemove $(at "$1" $(($2 + ($3 - $2) * k / 12))) sleep 0.016); done
  xdotool mousemove $(at "$1" "$2") mousedown 1 "${steps[@]}" mouseup 1
}
# The gap between the two columns of cards is the list's own: a drag there
# scrolls it, and no button is pressed.
play_panel() {
  for i in $(seq 0 100); do
    if [ $((i % 2)) = 0 ]; then drag 540 1500 1000; else drag 540 1000 1500; fi
    sleep 0.5
    xdotool mousemove $(at 290 820) sleep 0.2 mousemove $(at 790 820) sleep 0.2
  done
}

drag_map() {
  for i in $(seq 0 100); do
    local dir=$(((i % 2) * 2 - 1))
    xdotool mousemove $(at 540 960) mousedown 1 mousemove $(at 540 $((960 + dir * 150))) sleep 0.1 \
      mousemove $(at 540 $((960 + dir * 300))) mouseup 1
    sleep 0.8
  done
}

start_game() {  # ARGS...: starts the game, waits for its first frame; sets game_pid and startup_ms
  rm -f "$work/stats"
  local t0 first=""
  t0=$(now_us)
  if [ "$has_stats" = 1 ]; then
    "$bin" --data-dir "$work/data" --stats "$work/stats" "$@" >/dev/null 2>&1 &
  else
    "$bin" --data-dir "$work/data" "$@" >/dev/null 2>&1 &
  fi
  game_pid=$!
  for _ in $(seq 400); do
    if [ "$has_stats" = 1 ]; then
      first=$(sed -n 's/^first_frame_unix_us=0*\([0-9][0-9]*\).*/\1/p' "$work/stats" 2>/dev/null || true)
      [ -n "$first" ] && break
    else
      xdotool search --onlyvisible --pid "$game_pid" >/dev/null 2>&1 && { first=$(now_us); break; }
    fi
    sleep 0.01
  done
  startup_ms=$(((first - t0) / 1000))
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

rows=()
notes=()
run() {  # NAME PLAY-ACTION PREPARE-ACTION ARGS...
  local name=$1 play=$2 prepare=$3
  shift 3
  # An action runs in the background, where a missing function would fail unseen.
  for f in "$play" $prepare; do declare -F "$f" >/dev/null || { echo "perf.sh: no function $f" >&2; exit 2; }; done
  local start still playing rss anon file threads
  start_game "$@"
  start=$startup_ms
  sleep 3  # the scene's opening animation
  if [ -n "$prepare" ]; then "$prepare"; sleep 4; fi
  still=$(measure "")
  playing=$(measure "$play")
  rss=$(status_kib "$game_pid" VmRSS); anon=$(status_kib "$game_pid" RssAnon); file=$(status_kib "$game_pid" RssFile)
  threads=$(status_kib "$game_pid" Threads)
  stop_game
  read -r still_cpu still_fps <<<"$still"
  read -r play_cpu play_fps <<<"$playing"
  rows+=("$(printf '| %-6s | %7s ms | %6s %% | %6s | %6s %% | %6s | %5.1f MiB (%.1f anon, %.1f files) | %3s |' \
    "$name" "$start" "$still_cpu" "$still_fps" "$play_cpu" "$play_fps" \
    "$(echo "$rss / 1024" | bc -l)" "$(echo "$anon / 1024" | bc -l)" "$(echo "$file / 1024" | bc -l)" "$threads")")
}

scenarios=("$@")
[ ${#scenarios[@]} -eq 0 ] && scenarios=(level panel map)
for s in "${scenarios[@]}"; do
  case "$s" in
    level) run level play_level "" --level 5 ;;
    panel) run panel play_panel open_shop --scene map ;;
    map)
      if [ -f "$root/assets/Scenes/map.json" ]; then
        run map drag_map "" --scene map
      else
        run map drag_map "" --scene demo
        notes+=("map: there is no map scene yet; the widget demo scene stands in")
      fi ;;
    *) echo "perf.sh: unknown scenario $s (level, panel, map)" >&2; exit 2 ;;
  esac
done

echo "hexpop: $bin ($(nproc) cores, Xvfb, 540 x 960 window; ${seconds} s per phase)"
echo
echo "| scene  | start→frame | still CPU | still fps | play CPU | play fps | resident memory | threads |"
echo "|--------|------------:|----------:|----------:|---------:|---------:|-----------------|--------:|"
printf '%s\n' "${rows[@]}"
[ "$has_stats" = 1 ] || echo "(this build has no --stats: start is until the window is mapped; frames are not counted)"
for n in "${notes[@]}"; do echo "($n)"; done
