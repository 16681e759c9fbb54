# Six devices behind one address, as a household behind one router, each with an account of its own, on one server:
# all six start together, sync, fly a mission and sync again, and then all six do it once more. No request of theirs
# may be refused or held back, and each device's unlocks and best scores are on the server after: a new device that
# signs in to its account finds them there.
# long
# cost: 32
devices=6
source "$(dirname "$0")/../support/cloud_server.bash"
cloud=$(dirname "$DRIVE")/vantora-cloud
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=vantora \
  -addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem 2>/dev/null

server=
trap 'end_children $server' EXIT
serve_cloud "$cloud" 0

missions=(B2_1_D1 B2_2_D1 A1_1_D1 N1_1_D1)
play() { "$DRIVE" --data "$1" --cloud https://127.0.0.1:$port --cloud-ca cert.pem --account "Player$2" "${@:3}"; }
loaded=object:Online:SocialEx.cloudDataLoaded
synced() {
  printf 'until scene == Vx2_Menu_China within 5s\n'
  printf 'until %s == true within 60s\n' "$loaded"
  printf 'until object:Online:SocialEx.playerScoreLoaded == true within 60s\nwait 4s\n'
}
# What a device holds of its progress, one line each.
holds() {
  synced
  printf 'print store.plane_v10_SW_FIREPOWER_CORSAIR_upgrade\n'
  for m in "${missions[@]}"; do printf 'print store.%s_flags\nprint store.%s_score\n' $m $m; done
}
# The server answers in its own time, however fast the frames go, so each wait is a wait on the clock.
turn() {
  synced
  echo "mission ${missions[$1 % ${#missions[@]}]}"
  echo 'pilot on'
  echo 'until scene == Vx2_Menu_China within 300s'
  echo 'wait 6s'
  echo 'print Services.s_store.held_back'
}

for round in 1 2; do
  pids=()
  for d in $(seq 0 $((devices - 1))); do
    turn $((d + round)) | play device$d $d --seed $((round * 10 + d)) - >turn$d.txt 2>&1 &
    pids+=($!)
  done
  for d in $(seq 0 $((devices - 1))); do
    wait ${pids[$d]} || { tail -20 turn$d.txt; echo "device $d failed in round $round"; exit 1; }
    if grep -i 'request failed\|connect error' turn$d.txt; then echo "device $d was refused in round $round"; exit 1; fi
    [ "$(tail -1 turn$d.txt)" = "Services.s_store.held_back = 0" ] || { echo "device $d had requests held back in round $round"; exit 1; }
  done
done

for d in $(seq 0 $((devices - 1))); do
  holds | play device$d $d - >own$d.txt
  holds | play fresh$d $d - >fresh$d.txt
  diff own$d.txt fresh$d.txt || { echo "the server lacks what device $d holds"; exit 1; }
  grep -qv none own$d.txt || { echo "device $d holds nothing"; exit 1; }
done
echo "each of $devices devices has all it holds on the server"
