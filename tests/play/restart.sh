# A first win on a phone, without a network: what it pays and unlocks is still there after a restart.
# long
play() { "$DRIVE" --data data --device phone --size 1080x1920 --cloud off -; }

play <<'SCRIPT'
until scene == Vx2_Menu_China within 5s
wait 60
expect device.player_name == Guest
expect device.controlls_type == 2
expect PlayerInventory.s_gems == 5
mission B2_1_D1
expect device.last_league == 3
expect store.B2_1_D1_flags == 3
pilot on
until scene == Vx2_Menu_China within 300s
until store.B2_1_D1_flags == 899 within 10s
expect Services.s_store.requests == 0
SCRIPT

play <<'SCRIPT'
until scene == Vx2_Menu_China within 5s
wait 60
expect store.last_played_mission_eid_unlocked == 220
expect store.stats_killedg47 == 1
expect PlayerInventory.s_coins > 600
expect PlayerInventory.s_xp > 1
SCRIPT
