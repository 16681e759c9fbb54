# Japanese words keep clear of what is beside them on an upright screen: a page's title of its close button, and the
# league of the rank's insignia.
"$DRIVE" --device phone - <<'SCRIPT'
until scene == Vx2_Menu_China within 30s
set globals.s_tutorial false
set device.tutorial_finished 1
wait 1s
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
"$DRIVE" --cloud off - <<'SCRIPT'
until scene == Vx2_Menu_China within 30s
set globals.s_tutorial false
set device.tutorial_finished 1
wait 1s
click Leaderboard
wait 60
expect "object:Leaderboard page/Offline:active" == true
expect "object:Leaderboard page/All time/Mark:active" == true
expect "margin.y:Leaderboard page/All time/Mark:Leaderboard page/Offline" >= 0
SCRIPT
