# A game killed at any moment, in the shop, in a mission or on its result page, starts again every time, and never has
# taken the price of firepower without giving it. A cut-off store goes back to its last good copy, and a disk that
# refuses writes costs no progress that was saved before. It takes seed 1 unless SEED is given;
# KILLS=200 SEED=$RANDOM runs the long form.
# long
# cost: 29
kills=${KILLS:-12}
SEED=${SEED:-1}
RANDOM=$SEED
echo "seed $SEED: SEED=$SEED repeats this run"
source "$(dirname "$0")/../support/children.bash"
play() { "$DRIVE" --data data --cloud off "$@"; }
upgrade=store.plane_v10_SW_FIREPOWER_CORSAIR_upgrade

# What each level of firepower costs in all, from a game that only buys, pausing before each press as buying asks.
declare -A spent
{
  printf 'until scene == Vx2_Menu_China within 5s\nwait 60\nset PlayerInventory.s_coins 90000\nkey Return\n'
  printf 'until "object:Take off:active" == true within 20s\nwait 30\nkey Up\nprint %s\n' $upgrade
  for _ in $(seq 30); do printf 'wait 1.6s\nkey Return\nprint %s\nprint PlayerInventory.s_coins\n' $upgrade; done
} | "$DRIVE" --data ledger --cloud off - >ledger.txt
while read -r level && read -r coins; do
  spent[${level##* }]=$((90000 - ${coins##* }))
done < <(tail -n +2 ledger.txt)
spent[0]=0
top=$(tail -2 ledger.txt | head -1)
top=${top##* }

# Sets the level of firepower and the worth: coins and what they bought, which a purchase keeps and a mission adds to.
look() {
  local out coins
  out=$(printf 'until scene == Vx2_Menu_China within 5s\nwait 60\nprint %s\nprint PlayerInventory.s_coins\n' \
    $upgrade | play -)
  level=$(sed -n 1p <<<"$out")
  level=${level##* }
  [ "$level" = none ] && level=0
  coins=$(sed -n 2p <<<"$out")
  worth=$((${coins##* } + ${spent[$level]}))
}
damaged() { find data -name '*.damaged-*' | wc -l; }

start_over() {
  rm -rf data
  cut=0
  printf 'until scene == Vx2_Menu_China within 5s\nwait 60\nset PlayerInventory.s_coins 50000\nkey Return\n%b' \
    'until "object:Take off:active" == true within 20s\nwait 1.6s\nkey Up\nkey Return\n' | play -
  look
  last=$worth
}

round='until scene == Vx2_Menu_China within 5s
wait 60
key Return
until "object:Take off:active" == true within 20s
wait 1.6s
key Up
key Return
wait 1.6s
key Return
click "Take off"
until player_controller.s_paused == false within 10s
pilot on
wait 10s
send-number Hub GameFinished 1
until scene == Vx2_Menu_China within 10s
wait 2s
until "object:Result page/Continue:UIPushButton.m_clicks_held" == false within 10s
set GuiMainMenu.s_last_rank 0
key Return
until GuiMenuPage.s_active_page_type == GMP_RANK_LEVEL_UP within 1s
wait 2s
key Return
until GuiMenuPage.s_active_page_type == GMP_MAIN_MENU within 5s
'

# Plays the first LINES lines of three rounds and then FRAMES frames, and kills the game there. The driver runs each
# line as it reads it, so the game is waiting for its next line, between two frames, when it is killed: the same seed
# kills it at the same frame every time. Fails if the game did not get there.
kill_after() {  # LINES FRAMES
  local game status
  rm -f lines && mkfifo lines
  "$DRIVE" --data data --cloud off - <lines >round.txt 2>&1 &
  game=$!
  exec 3>lines
  { head -n "$1" <<<"$round$round$round" && printf 'wait %s\nprint frame\n' "$2"; } >&3
  polls=0  # Counted in the shell itself, so that a failure can tell how often it looked.
  while ((polls++ < 600)); do
    grep -q '^frame = ' round.txt && break
    is_child $game || break
    sleep 0.1
  done
  end_children -KILL $game
  wait $game 2>/dev/null
  status=$?
  exec 3>&-
  ended=$status
  grep -q '^frame = ' round.txt && [ $status = 137 ]
}

start_over
lines=$(printf '%s' "$round$round$round" | wc -l)
for kill in $(seq "$kills"); do
  [ "$level" -ge $((top - 6)) ] && start_over
  # Anywhere in three rounds: up to 120 frames after the start or after any line of them.
  set +e
  kill_after $((RANDOM % (lines + 1))) $((RANDOM % 120))
  status=$?
  set -e
  [ $status = 0 ] || {
    cat round.txt
    echo "kill $kill: the round failed or did not get to its end (the driver ended with $ended, 137 being the kill, after $polls looks at it)"
    exit 1
  }
  look
  [ $worth -ge $last ] || { echo "kill $kill: worth fell from $last to $worth"; exit 1; }
  [ "$(damaged)" = $cut ] || { echo "kill $kill: the store was damaged"; ls data; exit 1; }
  last=$worth

  if [ $((kill % 5)) = 0 ]; then
    # The last good copy is the start of the game that look just ran.
    head -c $((RANDOM % $(stat -c %s data/stores.db))) data/stores.db >cut && mv cut data/stores.db
    look
    [ $worth = $last ] || { echo "kill $kill: a cut-off store gave $worth instead of $last"; exit 1; }
    cut=$(damaged)
  fi
done
echo "worth $last, firepower $level of $top"

# A disk that refuses every write: the game plays on, says so, and keeps what it had.
set +e
log=$( (
  trap '' XFSZ
  ulimit -f 0
  printf '%s' "$round" | play - 2>&1
) )
set -e
grep -q "Progress cannot be saved" <<<"$log"
look
[ $worth = $last ]
