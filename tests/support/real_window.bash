# Sourced by the play tests that run the game in a real window. Xvfb picks a free display and names it only once it takes
# connections, so tests that run side by side never share a display nor talk to one that has not started yet.

# start_screen WIDTHxHEIGHT: starts a display of that size as $screen and points DISPLAY at it.
start_screen() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>screen.txt 2>/dev/null &
  screen=$!
  for _ in $(seq 300); do
    [ -s screen.txt ] && break
    sleep 0.1
  done
  [ -s screen.txt ] || { echo "the display did not start within 30 s"; exit 1; }
  export DISPLAY=":$(head -1 screen.txt)"
}
