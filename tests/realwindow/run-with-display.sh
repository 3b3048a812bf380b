#!/usr/bin/env bash
# Runs a command on a private virtual display with a window manager, as on a desktop:
# real windows, real pointer movement, real activation by the window manager.
set -euo pipefail
if [ -z "${INSIDE_VIRTUAL_DISPLAY:-}" ]; then
  export INSIDE_VIRTUAL_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
# Wait until the window manager has taken the screen.
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
