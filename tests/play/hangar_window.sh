# A player who browses to a plane on sale in the hangar, pauses there, and then presses Space again and again to take
# off, buys nothing; a player who means to buy it still can. This is the real game in a real window, driven by key
# presses. Each act waits for what the player would see first, which the game names in its log: a busy machine may
# show it late, and a pause counts from when it shows.
# long
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb xdotool
open_screen 1280x800
playing=
trap 'end_children $playing $screen' EXIT

# to_hangar: starts the game in a fresh folder with enough coins for the plane beside the first, takes it into the
# hangar before the event that it flew last, and shows the player that plane after a look around.
to_hangar() {
  rm -f game.txt
  last_event B2_1_D1 <<<'set store.player_coins 7000'
  "$game" --data data --cloud off --size 1280x720 2>game.txt &
  playing=$!
  to_last_event game.txt
  await_line game.txt "The hangar shows plane " 60
  sleep 1
  xdotool key Right
  await_line game.txt "Offering plane " 60
}

stop() {
  end_children -TERM $playing
  wait $playing || true
}

coins() { "$DRIVE" --data data - <<<'print store.player_coins' | sed -n 's/^store.player_coins = //p'; }

# A pause of more than 1.5 s once the plane is on show, and two seconds of presses.
to_hangar
sleep 2
for _ in $(seq 20); do
  xdotool key space
  sleep 0.1
done
sleep 1
stop
[ "$(coins)" = 7000 ] || { echo "a stream of presses bought the plane: $(coins) coins left"; exit 1; }

# Once more, on purpose: Buy after a pause, the arrow to the confirmation's Buy, and a press after a pause.
to_hangar
sleep 2
xdotool key space
await_line game.txt "Asking whether to buy plane " 30
sleep 0.5
xdotool key Right
sleep 2
xdotool key space
sleep 2
stop
[ "$(coins)" = 1000 ] || { echo "a deliberate buyer did not buy the plane: $(coins) coins left"; exit 1; }
