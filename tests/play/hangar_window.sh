# A player who browses to a plane on sale in the hangar, pauses there, and then presses Space again and again to take
# off, buys nothing; a player who means to buy it still can. This is the real game in a real window, driven by key
# presses.
# long
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs xvfb and xdotool"; exit 77; }
game="$(dirname "$DRIVE")/vantora"
source "$(dirname "$0")/../support/real_window.bash"
start_screen 1280x800
trap 'kill $screen' EXIT
export SDL_AUDIODRIVER=dummy

# Return on the menu flies the last event again. Enough coins for the plane beside the first.
"$DRIVE" --data data - <<'SCRIPT'
set device.tutorial_finished 1
preflight B2_1_D1
takeoff
key Escape
wait 10
key Down
key Down
key Return
until scene == Vx2_Menu_China within 10s
set store.player_coins 7000
wait 10
SCRIPT

"$game" --data data --cloud off --size 1280x720 2>game.txt &
playing=$!
trap 'kill $playing $screen 2>/dev/null || true' EXIT
await_line game.txt "Showing Vx2_Menu_China" 120
window=$(xdotool search --sync --name Vantora | head -1)
xdotool windowfocus --sync "$window"
for _ in $(seq 240); do
  grep -qF "Showing Vantora_2_x_Loading_Screen" game.txt && break
  xdotool key Return
  sleep 0.5
done
# The shop, after the loading screen.
for _ in $(seq 1200); do
  (($(grep -c '^Showing ' game.txt) >= 4)) && break
  sleep 0.1
done
sleep 3

coins() { "$DRIVE" --data data - <<<'print store.player_coins' | sed -n 's/^store.player_coins = //p'; }
# To the next plane, a pause of 1.5 s once it is on show (the carousel takes a moment to bring it), and two seconds of
# presses.
xdotool key Right
sleep 2
for _ in $(seq 20); do
  xdotool key space
  sleep 0.1
done
sleep 1
kill -TERM $playing
wait $playing || true
[ "$(coins)" = 7000 ] || { echo "a stream of presses bought the plane: $(coins) coins left"; exit 1; }

# Once more, on purpose: Buy after a pause, the arrow to the confirmation's Buy, and a press after a pause.
"$game" --data data --cloud off --size 1280x720 2>game.txt &
playing=$!
await_line game.txt "Showing Vx2_Menu_China" 120
window=$(xdotool search --sync --name Vantora | head -1)
xdotool windowfocus --sync "$window"
for _ in $(seq 240); do
  grep -qF "Showing Vantora_2_x_Loading_Screen" game.txt && break
  xdotool key Return
  sleep 0.5
done
for _ in $(seq 1200); do
  (($(grep -c '^Showing ' game.txt) >= 4)) && break
  sleep 0.1
done
sleep 3
xdotool key Right
sleep 2
xdotool key space
sleep 0.5
xdotool key Right
sleep 2
xdotool key space
sleep 2
kill -TERM $playing
wait $playing || true
[ "$(coins)" = 1000 ] || { echo "a deliberate buyer did not buy the plane: $(coins) coins left"; exit 1; }
