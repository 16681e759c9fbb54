# Every weapon that deals damage kills in a real mission, and the kill is credited to it. Each plane of the hangar is
# bought and flown over the beaches with its main gun and its super weapon. The bombs, both kinds of missiles, both
# wingman formations and the gunner are the same on every plane, so each is tried once, with the main gun alone beside it.
#
# The numbers are those of eSpecialWeaponType, which index the statistics: 50 machine guns, 3 spread cannon, 4 laser,
# 1 fireballs, 5 arc laser, 66 wave cannon, 65 heavy cannon; 21 barrage, 31 missile swarm, 22 wide laser,
# 25 flamethrower, 27 helix, 30 lightning, 32 gun pod and mines; 20 bombs, 18 homing missiles, 17 straight rockets,
# 19 wingmen, 24 tail gunner.
# long
# cost: 33
kills() { echo "object:0_Stats_Mission:Stats.stats_killing_weapon.$1"; }

# Buys the plane that so many clicks on "Next plane" bring up, takes off with what standard input sets, and flies on
# with the lines of $2, the pilot at the stick.
fly() {
  local next=$1 checks=$2
  rm -rf data
  "$DRIVE" --data data --cloud off - <<SCRIPT
set device.tutorial_finished 1
preflight ${MISSION:-N1_2_D1}
set PlayerInventory.s_coins 9000000
set PlayerInventory.s_gems 900000
$(for _ in $(seq "$next"); do printf 'click "Next plane"\nwait 30\n'; done)
$([ "$next" -gt 0 ] && printf 'wait 1.6s\nclick "Buy plane"\nwait 1.6s\nclick "Confirm purchase/Panel/Confirm"\nwait 30\n')
$(cat)
takeoff
set object:Player:player_controller.m_invulnerable true
set object:Player:PlayerInventory.ammo_info_list.0.ammo 3
set object:Player:PlayerInventory.ammo_info_list.1.ammo 3
pilot on
$checks
SCRIPT
}

plane() {  # clicks, the plane's type, its object, its main gun and its super weapon
  fly "$1" "expect Stats.s_airplane_type == $2
until $(kills "$4") > 0 within 60s
key X
wait 5.5s
key X
wait 5.5s
key X
until $(kills "$5") > 0 within 5s" <<<"set object:$3/Firepower:PlayerSpecialWeaponFirepower.upgrade 15"
}

plane 0 PPT_CORSAIR Corsair 50 21
plane 1 PPT_MUSTANG Mustang 3 31
plane 2 PPT_P38 P38 4 22
plane 3 PPT_P40_TIGER_SHARK P40 1 25
plane 4 PPT_SPITFIRE Spitfire 5 27
plane 5 PPT_YAK Yak 66 30
plane 6 PPT_B17 B17 65 32
# The second model flies the first one's weapons.
plane 7 PPT_CORSAIR_2 Corsair 50 21

fly 0 "until $(kills 20) > 0 within 90s" <<<"set object:Corsair/Bombs:PlayerSpecialWeaponBomb.upgrade 4"
# The missiles' choices are 1 homing and 2 straight; the formations 1 a vee and 2 a line astern, which comes with the
# second model.
fly 0 "until $(kills 18) > 0 within 60s" <<SET
set object:Corsair/Missiles:PlayerSpecialWeaponMulti.upgrade 9
set object:Corsair/Model:PlayerPlaneModel.missile_ix 1
SET
# The straight rockets are bought and chosen in the shop. It prices its cards as it opens, so the carousel is turned once
# to show the money.
fly 0 "until $(kills 17) > 0 within 60s" <<SET
click "Next plane"
wait 30
click "Previous plane"
wait 30
$(for _ in 1 2 3 4 5; do printf 'wait 1.6s\nclick "Firepower slot/Buy"\n'; done)
wait 1.6s
click "Missile slot/Buy"
wait 70
click "Missile slot/Change"
wait 10
expect object:Corsair/Model:PlayerPlaneModel.missile_ix == 2
SET
for formation in "0 Model 1" "7 Skin 2"; do
  read -r next model ix <<<"$formation"
  fly "$next" "until $(kills 19) > 0 within 60s" <<SET
set object:Corsair/Wingmen:PlayerSpecialWeaponSidePlanes.upgrade 9
set object:Corsair/$model:PlayerPlaneModel.formation_ix $ix
SET
done

# The gunner turns round and shoots what comes from behind, in place of every other weapon while it lasts.
MISSION=B2_1_D1 fly 0 "wait 10s
key C
wait 8.5s
key C
wait 8.5s
key C
until $(kills 24) > 0 within 8s" </dev/null
