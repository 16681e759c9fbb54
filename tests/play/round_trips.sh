# Going from the menu into missions and back leaves nothing behind: once each mission has been seen, the menu holds as
# many objects after every trip, and more trips take no more memory. TRIPS=100 runs the long form.
# long
# cost: 25
trips=${TRIPS:-20}
missions=(B2_1_D1 A1_1_D1 N1_1_D1 J1_1_D1 B3_2_D1)
travel() {
  printf 'until scene == Vx2_Menu_China within 5s\nwait 60\n'
  for trip in $(seq "$1"); do
    printf 'mission %s\nwait 120\nsend-number Hub GameFinished 3\n' "${missions[$((trip % ${#missions[@]}))]}"
    printf 'until scene == Vx2_Menu_China within 10s\nwait 120\nprint objects\n'
  done
}

few=$((2 * ${#missions[@]}))
travel $few | "$DRIVE" --report few.json - >/dev/null
travel "$trips" | "$DRIVE" --report many.json - >counts.txt
counts=$(tail -n +${#missions[@]} counts.txt | sort -u)
[ "$(wc -l <<<"$counts")" = 1 ] || { echo "the menu kept growing:" $counts; exit 1; }

memory() { grep -o '"peak_rss_mb": [0-9]*' "$1" | grep -o '[0-9]*$'; }
echo "$(head -1 counts.txt); peak memory $(memory few.json) MB after $few trips, $(memory many.json) after $trips"
[ "$(memory many.json)" -le $(($(memory few.json) + 8)) ]
