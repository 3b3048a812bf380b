#!/usr/bin/env bash
# The card programs as a screen reader meets them: on the desktop accessibility bus, read and
# pressed through AT-SPI, with the keyboard driven by xdotool. Arguments: optionally the reader
# (a Python script; screenreader.py when none is given), then Settings and optionally
# AnalogSettings. Run inside run-with-display.sh, which provides the display and the window
# manager; the session bus and the accessibility bus are started here.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/accessibility-bus.sh"
reader=$here/screenreader.py
if [[ ${1:-} == *.py ]]; then
  reader=$1
  shift
fi
with_accessibility_bus /usr/bin/python3 "$reader" "$@"
