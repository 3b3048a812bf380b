#!/usr/bin/env bash
# Setup Designer as a screen reader meets it, on the desktop accessibility bus. Run inside
# run-with-display.sh; the session bus and the accessibility bus are started here.
# Usage: designer-accessibility.sh <SetupDesigner> <layout.json>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/accessibility-bus.sh"

# The layout is the test's own copy: the designer may be told to save it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -- "$2" "$work/"
cp -- "$(dirname "$2")"/*.jpg "$work/"
export XDG_CONFIG_HOME=$work/config
with_accessibility_bus /usr/bin/python3 "$here/designerreader.py" "$1" "$work/$(basename "$2")"
