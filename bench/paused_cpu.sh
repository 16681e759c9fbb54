#!/usr/bin/env bash
# Flies the first mission in a window on a virtual screen, then pauses it, and tells how many seconds of processor time
# the game took for each second of the clock while it flew (over 10 s) and while it stood paused (over SECONDS, 30 at
# first).
# The processor's time is that of all the game's threads, the rasteriser's too, from /proc/PID/stat.
#   bench/paused_cpu.sh [GAME [SECONDS]]     GAME defaults to build/bin/vantora; needs Xvfb and xdotool
set -euo pipefail

game=$(readlink -f "${1:-build/bin/vantora}")
seconds=${2:-30}
drive="$(dirname "$game")/vantora-drive"
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
cd "$work"
source "$here/../tests/support/real_window.bash"
start_screen 1280x720
game_pid=
trap 'end_children $game_pid $screen; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

"$drive" --data data - <<'SCRIPT'
set device.tutorial_finished 1
SCRIPT
"$game" --data data --cloud off --size 1280x720 2>game.txt &
game_pid=$!
fly_from_menu game.txt

ticks=$(getconf CLK_TCK)
# cpu_per_second SECONDS: the processor's seconds for each second of the clock over the next SECONDS.
cpu_per_second() {
  local before after start end
  before=$(awk '{ print $14 + $15 }' "/proc/$game_pid/stat")
  start=$(date +%s.%N)
  sleep "$1"
  after=$(awk '{ print $14 + $15 }' "/proc/$game_pid/stat")
  end=$(date +%s.%N)
  awk -v a="$before" -v b="$after" -v s="$start" -v e="$end" -v t="$ticks" 'BEGIN { printf "%.2f", (b - a) / t / (e - s) }'
}

flying=$(cpu_per_second 10)
xdotool key Escape
sleep 2
paused=$(cpu_per_second "$seconds")
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
echo "processor seconds a second: flying $flying, paused $paused; LP_NUM_THREADS ${LP_NUM_THREADS:-unset};" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
