# F11 on a display without a window manager, where nothing makes the window fill the screen: the game keeps drawing for
# the size that the window really has, rather than for the screen's, which left the top of the interface off the window.
# long
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb xdotool xwininfo
open_screen 1280x800

"$game" --data data --cloud off --size 1280x720 2>game.txt &
game_pid=$!
trap 'end_children $game_pid $screen' EXIT
await_line game.txt "Showing Vx2_Menu_China" 120
window=$(xdotool search --sync --name Vantora | head -1)
xdotool windowfocus --sync "$window"
for _ in 1 2; do
  xdotool key F11
  sleep 2
  read -r width height < <(xwininfo -id "$window" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -sd ' ')
  drawn=$(grep 'Drawing at ' game.txt | tail -1)
  [ "${drawn##* }" = "${width}x${height}" ] || { cat game.txt; echo "the window is ${width}x${height}"; exit 1; }
done
