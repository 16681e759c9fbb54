# Each plane of the hangar can be bought, takes off as itself, and shoots its way to a score in the first minute.
# cost: 10
seen=""
for next in 0 1 2 3 4 5 6 7; do
  rm -rf data
  out=$("$DRIVE" --data data --cloud off - <<SCRIPT
set device.tutorial_finished 1
preflight B2_2_D1
set PlayerInventory.s_coins 9000000
set PlayerInventory.s_gems 900000
$(for _ in $(seq "$next"); do printf 'click "Next plane"\nwait 30\n'; done)
$([ "$next" -gt 0 ] && printf 'wait 1.6s\nclick "Buy plane"\nwait 1.6s\nclick "Confirm purchase/Panel/Confirm"\nwait 30\nexpect "object:Buy plane:active" == false')
takeoff
print Stats.s_airplane_type
pilot on
until globals.s_player_score > 1500 within 60s
expect object:Player:player_controller.alive == true
SCRIPT
  )
  plane=$(sed -n 's/^Stats.s_airplane_type = //p' <<<"$out")
  echo "$plane"
  [ "$plane" != PPT_NONE ] && ! grep -qw -- "$plane" <<<"$seen"
  seen="$seen $plane"
done
