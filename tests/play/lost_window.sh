# A window that the display takes away in flight, destroyed by another program or gone with the display itself as when
# a desktop session ends, keeps what the flight earned, as closing it does: the game saves and ends without a fault.
# long
# cost: 29
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb xdotool

# lose HOW: flies in a fresh folder and then takes the window away.
lose() {
  rm -rf data game.txt
  "$DRIVE" --data data - <<'SCRIPT'
set device.tutorial_finished 1
SCRIPT
  "$game" --data data --cloud off --size 1280x720 2>game.txt &
  flying=$!
  trap 'end_children $flying $screen' EXIT
  fly_from_menu game.txt
  "$1"
  local status=0
  wait $flying || status=$?
  [ $status = 0 ] || { cat game.txt; echo "the game failed when the window went ($1): it ended with $status"; exit 1; }
  "$DRIVE" --data data - <<'SCRIPT'
expect store.stats_bombsg >= 1
expect store.player_coins >= 0
SCRIPT
}

destroy_window() { xdotool windowclose "$(xdotool search --name Vantora | head -1)"; }
end_display() { end_children $screen; }

start_screen 1280x800
lose destroy_window
grep -q "The display refused a request" game.txt
end_children $screen

start_screen 1280x800
lose end_display
grep -q "The connection to the display is lost" game.txt
