#!/usr/bin/env bash
# Setup Designer as a screen reader meets it, on the desktop accessibility bus. Run inside
# run-with-display.sh; this starts the session bus and the accessibility bus itself.
# Usage: designer-accessibility.sh <SetupDesigner> <layout.json>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ] \
   || ! command -v dbus-run-session >/dev/null; then
  bash "$here/../../scripts/install-deps.sh" test || { echo "FAIL: the accessibility bus tools could not be installed"; exit 1; }
fi

# The layout is the test's own copy: the designer may be told to save it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -- "$2" "$work/"
cp -- "$(dirname "$2")"/*.jpg "$work/"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_CONFIG_HOME=$work/config
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  trap "kill $launcher 2>/dev/null" EXIT
  for _ in $(seq 1 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  /usr/bin/python3 "$1" "$2" "$3"
' bash "$here/designerreader.py" "$1" "$work/$(basename "$2")"
