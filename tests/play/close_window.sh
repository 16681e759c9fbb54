# Closing the window in flight keeps what the flight earned, as leaving through the pause menu does. This is the real
# game in a real window, driven by key presses and closed by the system's request to end (SIGTERM), and by the end of
# the terminal that started it (SIGHUP), as when that is closed or an ssh session drops.
# The game under the sanitizers is too slow for its bombing to count within the flight, so it runs only in the plain
# build.
# long
# cost: 14
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb xdotool
open_screen 1280x800

for signal in TERM HUP; do
  rm -rf data game.txt
  "$DRIVE" --data data - <<'SCRIPT'
set device.tutorial_finished 1
expect store.stats_bombsg == none
SCRIPT

  "$game" --data data --cloud off --size 1280x720 2>game.txt &
  flying=$!
  trap 'end_children $flying $screen' EXIT
  # The menu, then the shop, then the air, bombing all the way.
  fly_from_menu game.txt
  end_children -$signal $flying
  status=0
  wait $flying || status=$?
  [ $status = 0 ] || { cat game.txt; echo "SIG$signal ended the game with status $status"; exit 1; }

  "$DRIVE" --data data - <<'SCRIPT'
expect store.stats_bombsg >= 1
expect store.player_coins >= 0
SCRIPT
done
