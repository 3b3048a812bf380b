#!/usr/bin/env bash
# The card programs as a screen reader meets them: on the desktop accessibility bus, read and
# pressed through AT-SPI, with the keyboard driven by xdotool. Arguments: optionally the reader
# (a Python script; screenreader.py when none is given), then Settings and optionally
# AnalogSettings. Run inside run-with-display.sh, which
# provides the display and the window manager; this starts the session bus and the
# accessibility bus itself.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
reader=$here/screenreader.py
if [[ ${1:-} == *.py ]]; then
  reader=$1
  shift
fi

# Debian's python3-pyatspi belongs to the system's Python, whatever python3 is first on the path.
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ] \
   || ! command -v dbus-run-session >/dev/null; then
  bash "$here/../../scripts/install-deps.sh" test || { echo "FAIL: the accessibility bus tools could not be installed"; exit 1; }
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  trap "kill $launcher 2>/dev/null" EXIT
  # Wait until the accessibility bus answers on the session bus.
  for _ in $(seq 1 600); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  /usr/bin/python3 "$@"
' bash "$reader" "$@"
