# While the disk is full the game says so over every scene, with what to do about it, and plays on; once there is
# room, all that was played is saved.
[ "$(id -u)" = 0 ] || { echo "needs root, to mount a small disk"; exit 77; }
mkdir disk
mount -t tmpfs -o size=4m vantora-test disk
trap 'umount -l disk' EXIT
play() { "$DRIVE" --data disk/data --cloud off -; }

play <<'SCRIPT'
until scene == Vx2_Menu_China within 30s
SCRIPT
dd if=/dev/zero of=disk/filler bs=4k 2>/dev/null || true

# The script goes to the game a line at a time, so that room is made while it plays.
mkfifo lines
play <lines >out.txt 2>&1 &
game=$!
exec 3>lines
cat >&3 <<'SCRIPT'
until scene == Vx2_Menu_China within 30s
set store.player_coins 2360
until "object:Saving notice:active" == true within 5s
print "object:Saving notice/Band/Text:UILabel.text"
SCRIPT
for _ in $(seq 300); do grep -q "Saving notice/Band/Text" out.txt && break; sleep 0.1; done
grep -q "the disk that holds disk/data is full. Make room on it" out.txt
rm disk/filler
cat >&3 <<'SCRIPT'
until "object:Saving notice:active" == false within 5s
SCRIPT
exec 3>&-
wait $game

play <<'SCRIPT'
until scene == Vx2_Menu_China within 30s
expect store.player_coins == 2360
SCRIPT
