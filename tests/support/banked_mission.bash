# Sourced by the play tests that need a mission's results in the stores. bank_mission prints the driver's lines that
# fly B2_1_D1 from the menu past 3000 points, end it with 600 coins collected and pass its result page, which pays them
# out and takes the good copy.
bank_mission() {
  cat <<'LINES'
until scene == Vx2_Menu_China within 30s
wait 1s
mission B2_1_D1
pilot on
until globals.s_player_score > 3000 within 120s
pilot off
set PlayerInventory.s_game_collected_coins 600
send-number Hub GameFinished 1
until scene == Vx2_Menu_China within 10s
until "object:Result page/Coins/Value:UILabel.text" == 600 within 5s
wait 3s
key Return
LINES
}
