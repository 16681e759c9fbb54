# The same seed and script give the same run, and another seed gives another.
hash_of() {
  printf 'mission B2_1_D1\npilot on\nwait 25s\n' | "$DRIVE" --seed "$1" --report report.json -
  grep state_hash report.json
}
first=$(hash_of 7)
[ "$first" = "$(hash_of 7)" ]
[ "$first" != "$(hash_of 8)" ]
