# Nothing but a press on purpose pays for a revive, or buys in the shop. A player who bombs each time a bomb is ready,
# steering between, pays nothing and the mission ends, with the gems to pay or without; one who holds the bomb key
# while he turns to another window and back pays nothing, nor does Return held on the shop's Buy so; one who pauses
# and presses buys and pays, and an arrow that leaves the Buy before Space is never outrun by it, though the game
# stands still in between. This is the real game in a real window, driven by key presses, with the focus moved by
# xdotool to another window and back.
# long
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb xdotool xev
open_screen 1280x800

# A window to turn to.
xev -name Elsewhere >/dev/null &
elsewhere_pid=$!
playing=
trap 'end_children -CONT $playing; end_children $playing $elsewhere_pid $screen' EXIT
elsewhere=$(xdotool search --sync --name Elsewhere | head -1)

# play GEMS: starts the game in a fresh folder holding that many gems, in the shop before a hard event, which a plane
# without upgrades that is never steered loses within half a minute.
play() {
  rm -f game.txt
  last_event B4_3_D3 <<<"set store.player_gems $1
set store.player_coins 50000"
  "$game" --data data --cloud off --size 1280x720 2>game.txt &
  playing=$!
  to_last_event game.txt
}

ended() { grep -qF "Showing page GMP_EVENT_VICTORY" game.txt; }

# stop: ends the game as closing its window does, which saves.
stop() {
  end_children -TERM $playing
  wait $playing
}

# expect_store KEY OP VALUE
expect_store() {
  "$DRIVE" --data data - <<<"expect store.$1 $2 $3" >/dev/null || { echo "after: $label"; exit 1; }
}

# away: the focus goes to another window for 2.5 s, and back.
away() {
  xdotool windowfocus --sync "$elsewhere"
  sleep 2.5
  xdotool windowfocus --sync "$window"
}

# A bomb every two seconds, steering left and right between, for 80 s or until the mission ends.
bomb_on() {
  local side
  for side in $(for _ in $(seq 20); do echo Left Right; done); do
    ended && return 0
    xdotool key space
    sleep 0.3
    xdotool keydown $side
    sleep 0.5
    xdotool keyup $side
    sleep 1.2
  done
}

for gems in 50 1; do
  label="bombing with $gems gems"
  play $gems
  sleep 3
  xdotool key space
  bomb_on
  ended || { echo "$label: the mission did not end within 80 s"; exit 1; }
  stop
  expect_store player_gems == $gems
done

label="keys held through turns to another window"
play 50
# Return goes down as the shop comes up, and stays down; Up selects the firepower's Buy.
xdotool keydown Return
sleep 3
xdotool key Up
sleep 0.3
away
sleep 1
xdotool keyup Return
# Down goes back to PLAY; Space takes off, and is held from then on.
xdotool key Down
sleep 0.3
xdotool keydown space
for _ in $(seq 16); do
  ended && break
  sleep 2.5
  away
done
xdotool keyup space
stop
expect_store player_gems == 50
# What the flight earned is added.
expect_store player_coins ">=" 50000
expect_store plane_v10_SW_FIREPOWER_CORSAIR_upgrade == none

label="an arrow and Space in one stalled frame"
play 50
sleep 4
xdotool key Up
sleep 2
# The game stands still while Down goes back to PLAY and Space takes off, so that it reads both in one frame.
end_children -STOP $playing
xdotool key Down
sleep 0.3
xdotool key space
sleep 0.5
end_children -CONT $playing
for _ in $(seq 30); do
  ended && break
  sleep 2
done
stop
expect_store plane_v10_SW_FIREPOWER_CORSAIR_upgrade == none
ended || { echo "$label: the plane did not take off"; exit 1; }

label="presses after a pause"
play 50
sleep 4
xdotool key Up
sleep 2
xdotool key Return
sleep 1
xdotool key Down
sleep 0.3
xdotool key space
for _ in $(seq 20); do
  ended && break
  sleep 4
  xdotool key Return
done
stop
expect_store player_gems "<" 50
expect_store plane_v10_SW_FIREPOWER_CORSAIR_upgrade == 1
