#!/usr/bin/env bash
# Plays a mission against a `vantora-cloud` whose store is full (every save is answered 507, every read as usual), then
# stays 120 s in the menu, and tells how many requests the game sent to the store in that time and how many it held
# back. The driver keeps to the clock while a request is on its way or held back, so the 120 s are the clock's.
#   bench/full_store.sh [BIN [SEED]]     BIN defaults to build/bin
set -euo pipefail

bin=$(readlink -f "${1:-build/bin}")
seed=${2:-1}
source "$(dirname "$(readlink -f "$0")")/../tests/support/cloud_server.bash"
work=$(mktemp -d)
server=
trap 'end_children $server; rm -rf "$work"' EXIT
cd "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=vantora -addext subjectAltName=IP:127.0.0.1 \
  -keyout key.pem -out cert.pem 2>/dev/null
# Less than the seed rows take, so that no save finds room.
serve_cloud "$bin/vantora-cloud" 0 --store-megabytes 0.01

{
  printf 'until scene == Vx2_Menu_China within 5s\nwait 6s\nmission B2_1_D1\nwait 120\nsend-number Hub GameFinished 3\n'
  printf 'until scene == Vx2_Menu_China within 10s\nprint Services.s_store.requests\nprint Services.s_store.held_back\n'
  printf 'wait 120s\nprint Services.s_store.requests\nprint Services.s_store.held_back\n'
} >script.play
"$bin/vantora-drive" --seed "$seed" --data data --cloud "https://127.0.0.1:$port" --cloud-ca cert.pem --account Amelia \
  script.play >counts.txt 2>/dev/null
read -r -d '' asked_before held_before asked held < <(grep -o '[0-9]*$' counts.txt; printf '\0') || true
tried=$((asked - asked_before))
held_back=$((held - held_before))
echo "in 120 s of menu: $((tried - held_back)) requests sent, $tried tried, $held_back held back"
