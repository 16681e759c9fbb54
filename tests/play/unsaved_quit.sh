# A game that is quit while the disk is full asks first, in a box of the desktop, with what to do: the player can still
# make room, and then all that was played is saved. One who quits without saving is told so, and the game ends with a
# failure. This is the real game in a real window, quit through its own exit page.
[ "$(id -u)" = 0 ] || { echo "needs root, to mount a small disk"; exit 77; }
for tool in Xvfb xdotool xwininfo; do command -v $tool >/dev/null || { echo "needs $tool"; exit 77; }; done
game="$(dirname "$DRIVE")/vantora"
source "$(dirname "$0")/../support/real_window.bash"
start_screen 1280x800
mkdir disk
mount -t tmpfs -o size=4m vantora-test disk
trap 'kill $screen; umount -l disk' EXIT
export SDL_AUDIODRIVER=dummy

box() { xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Vantora cannot save your progress".*/\1/p'; }
# answer KEY: waits for the box, which is a new one each time that it asks, and answers it.
answer() {
  for _ in $(seq 150); do [ -n "$(box)" ] && break; sleep 0.2; done
  [ -n "$(box)" ] || { cat game.txt; echo "no box came up"; exit 1; }
  xdotool windowfocus --sync "$(box)" key "$1"
  for _ in $(seq 50); do [ -z "$(box)" ] && return; sleep 0.1; done
}

for choice in save quit; do
  rm -rf disk/data
  # All that the first menu makes, such as the player's name, is still to be saved.
  "$DRIVE" --data disk/data --cloud off - <<'SCRIPT'
set device.tutorial_finished 1
expect device.player_name == none
SCRIPT
  dd if=/dev/zero of=disk/filler bs=4k 2>/dev/null || true

  "$game" --data disk/data --cloud off --size 1280x720 2>game.txt &
  playing=$!
  trap 'kill $playing $screen 2>/dev/null || true; umount -l disk' EXIT
  await_line game.txt "Progress cannot be saved" 120
  await_line game.txt "Showing Vx2_Menu_China" 60
  xdotool windowfocus --sync "$(xdotool search --sync --name '^Vantora$' | head -1)"
  # Escape opens the exit page, with Stay chosen, and Right chooses Quit.
  for _ in $(seq 50); do
    grep -qF "Showing page GMP_EXIT_GAME" game.txt && break
    xdotool key Escape
    sleep 0.5
  done
  xdotool key Right
  sleep 0.5
  xdotool key Return

  # Trying again while the disk is still full asks again.
  answer Return
  status=0
  if [ $choice = save ]; then
    rm disk/filler
    answer Return
    wait $playing || status=$?
    [ $status = 0 ] || { cat game.txt; echo "the game ended with $status"; exit 1; }
    expected='!= none'
  else
    answer Escape
    wait $playing || status=$?
    [ $status = 1 ] || { cat game.txt; echo "the game ended with $status"; exit 1; }
    grep -q "The game ended without saving the latest progress. .*disk/data is full. Make room on it." game.txt
    rm disk/filler
    expected='== none'
  fi
  "$DRIVE" --data disk/data --cloud off - <<SCRIPT
expect device.player_name $expected
SCRIPT
done
