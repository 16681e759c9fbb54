# Two devices with one account take turns on one server, each restarted before it plays, while requests fail, come late
# or find no network and the server is killed now and then. After a last restart both hold the same unlocks, upgrades
# and best scores, and none that either ever had is lost. Playing on both at once need only not fail.
# It takes seed 1 unless SEED is given, and prints the device and mission of each turn; TURNS=30 SEED=$RANDOM runs the
# long form.
# long
# cost: 45
turns=${TURNS:-6}
SEED=${SEED:-1}
RANDOM=$SEED
echo "seed $SEED: SEED=$SEED repeats this run"
source "$(dirname "$0")/../support/cloud_server.bash"
cloud=$(dirname "$DRIVE")/vantora-cloud
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=vantora -addext subjectAltName=IP:127.0.0.1 \
  -keyout key.pem -out cert.pem 2>/dev/null

# The same port each time, or the devices would take a restarted server for another one.
port=0
serve() { serve_cloud "$cloud" $port; }
restart() {
  end_children -KILL $server
  wait $server 2>/dev/null || true
  serve
}
serve
trap 'end_children $server' EXIT

missions=(B2_1_D1 B2_2_D1 A1_1_D1 N1_1_D1)
play() { "$DRIVE" --data "$1" --cloud https://127.0.0.1:$port --cloud-ca cert.pem --account Amelia "${@:2}"; }
fault() {
  case $((RANDOM % 5)) in
    0) echo "set Services.s_store.fail_next $((RANDOM % 4 + 1))" ;;
    1) echo "set Services.s_store.delay $((RANDOM % 300))" ;;
    2) printf 'set Services.s_store.offline true\nwait %ss\nset Services.s_store.offline false\n' $((RANDOM % 5)) ;;
    3) printf 'set Services.s_store.fail_only Save\nset Services.s_store.fail_next 2\n' ;;
  esac
}
# What must agree, one line each.
loaded=object:Online:SocialEx.cloudDataLoaded
asks=object:Online:SocialEx.resolvingConflict
progress() {
  {
    # The server answers in its own time, however fast the frames go.
    printf 'until scene == Vx2_Menu_China within 5s\n'
    # A device that played before it could find the account asks whose progress to keep; the player merges.
    printf 'until %s == true or %s == true within 120s\n' "$loaded" "$asks"
    printf 'if %s == true click "Account chooser/Merge"\n' "$asks"
    printf 'until %s == true within 120s\n' "$loaded"
    printf 'until object:Online:SocialEx.playerScoreLoaded == true within 120s\nwait 4s\n'
    printf 'print store.plane_v10_SW_FIREPOWER_CORSAIR_upgrade\n'
    for m in "${missions[@]}"; do
      printf 'print store.%s_flags\nprint store.%s_score\nprint device.scoreItem_%s\n' $m $m $m
    done
  } | play "$1" -
}
best() {  # the greater of each line of two such lists
  paste -d' ' "$1" "$2" |
    awk '{a = $3 == "none" ? -1 : $3; b = $6 == "none" ? -1 : $6; print $1, $2, (a >= b ? $3 : $6)}'
}

: >seen.txt
devices=(desk sofa)
for turn in $(seq "$turns"); do
  # Every draw is made in this shell: a subshell, as in $(...) or a pipeline, seeds RANDOM afresh, and the run would
  # no longer follow its seed.
  device=${devices[$((RANDOM % 2))]}
  mission=${missions[$((RANDOM % ${#missions[@]}))]}
  echo "turn $turn: $mission on $device"
  {
    echo 'until scene == Vx2_Menu_China within 5s'
    fault
    echo 'wait 6s'
    echo "mission $mission"
    fault
    echo 'pilot on'
    echo 'until scene == Vx2_Menu_China within 300s'
    fault
    echo 'wait 6s'
  } >turn.play
  play $device --seed "$turn" turn.play >/dev/null || { cat turn.play; exit 1; }
  # Read with nothing failing, so that it is what the device holds now.
  progress $device >now.txt
  if [ -s seen.txt ]; then best seen.txt now.txt >both.txt && mv both.txt seen.txt; else mv now.txt seen.txt; fi
  if [ $((RANDOM % 3)) = 0 ]; then restart; fi
done

printf 'until scene == Vx2_Menu_China within 5s\nwait 2s\nmission B2_1_D1\npilot on\nwait 20s\n' >together.play
play desk together.play >/dev/null &
together=$!
play sofa together.play >/dev/null
wait $together

restart
for device in desk sofa desk sofa; do progress $device >$device.txt; done
diff desk.txt sofa.txt
best seen.txt desk.txt | diff - desk.txt
echo "both hold:" $(cut -d' ' -f3 desk.txt)
