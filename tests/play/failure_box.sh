# A game that cannot start says why in a box on the desktop too, for one started from a desktop has no terminal to be
# seen; where nothing is drawn it only prints it.
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb xdotool xwininfo
open_screen 1280x800

# A first game holds the folder meanwhile.
SDL_VIDEODRIVER=offscreen "$game" --data data 2>first.txt &
first=$!
trap 'end_children $first $screen' EXIT
# It shows its first scene only once it holds the folder's lock. Trying the lock from here could take it from the game.
await_line first.txt "Showing Boot" 120

SDL_VIDEODRIVER=offscreen "$game" --data data 2>offscreen.txt && exit 1
grep -q "Another game is using the data folder" offscreen.txt

"$game" --data data 2>desktop.txt &
# The box names itself in a form that xdotool does not read.
box() { xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Vantora cannot go on".*/\1/p'; }
for _ in $(seq 100); do [ -n "$(box)" ] && break; sleep 0.2; done
[ -n "$(box)" ] || { echo "no box came up"; exit 1; }
xdotool windowfocus --sync "$(box)" key Return
wait $! && exit 1
grep -q "Another game is using the data folder" desktop.txt

# Nor does a standard error that takes nothing, as one on a full disk, keep the box from the player.
"$game" --data data 2>/dev/full &
for _ in $(seq 100); do [ -n "$(box)" ] && break; sleep 0.2; done
[ -n "$(box)" ] || { echo "no box came up with the standard error on a full disk"; exit 1; }
xdotool windowfocus --sync "$(box)" key Return
status=0
wait $! || status=$?
[ $status = 1 ] || { echo "the game ended with $status"; exit 1; }
