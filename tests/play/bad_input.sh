# Each of these must fail, and say why.
refused() {
  local reason=$1 script=$2
  shift 2
  if echo "$script" | "$DRIVE" "$@" - 2>message; then return 1; fi
  grep -F -- "$reason" message
}
touch file
refused "--device" "wait 1" --device toaster
refused "--size" "wait 1" --size wide
refused "file/data" "wait 1" --data file/data
refused "-:2, frame 1" $'wait 1\nexpect frame == 0'
