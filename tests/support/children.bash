# Sourced by the scripts that start processes of their own in the background and end them.
#
# Bash reaps a background child as soon as it ends, and its number is free from then on: on a busy machine, with the
# tests of two builds side by side, another test's process soon has it. A plain kill of a child that has ended, in a
# cleanup trap or after a wait, then ends that process instead. So these only signal what is still this shell's child.

# is_child PID: whether PID is a process that this shell started and that has not been reaped yet.
is_child() {
  local stat parent
  [[ ${1-} =~ ^[0-9]+$ ]] || return 1
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  # The name in parentheses may hold spaces; the state and the parent's number follow its last parenthesis.
  read -r _ parent _ <<<"${stat##*) }"
  [ "$parent" = "$BASHPID" ]
}

# end_children [-SIGNAL] PID...: sends SIGNAL, TERM unless given, to each PID that is still a child of this shell, and
# skips the rest, empty ones included, saying which of them another process has taken by now. It always succeeds, so
# that it can stand in a trap.
end_children() {
  local signal=TERM pid
  [[ ${1-} == -* ]] && { signal=${1#-}; shift; }
  for pid; do
    if is_child "$pid"; then
      kill -"$signal" "$pid" 2>/dev/null || true
    elif [[ $pid =~ ^[0-9]+$ ]] && [ -e "/proc/$pid" ]; then
      echo "left process $pid alone: it is no longer this script's child" >&2
    fi
  done
  return 0
}
