# Sourced by the scripts that play against a `vantora-cloud` of their own, run in the folder that holds its server.db,
# cert.pem and key.pem.
source "$(dirname "${BASH_SOURCE[0]}")/children.bash"

# serve_cloud PROGRAM PORT [OPTION...]: starts the server as $server on PORT, 0 for any free one, and waits until it
# listens; $port is then the port that it took. Its output goes to server.txt.
serve_cloud() {
  port=$2
  rm -f server.txt
  "$1" --db server.db --cert cert.pem --key key.pem --port "$port" "${@:3}" >server.txt 2>&1 &
  server=$!
  for _ in $(seq 300); do
    grep -q Listening server.txt 2>/dev/null && break
    sleep 0.1
  done
  grep -q Listening server.txt || { cat server.txt; echo "the server did not start in 30 s"; exit 1; }
  port=$(grep -o '[0-9]*$' server.txt)
}
