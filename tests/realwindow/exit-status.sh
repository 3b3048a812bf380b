#!/usr/bin/env bash
# Settings in a real window under a window manager ends with status 0 when the user chooses
# File > Exit, and when the window is closed through the window manager (as its close box does),
# and it is the command that ends it: the keys reach the running program's focused window, the
# File menu opens, and left alone the program keeps running. Every step waits for the state it
# needs, so a busy machine only makes it slower. Run inside run-with-display.sh, which provides
# the display and the window manager.
set -uo pipefail
program=$1
# Seconds any one state may take to come on a machine whose every core is busy.
patience=60
passed=0
failed=0
pid=
window=
# The longest time, in milliseconds, from a program's start to its end in the cases that end it.
longest_life=0

now_ms() {
  local t=$EPOCHREALTIME
  echo $(( ${t/./} / 1000 ))
}

source "$(dirname "$0")/wait-until.sh"

running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }
has_focus() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}
# A drop-down menu of the program is on screen.
menu_open() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_\(DROPDOWN\|POPUP\)_MENU' && return 0
  done
  return 1
}

fail() {
  echo "FAIL: $1"
  failed=$((failed + 1))
  if running; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  return 1
}

# Starts the program and brings it to where a user gives it a command: its main window is on
# screen, the help window that opens by itself has opened, and the main window is active and
# has the keyboard focus.
start() {
  local what=$1
  started_ms=$(now_ms)
  "$program" &
  pid=$!
  window=$(timeout "$patience" xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Setup$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || { fail "$what: the Setup window of the started program did not appear"; return 1; }
  # Away from the highlights, so that no popup takes the focus.
  xdotool mousemove 5 5
  timeout "$patience" xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Instructions for Settings utility$' \
    >/dev/null 2>&1 || { fail "$what: the help window did not open by itself"; return 1; }
  wait_until "$patience" bash -c "timeout 10 xdotool windowactivate --sync $window 2>/dev/null; \
    [ \"\$(xdotool getactivewindow)\" = $window ]" || { fail "$what: the Setup window did not become active"; return 1; }
  wait_until "$patience" has_focus || { fail "$what: the Setup window did not get the keyboard focus"; return 1; }
  running || { fail "$what: the program ended before it was given a command"; return 1; }
}

# Checks that the program ends by itself with status 0 after its command.
ends_with_status_0() {
  local what=$1
  wait_until "$patience" ended || { fail "$what: Settings is still running"; return 1; }
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || { fail "$what: exit status $status"; return 1; }
  local life=$(( $(now_ms) - started_ms ))
  [ "$life" -gt "$longest_life" ] && longest_life=$life
  echo "PASS: $what"
  passed=$((passed + 1))
}

check_exit_command() {
  local what="File > Exit ends with status 0"
  start "$what" || return
  has_focus || { fail "$what: the Setup window lost the focus before the keys"; return; }
  xdotool key alt+f || { fail "$what: xdotool could not type Alt+F"; return; }
  wait_until "$patience" menu_open || { fail "$what: Alt+F did not open the File menu"; return; }
  running || { fail "$what: the program ended before Exit was chosen"; return; }
  xdotool key e || { fail "$what: xdotool could not type E"; return; }
  ends_with_status_0 "$what"
}

check_close_box() {
  local what="closing the window ends with status 0"
  start "$what" || return
  has_focus || { fail "$what: the Setup window lost the focus before the keys"; return; }
  # The window manager's close, as from the close box.
  xdotool key alt+F4 || { fail "$what: xdotool could not type Alt+F4"; return; }
  ends_with_status_0 "$what"
}

# Left alone, the program keeps running for twice as long as the longest run above lasted: those
# runs ended because of their commands, not by themselves.
check_runs_without_command() {
  local what="without a command Settings keeps running"
  start "$what" || return
  local until_ms=$(( started_ms + 2 * longest_life ))
  while [ "$(now_ms)" -lt "$until_ms" ]; do
    running || { fail "$what: it ended by itself"; return; }
    sleep 0.1
  done
  running || { fail "$what: it ended by itself"; return; }
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "PASS: $what"
  passed=$((passed + 1))
}

check_exit_command
check_close_box
check_runs_without_command
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
