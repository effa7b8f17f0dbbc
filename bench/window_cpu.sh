#!/usr/bin/env bash
# The CPU share of a program that shows a window: its process's user and system time over a span
# of real time, read from /proc, as a percentage of one core, with the share of each thread.
#
#   bench/window_cpu.sh [--seconds N] [--warmup N] [--screen WxH] [--xvfb] [--hold KEY]
#                       [--room S:R | --stretch FILE] -- COMMAND [ARG...]
#
# Without a display (DISPLAY unset), or with --xvfb, the program runs under its own Xvfb server
# with a screen of WxH (default 1280x1024): a display with no graphics card, where OpenGL is drawn
# by the software rasteriser. The X server's own time is not counted. Sound goes to SDL's silent
# audio driver unless SDL_AUDIODRIVER says otherwise, so that the mixing is counted too.
# --hold KEY holds a key down (an X key name such as Right, through xdotool) from the end of the
# warm-up, e.g. to walk the player through a room so that the picture scrolls.
# --room S:R starts the game (COMMAND is the game binary) in that room, as its --start does.
# --stretch FILE plays a stretch of a recorded run (tests/playthrough/data/stageN/) in the window:
# the stretches before it in its chain (through the stage folders before its own: the whole game is
# one chain from the title) are played headless first, then the window goes on from the state they
# end in with the stretch's own input, so that the room is measured as the run crosses it.
#
# Examples (release build):
#   bench/window_cpu.sh -- build/release/sixfold                           # the title, scale 2
#   bench/window_cpu.sh -- build/release/sixfold_testcard --scale 1
#   bench/window_cpu.sh -- build/release/sixfold_testcard --fullscreen
#   bench/window_cpu.sh --hold Right -- build/release/sixfold --start 1:1   # walking, scrolling
#   SDL_RENDER_DRIVER=opengl bench/window_cpu.sh -- build/release/sixfold_testcard --scale 2
#   bench/window_cpu.sh --room 2:8 -- build/release/sixfold               # standing in a room
#   bench/window_cpu.sh --stretch tests/playthrough/data/stage2/11_flooded_hall.txt -- build/release/sixfold
set -euo pipefail

seconds=20
warmup=3
screen=1280x1024
xvfb=0
hold=
room=
stretch=
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --xvfb) xvfb=1; shift ;;
    --hold) hold=$2; shift 2 ;;
    --room) room=$2; shift 2 ;;
    --stretch) stretch=$2; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,27p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "window_cpu: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "window_cpu: no command given (see --help)" >&2
  exit 2
fi

work=$(mktemp -d)
if [ -n "$room" ]; then
  set -- "$@" --start "$room"
fi
# A stretch's key line ("# start: 2:1").
key_of() { sed -n "s/^# $1: *\([^ ]*\).*/\1/p" "$2" | head -1; }
if [ -n "$stretch" ]; then
  [ -f "$stretch" ] || { echo "window_cpu: no stretch $stretch" >&2; exit 2; }
  # The stretches of its chain before it, stage by stage: from the last one with a start of its own.
  runs=$(dirname "$(dirname "$(realpath "$stretch")")")
  chain=()
  for f in $(ls "$runs"/stage[0-9]*/*.txt | sort -V); do
    [ -n "$(key_of start "$f")" ] && chain=()
    [ "$(realpath "$f")" = "$(realpath "$stretch")" ] && break
    chain+=("$f")
  done
  state=
  game=$(realpath "$1")
  for f in "${chain[@]}" "$stretch"; do
    start=$(key_of start "$f")
    from=(--load-state "$state")
    if [ -n "$start" ]; then
      from=(--seed 1 --difficulty 0)
      case "$start" in title*) ;; *) from+=(--start "$start") ;; esac
    fi
    if [ "$f" = "$stretch" ]; then
      set -- "$@" "${from[@]}" --input "$f"
      break
    fi
    state="$work/$(basename "$f").state"
    # In a folder of its own, where the game's setting.dat goes.
    frames=$(key_of frames "$f")
    input=$(realpath "$f")
    (cd "$work" && "$game" --headless "${from[@]}" --frames "$frames" --input "$input" --save-state "$state" \
      >/dev/null) || { echo "window_cpu: $f did not play" >&2; exit 1; }
  done
fi

server_pid=
program_pid=
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$xvfb" = 1 ] || [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "window_cpu: no display and no Xvfb (Debian package xvfb)" >&2
    exit 1
  fi
  display=
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "window_cpu: no free display number" >&2; exit 1; }
  Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
  done
  [ -e "/tmp/.X11-unix/X$display" ] || { echo "window_cpu: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

"$@" &
program_pid=$!
sleep "$warmup"
kill -0 "$program_pid" 2>/dev/null || { echo "window_cpu: the program ended early" >&2; exit 1; }
if [ -n "$hold" ]; then
  command -v xdotool >/dev/null || { echo "window_cpu: --hold needs xdotool (Debian package xdotool)" >&2; exit 1; }
  xdotool keydown "$hold"
fi

ticks=$(getconf CLK_TCK)
# utime + stime of a /proc stat line (fields 14 and 15, counted after the command name).
cpu_of() { sed 's/.*) //' "$1" 2>/dev/null | awk '{ print $12 + $13 }'; }
declare -A before names
for t in /proc/"$program_pid"/task/*; do
  id=${t##*/}
  before[$id]=$(cpu_of "$t/stat" || echo 0)
  names[$id]=$(cat "$t/comm" 2>/dev/null || echo "?")
done
total_before=$(cpu_of /proc/"$program_pid"/stat)
start=$(date +%s%N)
sleep "$seconds"
total_after=$(cpu_of /proc/"$program_pid"/stat)
end=$(date +%s%N)
kill -0 "$program_pid" 2>/dev/null || { echo "window_cpu: the program ended during the measurement" >&2; exit 1; }

elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
share() { awk -v t="$1" -v hz="$ticks" -v s="$elapsed" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }
printf 'window_cpu: %s%% of one core over %s s: %s\n' "$(share $((total_after - total_before)))" "$elapsed" "$*"
# The threads that used any time, the busiest first.
for t in /proc/"$program_pid"/task/*; do
  id=${t##*/}
  now=$(cpu_of "$t/stat" || echo 0)
  used=$((now - ${before[$id]:-0}))
  [ "$used" -gt 0 ] || continue
  printf '%d  thread %-8s %-16s %5s%%\n' "$used" "$id" "${names[$id]:-$(cat "$t/comm" 2>/dev/null || echo "?")}" "$(share "$used")"
done | sort -rn | cut -d' ' -f2-
