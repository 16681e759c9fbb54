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
refused "a port is a number from 1 to 65535" "wait 1" --cloud https://127.0.0.1:99999
refused '"bad host" is no host name' "wait 1" --cloud "https://bad host:8443"
refused "--cloud takes local, off" "wait 1" --cloud http://127.0.0.1:8443
refused "file/data" "wait 1" --data file/data
refused "-:2, frame 1" $'wait 1\nexpect frame == 0'
