#!/usr/bin/env bash
# Settings in a real window under a window manager ends with status 0 when the user chooses
# File > Exit, and when the window is closed through the window manager (as its close box does).
# Run inside run-with-display.sh, which provides the display and the window manager.
set -uo pipefail
program=$1
passed=0
failed=0

# Starts Settings, waits for its main window, makes it active, lets the given command act on
# it, and checks that the program then ends by itself with status 0.
check() {
  local what=$1
  shift
  "$program" &
  local pid=$!
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Setup$' 2>/dev/null | head -n 1)
  if [ -z "$window" ]; then
    echo "FAIL: $what: the Setup window did not appear"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    failed=$((failed + 1))
    return
  fi
  # Away from the highlights, so that no popup takes the focus.
  xdotool mousemove 5 5
  # The help window opens by itself and takes the focus; the keys go to the main window after it.
  timeout 60 xdotool search --sync --onlyvisible --name '^Instructions for Settings utility$' >/dev/null 2>&1
  sleep 1
  xdotool windowactivate --sync "$window" 2>/dev/null
  "$@"
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: $what: Settings is still running"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    failed=$((failed + 1))
    return
  fi
  wait "$pid"
  local status=$?
  if [ "$status" -eq 0 ]; then
    echo "PASS: $what"
    passed=$((passed + 1))
  else
    echo "FAIL: $what: exit status $status"
    failed=$((failed + 1))
  fi
}

choose_exit() {
  xdotool key alt+f
  sleep 0.5
  xdotool key e
}

close_window() {
  # The window manager's close, as from the close box.
  xdotool key alt+F4
}

check "File > Exit ends with status 0" choose_exit
check "closing the window ends with status 0" close_window
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
