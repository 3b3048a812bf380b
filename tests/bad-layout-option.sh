#!/usr/bin/env bash
# A card program started with --layout on a layout it cannot use says why, on the standard error
# and in an error box, and ends with a non-zero status once the box is closed: no crash, no hang,
# no window of a half-read form. Run inside run-with-display.sh.
#   bad-layout-option.sh <card program> <layout of another form class>
set -uo pipefail
program=$1 foreign=$2
# Seconds any one state may take on a machine whose every core is busy.
patience=60
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0

source "$(dirname "$0")/realwindow/wait-until.sh"
running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }
said() { grep -qF -- "$1" "$work/stderr"; }
box_window() {
  xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1
}
box_shown() { [ -n "$(box_window)" ]; }
close_box() {
  ended && return 0
  local window
  window=$(box_window)
  if [ -n "$window" ] && xdotool windowactivate --sync "$window" 2>/dev/null \
     && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; then
    xdotool key Return 2>/dev/null
  fi
  sleep 0.2
  ended
}

printf '{\n  "Class": "TMainForm",\n  "Name": ' >"$work/broken.json"

# Each case: the layout file, then what the error names.
cases=(
  "$work/missing.json|$work/missing.json: cannot read the layout"
  "$work/broken.json|$work/broken.json: line "
  "$foreign|the form is a "
)
for entry in "${cases[@]}"; do
  layout=${entry%%|*} expected=${entry#*|}
  : >"$work/stderr"
  "$program" --layout "$layout" 2>"$work/stderr" >/dev/null &
  pid=$!
  if ! wait_until $patience said "$expected"; then
    echo "FAIL: --layout $layout: the standard error does not say \"$expected\": $(cat "$work/stderr")"
    failed=1
  elif ! wait_until $patience box_shown; then
    echo "FAIL: --layout $layout: no error box came (running: $(running && echo yes || echo no))"
    failed=1
  else
    # The user closes the box as people do, with Return on its default button, once it has the
    # focus (Qt may make the box's window anew while it comes up: it is looked up each time).
    if ! wait_until $patience close_box; then
      echo "FAIL: --layout $layout: the program still runs after its error box was closed"
      failed=1
    else
      wait "$pid"
      status=$?
      if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
        echo "FAIL: --layout $layout: ended with status $status, not a plain failure"
        failed=1
      else
        echo "PASS: --layout $layout: \"$(grep -F -- "$expected" "$work/stderr")\", status $status"
      fi
    fi
  fi
  running && kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
done
exit $failed
