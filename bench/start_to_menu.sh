#!/usr/bin/env bash
# Starts the game in a window on a virtual screen and tells how many seconds pass before the menu is on it, and
# before it has settled. It takes a small screenshot every few hundredths of a second and compares each with the last.
#   bench/start_to_menu.sh [GAME]     GAME defaults to build/bin/vantora; needs Xvfb and ImageMagick
set -euo pipefail

game=$(readlink -f "${1:-build/bin/vantora}")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
cd "$work"
source "$here/../tests/support/real_window.bash"
start_screen 1280x720
game_pid=
trap 'end_children $game_pid $screen; rm -rf "$work"' EXIT

start=$(date +%s.%N)
"$game" --data "$work/data" --cloud off --size 1280x720 >/dev/null 2>&1 &
game_pid=$!
for shot in $(seq -w 0 80); do
  import -window root -resize 320x180 "$work/$shot.png" 2>/dev/null
  echo "$shot $(date +%s.%N)" >>"$work/times"
  sleep 0.03
done

# The menu moves a little when it has settled, and a great deal while it comes in.
last=$(ls "$work"/*.png | tail -1)
shown= settled=
while read -r shot time; do
  difference=$({ compare -metric RMSE "$work/$shot.png" "$last" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/')
  seconds=$(awk -v a="$start" -v b="$time" 'BEGIN { printf "%.2f", b - a }')
  if [ -z "$shown" ] && awk -v d="$difference" 'BEGIN { exit !(d < 0.2) }'; then shown=$seconds; fi
  if [ -z "$settled" ] && awk -v d="$difference" 'BEGIN { exit !(d < 0.02) }'; then settled=$seconds; fi
done <"$work/times"
echo "menu shown after ${shown:-?} s, settled after ${settled:-?} s; load average $(cut -d' ' -f1 /proc/loadavg)"
