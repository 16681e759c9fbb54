# A player who goes on bombing at a mission's result page while the game stands still, stopped for a while as a busy
# machine or a debugger may stop it, neither skips the page nor spends: the presses that queued meanwhile count as
# close together as they were made, not as a rest. This is the real game in a real window, driven by key presses and
# stopped by signals (SIGSTOP, SIGCONT).
# long
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb xdotool
open_screen 1280x800

# A hard event, which a plane without upgrades that is never steered loses within half a minute: Return on the menu
# flies the last event again. Enough to pay for a revive and a plane.
last_event B4_3_D3 <<'SCRIPT'
set store.player_gems 50
set store.player_coins 50000
SCRIPT

"$game" --data data --cloud off --size 1280x720 2>game.txt &
playing=$!
trap 'end_children -CONT $playing; end_children $playing $screen' EXIT
await_line game.txt "Showing Vx2_Menu_China" 120
window=$(xdotool search --sync --name Vantora | head -1)
xdotool windowfocus --sync "$window"
for _ in $(seq 240); do
  grep -qF "Showing Vantora_2_x_Loading_Screen" game.txt && break
  xdotool key Return
  sleep 0.5
done
# The shop, after the loading screen; Space takes off.
await_line game.txt "Showing Vantora_2_Berlin_4_Part_3" 120
sleep 3
xdotool key space
# Nothing more: the plane goes down, and the revive offer runs out.
await_line game.txt "Showing page GMP_EVENT_VICTORY" 180

# A press every 0.4 s, through three stops of 2.5 s.
(for _ in $(seq 40); do
  xdotool key space
  sleep 0.4
done) &
pressing=$!
for _ in 1 2 3; do
  sleep 2.5
  end_children -STOP $playing
  sleep 2.5
  end_children -CONT $playing
done
wait $pressing
sleep 0.5
# The pages and scenes shown since the result page; its own scene comes after it.
shown_after() { grep '^Showing ' game.txt | sed -n '/^Showing page GMP_EVENT_VICTORY$/,$p' | tail -n +2 | grep -v '^Showing Vx2_Menu_China$' || true; }
[ -z "$(shown_after)" ] || { echo "the result page went: $(shown_after | tr '\n' ' ')"; exit 1; }
# A press after a pause still leaves it. The window times a press no closer than the frames that read it, so a busy
# machine's long frames make the pause look shorter by up to two of them.
sleep 2.5
xdotool key Return
for _ in $(seq 50); do
  [ -n "$(shown_after)" ] && break
  sleep 0.1
done
[ -n "$(shown_after)" ] || { echo "a press on purpose did not leave the result page"; exit 1; }
end_children -TERM $playing
wait $playing

"$DRIVE" --data data - <<'SCRIPT'
expect store.player_gems >= 50
expect store.player_coins >= 50000
SCRIPT
