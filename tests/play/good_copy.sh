# What a mission paid out is in the good copy once its result page is passed, so that a start that has to go on from
# that copy, as one with a folder in place of stores.db does, loses nothing of it.
play() { "$DRIVE" --data data --cloud off -; }

source "$(dirname "$0")/../support/banked_mission.bash"
{
  bank_mission
  printf '%s\n' 'wait 10' 'print store.player_coins' 'print store.B2_1_D1_flags'
} | play | tee first.txt
coins=$(sed -n 's/^store.player_coins = //p' first.txt)
flags=$(sed -n 's/^store.B2_1_D1_flags = //p' first.txt)
[ "$coins" -gt 600 ]

rm data/stores.db
mkdir data/stores.db
play <<SCRIPT 2>second.txt
until scene == Vx2_Menu_China within 30s
expect store.player_coins == $coins
expect store.B2_1_D1_flags == $flags
SCRIPT
grep -q "Going on from the last good copy" second.txt
