#!/usr/bin/env bash
# Flies the first minute of every mission part (or of those named) with the pilot, unharmed, without drawing, and
# prints for each part the worst step and the mean step in milliseconds, the worst of the game thread's own time in a
# step, and the worst step after the first second of flight. The driver leaves the frame that loads the level out of its
# step figures, so a worst step here is a hitch in flight, such as the first use of something that could have been
# made ready with the level. The first frame of flight also commits the device stores and asks for them to be flushed to
# the disk, which a thread of their own does while the flight goes on.
#   bench/first_minute.sh [PART...]      DRIVE defaults to build/bin/vantora-drive
set -euo pipefail

drive=${DRIVE:-build/bin/vantora-drive}
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(B2_1 B2_2 B2_3 B1_1 B1_2 B1_3 B3_1 B3_2 B3_3 B4_1 B4_2 B4_3 A1_1 A1_2 A2_1 A2_2
  N1_1 N1_2 N2_1 N2_2 J1_1 J1_2 SV_1)
report=$(mktemp)
trap 'rm -f "$report"' EXIT

for part in "${parts[@]}"; do
  "$drive" --cloud off --report "$report" - >/dev/null <<SCRIPT
set device.tutorial_finished 1
mission ${part}_D1
set object:Player:player_controller.m_invulnerable true
pilot on
measure
wait 60s
SCRIPT
  field() { sed -n "/\"$1\"/,/}/p" "$report" | sed -n "s/.*\"$2\": \([0-9.]*\).*/\1/p"; }
  printf '%-5s worst %8s  mean %6s  worst of the thread %7s  worst after the first second %7s\n' "$part" \
    "$(field step_ms max)" "$(field step_ms mean)" "$(field step_cpu_ms max)" \
    "$(sed -n 's/.*"flight_step_ms_max": \([0-9.]*\).*/\1/p' "$report")"
done
