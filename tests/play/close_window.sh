# Closing the window in flight keeps what the flight earned, as leaving through the pause menu does. This is the real
# game in a real window, driven by key presses and closed by the system's request to end (SIGTERM).
# Its waits are of the clock, which the game under the sanitizers is too slow to keep to, so it runs only in the plain
# build.
# long
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs xvfb and xdotool"; exit 77; }
game="$(dirname "$DRIVE")/vantora"
source "$(dirname "$0")/../support/real_window.bash"
start_screen 1280x800
trap 'kill $screen' EXIT
export SDL_AUDIODRIVER=dummy

"$DRIVE" --data data - <<'SCRIPT'
set device.tutorial_finished 1
expect store.stats_bombsg == none
SCRIPT

"$game" --data data --cloud off --size 1280x720 &
flying=$!
trap 'kill $flying $screen 2>/dev/null || true' EXIT
window=$(xdotool search --sync --name Vantora | head -1)
xdotool windowfocus --sync "$window"
# The menu, then the shop, then the air, bombing all the way.
sleep 6
xdotool key Return
sleep 5
xdotool key Return
sleep 2
xdotool keydown space
sleep 5
kill -TERM $flying
wait $flying

"$DRIVE" --data data - <<'SCRIPT'
expect store.stats_bombsg >= 1
expect PlayerInventory.s_xp > 0
SCRIPT
