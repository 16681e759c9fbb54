# A script's cleanup ends its own background processes and leaves alone another's that has taken the number of one that
# had ended. Here that number is handed to the other process on purpose, as a busy machine does by chance.
[ -w /proc/sys/kernel/ns_last_pid ] || { echo "needs root, to choose the number of a new process"; exit 77; }
source "$(dirname "$0")/children.bash"

# state PID: the process's state, Z for a zombie, or gone.
state() {
  local stat=gone
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || true
  stat=${stat##*) }
  echo "${stat%% *}"
}

sleep 600 &
running=$!
for _ in $(seq 50); do
  sleep 0.1 &
  ended=$!
  wait $ended
  # Not a child of this shell: the subshell that starts it is gone at once. The subshell takes the number before.
  echo $((ended - 2)) >/proc/sys/kernel/ns_last_pid
  stranger=$(sleep 20 >/dev/null 2>&1 & echo $!)
  [ "$stranger" = $ended ] && break
  kill "$stranger"  # Another process took the number first; this one is still asleep.
done
[ "$stranger" = $ended ] || { echo "no process could be given the number $ended"; exit 1; }

is_child $running || { echo "the running child is not taken for one"; exit 1; }
if is_child $ended; then echo "the ended child is taken for one"; exit 1; fi
end_children "" $ended $running
status=0
wait $running || status=$?
[ $status = 143 ] || { echo "the running child was not ended: $status"; exit 1; }
# Ended, it could stay a zombie if its new parent does not reap it, which kill -0 would take for a live process.
case $(state "$stranger") in
  Z | gone) echo "the process that took the ended child's number was ended"; exit 1 ;;
esac
kill "$stranger"
end_children -KILL
