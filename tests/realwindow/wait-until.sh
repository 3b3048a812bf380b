# wait_until <seconds> <command...>: polls the command until it succeeds, for at most the given
# number of seconds; fails when it never does. Sourced by the checks that start programs.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}
