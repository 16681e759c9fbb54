# A game that is quit while the disk is full asks first, in a box of the desktop, with what to do: the player can still
# make room, and then all that was played is saved. One who quits without saving is told so, and the game ends with a
# failure. This is the real game in a real window, quit through its own exit page.
# Under the sanitizers the box starts the video again after the graphics driver was unloaded, whose memory the leak
# check then finds with no library to put it down to; so it runs only in the plain build.
# long
[ "$(id -u)" = 0 ] || { echo "needs root, to mount a small disk"; exit 77; }
for tool in Xvfb xdotool xwininfo; do command -v $tool >/dev/null || { echo "needs $tool"; exit 77; }; done
game="$(dirname "$DRIVE")/vantora"
source "$(dirname "$0")/../support/real_window.bash"
start_screen 1280x800
mkdir disk
mount -t tmpfs -o size=4m vantora-test disk
trap 'end_children $screen; umount -l disk' EXIT
export SDL_AUDIODRIVER=dummy

box() { xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Vantora cannot save your progress".*/\1/p'; }
# await_box N: waits until the game has asked N times, each time in a new box, and the box is up. The game's log
# counts the times: a box looks the same each time, and the one answered may not have gone yet.
await_box() {
  for _ in $(seq 150); do
    [ "$(grep -c "Asking whether to try saving again" game.txt || true)" -ge "$1" ] && [ "$(box | wc -l)" = 1 ] && return
    sleep 0.2
  done
  cat game.txt
  echo "box $1 did not come up"
  exit 1
}
# answer KEY: answers the box that is up.
answer() { xdotool windowfocus --sync "$(box)" key "$1"; }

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
  trap 'end_children $playing $screen; umount -l disk' EXIT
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

  await_box 1
  answer Return
  # Trying again while the disk is still full asks again. Room is made only then: made sooner, the second try could
  # be the one that saves.
  await_box 2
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
