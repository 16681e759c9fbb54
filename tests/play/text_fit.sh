# Plays the script that follows from the settled menu, with the tutorial behind the player, under the given options.
from_menu() {
  { printf '%s\n' "until scene == Vx2_Menu_China within 30s" "set globals.s_tutorial false" \
      "set device.tutorial_finished 1" "wait 1s" && cat; } | "$DRIVE" "$@" -
}

# Japanese words keep clear of what is beside them on an upright screen: a page's title of its close button, and the
# league of the rank's insignia.
from_menu --device phone <<'SCRIPT'
tap Settings
wait 10
tap Links/Language
wait 10
tap Language__JP
wait 10
key Escape
wait 10
key Escape
wait 20
tap Pilot
wait 30
expect "object:Pilot page/Bronze:active" == true
expect "gap:Pilot page/Title:Pilot page/Close" >= 8
expect "gap:Pilot page/Bronze:Pilot page/Insignia" >= 8
SCRIPT

# Without a connection the leaderboard's notice covers its tabs, and the glow of the selected one with them.
from_menu --cloud off <<'SCRIPT'
click Leaderboard
wait 60
expect "object:Leaderboard page/Offline:active" == true
expect "object:Leaderboard page/All time/Mark:active" == true
expect "margin.y:Leaderboard page/All time/Mark:Leaderboard page/Offline" >= 0
SCRIPT

# The statistics of the pilot's page share one size of letters, however long a translation of one of them is.
"$DRIVE" --data indonesian - <<'SCRIPT'
set settings.Language ID
SCRIPT
from_menu --data indonesian <<'SCRIPT'
click Pilot
wait 30
# The first caption is the longest, and the second row, unshrunk on its own, keeps to the size of the first.
expect "margin.y:Pilot page/Aircraft/Caption:Pilot page/Aircraft" <= 19.5
expect "margin.y:Pilot page/Tanks/Caption:Pilot page/Tanks" >= 18.5
SCRIPT

# On an upright screen the revive offer's two ways on stand side by side in one size of letters, each on one line.
for language in RU ID TR; do
  rm -rf revive
  "$DRIVE" --data revive - <<SCRIPT
set settings.Language $language
set device.tutorial_finished 1
SCRIPT
  "$DRIVE" --data revive --device phone - <<'SCRIPT'
until scene == Vx2_Menu_China within 30s
mission B2_1_D1
wait 1s
send-number Player OnDamage 9999
until "object:Revive offer:active" == true within 5s
wait 10
expect "object:Pay instead:active" == true
expect "margin.y:Pay instead/Label:Pay instead" >= 24
expect "margin.y:Watch video/Label:Watch video" >= 24
SCRIPT
done

# A language that is chosen shows at once in the header behind the settings too, whose rank's name the code writes.
from_menu <<'SCRIPT'
expect "object:Rank name:UILabel.text" == CADET
click Settings
wait 10
click Links/Language
wait 10
click Language__ID
wait 10
expect "object:Rank name:UILabel.text" == KADET
SCRIPT

# On an upright screen the Polish steering choices keep letters near the size of their heading, and the slider's caption
# keeps clear of its knob at the far left.
"$DRIVE" --data polish - <<'SCRIPT'
set settings.Language PL
SCRIPT
from_menu --data polish --device phone <<'SCRIPT'
tap Settings
wait 30
expect "object:Drag caption:active" == true
expect "object:Sensitivity:UISlider.value" == 0
expect "margin.y:Drag/Label:Drag" <= 23
expect "gap:Sensitivity/Knob:Drag caption" >= 18
SCRIPT

# On a television, which has no rows for a touch screen, the settings end close below their last row.
from_menu --device tv <<'SCRIPT'
click Settings
wait 30
expect "object:Turn screen:active" == false
expect "gap:Links/Restore:Close settings" <= 48
expect "gap:Links/Restore:Close settings" >= 24
SCRIPT
# The hangar's question before a plane is bought keeps the plane's name, its price and both answers apart and inside
# it, in long languages and on an upright screen too.
for language in RU ID; do
  for device in tv phone; do
    rm -rf hangar
    "$DRIVE" --data hangar - <<<"set settings.Language $language"
    from_menu --data hangar --device $device <<'SCRIPT'
preflight B2_1_D1
set PlayerInventory.s_coins 7000
key Right
wait 1.6s
key Space
wait 20
expect "object:Confirm purchase:active" == true
expect "gap:Confirm purchase/Panel/Plane:Confirm purchase/Panel/Price" >= 8
expect "gap:Confirm purchase/Panel/Price:Confirm purchase/Panel/Keep" >= 8
expect "margin:Confirm purchase/Panel/Keep:Confirm purchase/Panel" >= 16
expect "margin:Confirm purchase/Panel/Confirm:Confirm purchase/Panel" >= 16
expect "margin.y:Confirm/Label:Confirm" >= 12
SCRIPT
  done
done

# While the disk is full, the notice that says so keeps its words, in a long language with a long folder, inside its
# band, and the band clear of the flight instruments' top row, standing or lying. A small disk needs root to mount.
if [ "$(id -u)" = 0 ]; then
  mkdir disk
  mount -t tmpfs -o size=4m vantora-test disk
  trap 'umount -l disk' EXIT
  folder=disk/a_rather_long_folder_name_for_the_progress_of_this_player/and_one_more_level_below_it
  "$DRIVE" --data $folder --cloud off - <<'SCRIPT'
set device.tutorial_finished 1
set settings.Language ID
SCRIPT
  dd if=/dev/zero of=disk/filler bs=4k 2>/dev/null || true
  for device in tv phone; do
    "$DRIVE" --data $folder --cloud off --device $device - <<'SCRIPT'
until scene == Vx2_Menu_China within 30s
mission B2_1_D1
wait 3s
expect "object:Saving notice:active" == true
expect "margin:Saving notice/Band/Text:Saving notice/Band" >= 0
expect "gap:Saving notice/Band:Lives" >= 0
expect "gap:Saving notice/Band:Health" >= 0
expect "gap:Saving notice/Band:Score" >= 0
expect "gap:Saving notice/Band:Purse" >= 0
SCRIPT
  done
fi
