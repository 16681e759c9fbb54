#!/usr/bin/env bash
# Flies several mission parts in turn in one run, drawing at 1280x720, each for a while with the pilot, unharmed, and
# goes back to the menu after each, as a player does who leaves a flight; then flies each part alone, from the start of
# a run of its own. Prints the highest resident memory (`peak_rss_mb`) and the slowest load (`load_ms_max`) of the
# session and of each part alone. The session's highest comes as the menu is read again after a flight: whatever the
# level left behind is still held then.
#   bench/session_memory.sh [PART...]    DRIVE defaults to build/bin/vantora-drive, FLIGHT to 40s; ALONE=0 skips the
#                                        runs of single parts
set -euo pipefail

drive=${DRIVE:-build/bin/vantora-drive}
flight=${FLIGHT:-40s}
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(B2_1 B2_2 B2_3 B1_1)
report=$(mktemp)
trap 'rm -f "$report"' EXIT

fly() {
  printf 'mission %s_D1\nset object:Player:player_controller.m_invulnerable true\npilot on\nwait %s\n' "$1" "$flight"
}
leave() { printf 'send-number Hub GameFinished 3\nuntil scene == Vx2_Menu_China within 20s\nwait 3s\n'; }
run() {
  "$drive" --cloud off --draw --size 1280x720 --report "$report" - >/dev/null
  printf '%-28s peak %4s MB  slowest load %7s ms\n' "$1" \
    "$(sed -n 's/.*"peak_rss_mb": \([0-9]*\).*/\1/p' "$report")" "$(sed -n 's/.*"load_ms_max": \([0-9.]*\).*/\1/p' "$report")"
}

{
  printf 'set device.tutorial_finished 1\nuntil scene == Vx2_Menu_China within 30s\n'
  for part in "${parts[@]}"; do
    fly "$part"
    leave
  done
} | run "session of ${#parts[@]}, back to the menu"

[ "${ALONE:-1}" = 0 ] && exit
for part in "${parts[@]}"; do
  { printf 'set device.tutorial_finished 1\n'; fly "$part"; } | run "$part alone"
done
