#!/usr/bin/env bash
# Runs a command on a private virtual display with a window manager, as on a desktop:
# real windows, real pointer movement, real activation by the window manager.
set -euo pipefail
workdir=$(mktemp -d)
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
# The server picks a free display number itself and writes it to fd 3, so several of these
# can start at once without taking the same number.
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x1024x24}" -nolisten tcp 3>"$workdir/display" >/dev/null 2>&1 &
server=$!
# Seconds, by the clock, that the display and the window manager may each take to come up:
# every core may be busy with something else.
patience=90
deadline=$((SECONDS + patience))
until [ -s "$workdir/display" ] || [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.1
done
[ -s "$workdir/display" ] || { echo "run-with-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$workdir/display")"
# What runs here reads the programs' English texts, whatever language the machine is set to; a
# check of another language sets it for its own program.
export LANGUAGE=en
# Programs keep what the user chose (the board's zoom) in the user's settings; here they start
# from none and keep nothing.
export XDG_CONFIG_HOME="$workdir/config"
# Wait until the window manager has taken the screen; one that ended before it did is started
# again (a few times), and what it said is shown when it never does.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {
  openbox --sm-disable >>"$workdir/openbox.log" 2>&1 &
  wm=$!
}
start_wm
starts=1
deadline=$((SECONDS + patience))
until wm_ready || [ "$SECONDS" -ge "$deadline" ]; do
  if ! kill -0 "$wm" 2>/dev/null && [ "$starts" -lt 5 ]; then
    start_wm
    starts=$((starts + 1))
  fi
  sleep 0.1
done
wm_ready || {
  echo "run-with-display: the window manager did not start ($starts tries); it said:" >&2
  cat "$workdir/openbox.log" >&2
  exit 1
}
QT_QPA_PLATFORM=xcb "$@"
