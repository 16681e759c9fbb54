# A run as root leaves the data folder's files to root, and a full disk or a stray file can stand where a store's file
# should be. Each case here is played by an ordinary player in a folder of theirs. A file that they may not read, and
# one that must be copied while the disk is full, refuse every start and say what to do; once the player has done it,
# every start finds all of the progress, in the device's stores and in the local store (profile, progress and scores),
# and says only what it did. Anything else in place of the local store starts the game with all of the device's
# progress, which goes up to it again.
[ "$(id -u)" = 0 ] || { echo "needs root, to leave files to root and mount a small disk"; exit 77; }
command -v sqlite3 >/dev/null || { echo "needs sqlite3"; exit 77; }
player=65534
as_player() { setpriv --reuid=$player --regid=$player --clear-groups "$@"; }
as_player test -x "$DRIVE" -a -w /dev/null || { echo "the player may not reach the game here"; exit 77; }

# The root's game: a mission, banked, and its results uploaded to the local store.
source "$(dirname "$0")/../support/banked_mission.bash"
source "$(dirname "$0")/../support/children.bash"
{
  bank_mission
  printf '%s\n' 'until object:Online:SocialEx.playerScoreLoaded == true within 60s' 'wait 4s' \
    'print store.player_coins' 'print store.B2_1_D1_flags' 'print store.B2_1_D1_score'
} | "$DRIVE" --data made - >made.txt
read_value() { sed -n "s/^store.$1 = //p" made.txt; }
coins=$(read_value player_coins)
flags=$(read_value B2_1_D1_flags)
score=$(read_value B2_1_D1_score)
[ "$coins" -gt 600 ] && [ "$score" -gt 3000 ]

# The same game killed by root while it plays, so that both stores' latest commits are in their journals alone.
mkdir killed
cp -a made/. killed/
"$DRIVE" --data killed - <<'SCRIPT' >killed.txt &
until scene == Vx2_Menu_China within 30s
set store.player_coins 5000
wait 3s
print store.player_coins
wait 300s
SCRIPT
killing=$!
for _ in $(seq 600); do grep -q "player_coins = 5000" killed.txt && break; sleep 0.1; done
end_children -KILL $killing
wait $killing || true
[ -s killed/stores.db-wal ] && [ -s killed/cloud.db-wal ] || { echo "the killed game left no journals"; exit 1; }

cat >check.play <<'SCRIPT'
until scene == Vx2_Menu_China within 30s
until object:Online:SocialEx.cloudDataLoaded == true within 60s
until object:Online:SocialEx.playerScoreLoaded == true within 60s
wait 4s
print store.player_coins
print store.B2_1_D1_flags
SCRIPT

# leave FOLDER FROM: a copy of the game FROM in a folder of the player's, whose files stay root's.
leave() {
  rm -rf "$1"
  mkdir -p "$1"
  cp -a "$2/." "$1/"
  chown $player:$player "$1"
}

# starts_with FOLDER COINS: two starts as the player each find all of the progress, and each set-aside that one names
# is there.
starts_with() {
  for start in 1 2; do
    as_player "$DRIVE" --data "$1" check.play >start.txt 2>&1 || { cat start.txt; echo "$1: start $start failed"; exit 1; }
    grep -qx "store.player_coins = $2" start.txt && grep -qx "store.B2_1_D1_flags = $flags" start.txt ||
      { cat start.txt; echo "$1: start $start lost progress"; exit 1; }
    for aside in $(sed -n 's/.* set aside as \([^ ;(]*\).*/\1/p' start.txt); do
      [ -e "$aside" ] || [ -L "$aside" ] || { cat start.txt; echo "$1: $aside was not made"; exit 1; }
    done
    cloud=$(as_player sqlite3 "$1/cloud.db" "SELECT r.class || ' ' || c.name || ' ' || c.value FROM rows r JOIN cells c ON c.row = r.number
      WHERE c.name IN ('player_coins', 'B2_1_D1_flags', 'score_value', 'player_name') ORDER BY 1")
    [ "$cloud" = "CloudPrefs_Android B2_1_D1_flags $flags
CloudPrefs_Android player_coins $2
GameScore_Android score_value $score
PlayerInfo_Android player_name Pilot" ] || { echo "$1: start $start, the local store holds"; echo "$cloud"; exit 1; }
  done
}

# take_back: does as the last refusal says, as root, for only root can give a file of root's away.
take_back() { chown $(sed -n 's/.*Take \(it\|them\) back (chown \([^)]*\)).*/\2/p' start.txt); }

# refuses FOLDER TEXT: two starts as the player each refuse, saying TEXT, and set nothing of the stores aside.
refuses() {
  for start in 1 2; do
    as_player "$DRIVE" --data "$1" check.play >start.txt 2>&1 && { cat start.txt; echo "$1: start $start went on"; exit 1; }
    grep -q -- "$2" start.txt || { cat start.txt; echo "$1: start $start did not say \"$2\""; exit 1; }
    ! grep "set aside" start.txt | grep -v "/lock " || { echo "$1: start $start set a file aside"; exit 1; }
  done
  ! ls "$1" | grep -v "^lock" | grep -q damaged || { ls "$1"; echo "$1: a file was set aside"; exit 1; }
}

unreadable="to root and may not be read by you (Permission denied). Take"

leave stores made
chown $player stores/cloud.db
chmod 600 stores/stores.db stores/stores.good.db
refuses stores "stores/stores.db and stores/stores.good.db belong $unreadable them back"
take_back
starts_with stores "$coins"

leave cloud made
chown $player cloud/stores*
chmod 600 cloud/cloud.db
refuses cloud "cloud/cloud.db belongs $unreadable it back"
take_back
starts_with cloud "$coins"

leave journal killed
chown $player journal/*
chown root journal/cloud.db-wal
chmod 600 journal/cloud.db-wal
refuses journal "journal/cloud.db-wal belongs $unreadable it back"
take_back
starts_with journal 5000

# Files that the player may read but not write, journals and all, go on in copies of their own.
leave readable killed
starts_with readable 5000

# Such a file must be copied, and a disk with room for only part of the copy refuses until room is made.
mkdir disk
mount -t tmpfs -o size=2m,mode=0755 vantora-test disk
trap 'umount -l disk' EXIT
for file in stores.db cloud.db; do
  rm -rf disk/*
  leave disk/full made
  [ $file = stores.db ] || chown $player disk/full/stores*
  dd if=/dev/zero of=disk/filler bs=4k 2>/dev/null || true
  truncate -s -$(($(stat -c %s disk/full/$file) / 2)) disk/filler
  refuses disk/full "The disk that holds disk/full/$file is full (No space left on device). Make room on it"
  rm disk/filler
  starts_with disk/full "$coins"
done

# In place of the local store: what holds nothing starts it anew, and the device fills it again; a header that asks
# for a version that this SQLite does not know keeps all of its rows.
for odd in folder pipe device byte_18 byte_47 empty; do
  leave $odd made
  chown $player $odd/*
  file=$odd/cloud.db
  case $odd in
    folder) rm $file && mkdir -p $file/inside ;;
    pipe) rm $file && mkfifo $file ;;
    device) rm $file && ln -s /dev/zero $file ;;
    byte_18) printf '\x58' | dd of=$file bs=1 seek=18 conv=notrunc 2>/dev/null ;;
    byte_47) printf '\x05' | dd of=$file bs=1 seek=47 conv=notrunc 2>/dev/null ;;
    empty) : >$file ;;
  esac
  starts_with $odd "$coins"
done
