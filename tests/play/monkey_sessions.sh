# Random input over one data folder, a game at a time on each kind of device, half of them from the start of a mission,
# must never make the game log an error. It goes on from what the games before it saved, and each game ends when the
# input has made it ask to end. It takes seed 1 unless SEED is given;
# SESSIONS=300 SEED=$RANDOM runs the long form.
# "Leave the game?" opens on staying, so few games end early: under the sanitizers each runs all its frames, too
# slowly for them.
# long
# cost: 155
sessions=${SESSIONS:-9}
SEED=${SEED:-1}
RANDOM=$SEED
echo "seed $SEED: SEED=$SEED repeats this run"
missions=(A1_1_D1 A2_1_D1 B1_2_D1 B2_1_D1 B2_3_D1 B3_1_D1 B4_2_D1 J1_1_D1 N1_2_D1 N2_1_D1 SV_1_D1 S_PATROL_D1)
devices=(tv phone tablet)
frames=0
for session in $(seq "$sessions"); do
  device=${devices[$((session % 3))]}
  seed=$RANDOM
  {
    if [ $((RANDOM % 2)) = 0 ]; then
      printf 'until scene == Vx2_Menu_China within 5s\nmission %s\n' "${missions[$((RANDOM % ${#missions[@]}))]}"
    fi
    printf 'monkey 30000\n'
  } >session.play
  "$DRIVE" --data data --device $device --seed $seed --report report.json session.play >session.txt 2>&1 ||
    { cat session.play session.txt; echo "session $session on a $device, seed $seed"; exit 1; }
  frames=$((frames + $(grep -o '"frames": [0-9]*' report.json | grep -o '[0-9]*$')))
done
echo "$frames frames"
