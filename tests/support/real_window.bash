# Sourced by the play tests that run the game in a real window. Xvfb picks a free display and names it only once it takes
# connections, so tests that run side by side never share a display nor talk to one that has not started yet.

source "$(dirname "${BASH_SOURCE[0]}")/children.bash"

# A game that crashes leaves its core in the test's folder (where the system writes cores there), for a debugger.
ulimit -c unlimited 2>/dev/null || true

# The game next to the driver, unless a benchmark has named its own, without sound.
game=${game:-$(dirname "$DRIVE")/vantora}
export SDL_AUDIODRIVER=dummy

# needs TOOL...: skips the test (77) on a machine that lacks one of them.
needs() {
  local tool
  for tool; do command -v "$tool" >/dev/null || { echo "needs $tool"; exit 77; }; done
}

# open_screen WIDTHxHEIGHT: starts the display that the test uses throughout, and ends it with the test.
open_screen() {
  start_screen "$1"
  trap 'end_children $screen' EXIT
}

# start_screen WIDTHxHEIGHT: starts a display of that size as $screen and points DISPLAY at it.
start_screen() {
  # Emptied here, before the display starts: the display's own redirection empties it only once it has begun, and
  # until then the number of a display started before, perhaps gone now, would still be read.
  : >screen.txt
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>screen.txt 2>/dev/null &
  screen=$!
  for _ in $(seq 300); do
    [ -s screen.txt ] && break
    sleep 0.1
  done
  [ -s screen.txt ] || { echo "the display did not start within 30 s"; exit 1; }
  export DISPLAY=":$(head -1 screen.txt)"
}

# await_line FILE TEXT [SECONDS]: waits until a line of the file holds the text, 60 s at most.
await_line() {
  for _ in $(seq $((${3:-60} * 10))); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no \"$2\" in $1 within ${3:-60} s"
  return 1
}

# fly_from_menu LOG: takes a game that writes its log to LOG from its menu into the air, and bombs there for a while.
# Each step waits for the scene that it needs, which the game names in its log; keys go to the window until it shows.
fly_from_menu() {
  await_line "$1" "Showing Vx2_Menu_China" 120
  local window
  window=$(xdotool search --sync --name Vantora | head -1)
  xdotool windowfocus --sync "$window"
  for _ in $(seq 240); do
    grep -qF "Showing Vantora_2_x_Loading_Screen" "$1" && break
    xdotool key Return
    sleep 0.5
  done
  await_line "$1" "Showing Vantora_2_x_Loading_Screen" 1
  # The mission, after the loading screen.
  for _ in $(seq 1200); do
    (($(grep -c '^Showing ' "$1") >= 4)) && break
    sleep 0.1
  done
  # Space takes off from the shop as soon as it is up, and bombs from then on.
  for _ in $(seq 40); do
    xdotool key space
    sleep 0.25
  done
}

# to_last_event LOG: takes a game that writes its log to LOG from its menu into the shop before the event that it flew
# last, which Return on the menu flies again, and names its window $window.
to_last_event() {
  await_line "$1" "Showing Vx2_Menu_China" 120
  window=$(xdotool search --sync --name Vantora | head -1)
  xdotool windowfocus --sync "$window"
  for _ in $(seq 240); do
    grep -qF "Showing Vantora_2_x_Loading_Screen" "$1" && break
    xdotool key Return
    sleep 0.5
  done
  # The mission's scene, which the log names after the loading screen.
  for _ in $(seq 1200); do
    sed -n '/^Showing Vantora_2_x_Loading_Screen$/,$p' "$1" | grep '^Showing ' | tail -n +2 | grep -q . && return 0
    sleep 0.1
  done
  echo "no mission after the loading screen within 120 s"
  return 1
}

# last_event EVENT: makes a fresh game folder, data, whose menu flies that event again with Return, and runs there the
# driver's lines that come on standard input, such as what the player holds.
last_event() {
  rm -rf data
  {
    printf 'set device.tutorial_finished 1\npreflight %s\ntakeoff\nkey Escape\nwait 10\n' "$1"
    printf 'key Down\nkey Down\nkey Return\nuntil scene == Vx2_Menu_China within 10s\n'
    cat
    printf 'wait 10\n'
  } | "$DRIVE" --data data - >/dev/null
}
