# The first part on Easy is a first flight: a plane that is never steered, and drops a bomb only when the lesson asks
# for one, reaches the boss alive, with every seed tried. On Medium the same plane does not.
# long
# cost: 22
still() {
  "$DRIVE" --seed "$2" - <<SCRIPT
mission B2_1_$1
until time_scale < 0.05 within 20s
wait 1s
key Space
until time_scale == 1 within 5s
until count:BossHealthMp >= 1 or object:Player:player_controller.alive == false within 200s
print object:Player:player_controller.health
expect object:Player:player_controller.alive == true
SCRIPT
}
for seed in 1 2 3 4 5; do still D1 "$seed"; done
if still D2 1; then echo "a plane that is never steered lives through the first part on Medium"; exit 1; fi
