#!/usr/bin/env bash
# The generator writes the committed photographs and icons byte for byte, so regenerating them
# after a change to the shared painting shows at once whether another card's picture moved.
set -euo pipefail
generator=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
check() {
  local card=$1 photo=$2 icon=$3
  "$generator" --card "$card" "$work/$card.jpg" "$work/$card.ico" >/dev/null
  cmp "$work/$card.jpg" "$root/$photo" || status=1
  cmp "$work/$card.ico" "$root/$icon" || status=1
}
check nvd3072 programs/settings/card.jpg programs/settings/mainicon.ico
check nva1616 programs/analogsettings/nva1616.jpg programs/analogsettings/analogicon.ico
exit $status
