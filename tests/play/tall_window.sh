# A phone's picture is taller than a desktop: the window, title bar and all, still fits on it, and keeps its shape.
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb openbox xwininfo xprop
open_screen 1280x800
openbox &
desktop=$!
trap 'end_children $game_pid $desktop $screen' EXIT
# The window manager names itself on the root window once it manages windows; one that came later would not frame it.
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
"$game" --data data --device phone &
game_pid=$!

fits() {
  local window frame x y width height
  window=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Vantora".*/\1/p' | head -1)
  [ -n "$window" ] || return 1
  frame=($(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,))  # left, right, top, bottom
  [ ${#frame[@]} = 4 ] || return 1
  read -r x y width height < <(xwininfo -id "$window" |
    sed -n 's/.*Absolute upper-left X: *//p; s/.*Absolute upper-left Y: *//p; s/.*Width: *//p; s/.*Height: *//p' | tr '\n' ' ')
  echo "window ${width}x${height} at $x,$y, frame ${frame[*]}"
  ((y - frame[2] >= 0 && y + height + frame[3] <= 800 && x - frame[0] >= 0 && x + width + frame[1] <= 1280)) || return 1
  # 720 by 1280, within a pixel of rounding.
  ((width * 1280 - height * 720 < 1280 && height * 720 - width * 1280 < 1280))
}
for _ in $(seq 50); do fits && exit 0; sleep 0.2; done
echo "the window does not fit on the desktop"
exit 1
