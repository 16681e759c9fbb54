# A phone's game whose window is hidden and shown again, on a display without a window manager that would give the
# focus back, still plays and still ends: a tap on RESUME lets the flight go on, and when the plane goes down the revive
# offer counts down by itself, GIVE UP ends it at once, and a tap on purpose pays. This is the real game in a real
# window, tapped by the pointer, which stands for the finger.
# long
source "$(dirname "$0")/../support/real_window.bash"
needs Xvfb xdotool import convert
open_screen 1280x1024
playing=
trap 'end_children $playing $screen' EXIT

ended() { grep -qF "Showing page GMP_EVENT_VICTORY" game.txt; }

# at X Y: the pixel at those thousandths of the window's width and height, which fits the display that it opens on.
at() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  echo $((WIDTH * $1 / 1000)) $((HEIGHT * $2 / 1000))
}

# tap X Y: a press of the pointer, which is a finger on a phone, there in the window.
tap() { xdotool mousemove --window "$window" $(at "$1" "$2") click 1; }

# Whether the revive offer is up: its orange pay button and, below it, the slate of GIVE UP, in the window's pixels,
# which the scaling of the picture changes a little.
offer_shown() {
  local pay give_up
  read -r pay give_up < <(echo $(at 500 600) $(at 222 705) | awk '{print $1","$2, $3","$4}')
  import -window "$window" png:- | convert - -format "%[pixel:p{$pay}] %[pixel:p{$give_up}]" info: | tr -c '0-9\n' ' ' |
    awk '{ d = 0; split("235 130 32 66 82 99", want); for (i = 1; i <= 6; i++) d += ($i - want[i])^2; exit d > 300 }'
}

# fly_unseen: takes off in a hard event, hides the window and shows it again, taps RESUME and waits for the plane, never
# steered, to go down.
fly_unseen() {
  rm -f game.txt
  last_event B4_3_D3 <<<"set store.player_gems 50"
  "$game" --data data --cloud off --device phone 2>game.txt &
  playing=$!
  to_last_event game.txt
  # The shop, and then Space takes off.
  sleep 3
  xdotool key space
  sleep 3
  xdotool windowunmap --sync "$window"
  sleep 2
  xdotool windowmap --sync "$window"
  sleep 2
  [ "$(xdotool getwindowfocus)" != "$window" ] || { echo "the window took the focus back"; exit 1; }
  # RESUME.
  tap 500 569
  for _ in $(seq 120); do
    offer_shown && return 0
    ended && break
    sleep 0.5
  done
  echo "no revive offer within 60 s of RESUME"
  exit 1
}

# ends_within SECONDS: the mission ends within that time.
ends_within() {
  for _ in $(seq $(($1 * 10))); do
    ended && return 0
    sleep 0.1
  done
  echo "$label: the mission did not end within $1 s"
  exit 1
}

# stop OP GEMS: closes the game, which saves, and compares the gems that it kept.
stop() {
  end_children -TERM $playing
  wait $playing
  "$DRIVE" --data data - <<<"expect store.player_gems $1 $2" >/dev/null || { echo "after: $label"; exit 1; }
}

# The offer lasts ten seconds at most, waiting for its pay button included.
label="left alone"
fly_unseen
ends_within 12
stop == 50

label="given up"
fly_unseen
tap 500 705
ends_within 2
stop == 50

# A finger that pauses and taps the pay button pays, though the window still has no focus. The offer is seen within a
# second of coming, and the button takes a tap 3 s after it came, for 3 s.
label="paid"
fly_unseen
sleep 3.2
tap 500 600
sleep 1
offer_shown && { echo "$label: the offer is still up"; exit 1; }
stop == 48
