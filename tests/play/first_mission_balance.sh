# The starting plane wins the first mission on Easy with at least nine seeds of ten. On Hard, standing still is fatal.
# long
# cost: 32
wins=0
for seed in $(seq 10); do
  if "$DRIVE" --seed "$seed" - <<'SCRIPT'; then wins=$((wins + 1)); fi
mission B2_1_D1
pilot on
until scene == Vx2_Menu_China within 200s
until object:Won:active == true within 3s
SCRIPT
done
echo "won $wins of 10"
test "$wins" -ge 9

"$DRIVE" - <<'SCRIPT'
mission B2_1_D3
until object:Player:player_controller.alive == false within 150s
SCRIPT
