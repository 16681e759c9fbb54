# Firepower bought by keys opens the other weapons, and is still there after a restart.
play() { "$DRIVE" --data data --cloud off -; }

play <<'SCRIPT'
until scene == Vx2_Menu_China within 5s
wait 60
set PlayerInventory.s_coins 50000
key Return
until "object:Take off:active" == true within 20s
wait 30
key Up
# Each press buys after a pause, as what spends asks.
wait 1.6s
key Return
wait 1.6s
key Return
wait 1.6s
key Return
expect "object:Firepower slot/Level:UILabel.text" == 4
expect "object:Missile slot/Lock:active" == true
wait 1.6s
key Return
expect "object:Missile slot/Lock:active" == false
expect "object:Wingman slot/Lock:active" == true
expect PlayerInventory.s_coins < 50000
wait 1.6s
click "Missile slot/Buy"
key Down
key Return
expect player_controller.s_paused == false
SCRIPT

play <<'SCRIPT'
preflight B2_1_D1
expect "object:Firepower slot/Level:UILabel.text" == 5
expect "object:Missile slot/Level:UILabel.text" == 1
expect PlayerInventory.s_coins < 50000
key Escape
until scene == Vx2_Menu_China within 10s
SCRIPT
