# From a fresh profile the pilot flies the whole campaign on Easy, in order, on what it earns alone: before each flight
# it buys firepower for as long as its coins pay for it, and no part is unlocked for it. It may lose flights, but it has
# to be done in 44. Prints the flights of each part, and the firepower and the damage taken in the one that was won.
# long
# cost: 166
flights=0
play() { "$DRIVE" --data data --cloud off --seed "$((flights + 1))" - 2>&1; }
value() { sed -n "s/^$1 = //p" <<<"$2"; }

# One visit to the shop before the part, perhaps buying the next level; prints the coins and that level's price.
shop() {
  play <<SCRIPT
until scene == Vx2_Menu_China within 10s
wait 60
preflight ${1}_D1
$2
print PlayerInventory.s_coins
print "object:Firepower slot/Buy/Price:UILabel.text"
print "object:Firepower slot/Level:UILabel.text"
key Escape
until scene == Vx2_Menu_China within 10s
SCRIPT
}

fly() {
  play <<SCRIPT
until scene == Vx2_Menu_China within 10s
wait 60
print store.last_played_mission_eid_unlocked
preflight ${1}_D1
print store.last_played_mission_eid_unlocked
takeoff
pilot on
until object:Hub:globals.m_inside_mission_victory_cr == true within 600s
print object:Player:player_controller.health
until scene == Vx2_Menu_China within 60s
until object:Won:active == true within 3s
wait 5s
SCRIPT
}

for part in B2_1 B2_2 B2_3 B4_1 B4_2 B4_3 B3_1 B3_2 B3_3 B1_1 B1_2 B1_3 A1_1 A1_2 A2_1 A2_2 N1_1 N1_2 N2_1 N2_2 J1_1 J1_2; do
  tries=0
  while :; do
    buy=""
    while :; do
      out=$(shop "$part" "$buy")
      coins=$(value PlayerInventory.s_coins "$out")
      price=$(value 'object:Firepower slot\/Buy\/Price:UILabel.text' "$out")
      level=$(value 'object:Firepower slot\/Level:UILabel.text' "$out")
      [[ $price =~ ^[0-9]+$ && $coins -ge $price ]] || break
      buy=$'wait 1.6s\nclick "Firepower slot/Buy"'
    done
    flights=$((flights + 1))
    tries=$((tries + 1))
    if out=$(fly "$part"); then break; fi
    grep -q "within 600s: it is" <<<"$out" || { echo "$out"; exit 1; }
    [ "$flights" -lt 44 ] || { echo "$part is not won in 44 flights"; exit 1; }
  done
  # The menu offered the part by itself: taking it off the map moved the furthest unlocked part no further.
  unlocked=($(value store.last_played_mission_eid_unlocked "$out"))
  [ "${unlocked[0]}" = "${unlocked[1]}" ] || { echo "$part had to be unlocked"; exit 1; }
  health=$(value object:Player:player_controller.health "$out")
  echo "$part won in flight $flights, after $tries, at firepower $level with $((100 - ${health%.*})) damage taken"
done

# The furthest unlocked part is now the end of the campaign: its code is the mission number 51, part 1 and Easy.
out=$(play <<'SCRIPT'
until scene == Vx2_Menu_China within 10s
print store.last_played_mission_eid_unlocked
SCRIPT
)
[ "$(value store.last_played_mission_eid_unlocked "$out")" = 5110 ] || { echo "the campaign is not completed"; exit 1; }
echo "the campaign is completed in $flights flights"
