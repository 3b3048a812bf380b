#!/usr/bin/env bash
# Makes the README's pictures of AnalogSettings calibrating: the calibration panel with its
# chart after half a minute of readings, channels 0 to 2 chosen, on a virtual 1024 x 768
# display with a window manager, in English and in German.
# Run it again whenever the panel's looks change: bash scripts/calibration-screenshot.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" run test
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target AnalogSettings grabscreen
shoot() {
  local language=$1 help=$2 cards=$3 menu=$4 panel=$5 out=$6
  SCREEN=1024x768x24 bash "$root/tests/realwindow/run-with-display.sh" bash -c '
    set -euo pipefail
    language=$1 help=$2 cards=$3 menu=$4 panel=$5 program=$6 grab=$7 out=$8
    LANGUAGE=$language "$program" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    xdotool mousemove 1 767
    # The cards window opens first, the help window over it: both are put away.
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$help\$" | head -n1)
    xdotool windowactivate --sync "$window" key alt+F4
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$cards\$" | head -n1)
    xdotool windowactivate --sync "$window" key alt+F4
    main=$(timeout 60 xdotool search --sync --onlyvisible --name "NVA-1616\$|NVA-1616 Setup\$" | head -n1)
    xdotool windowactivate --sync "$main" key "alt+$menu"
    xdotool key a
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$panel\$" | head -n1)
    # Start, then channels 0 to 2 in the list (its rows are 13 pixels at the classic font).
    xdotool mousemove --window "$window" 45 304 click 1
    xdotool mousemove --window "$window" 60 66 click 1
    xdotool keydown shift mousemove --window "$window" 60 92 click 1 keyup shift
    xdotool mousemove 1 767
    # Half a minute of readings fills half the chart.
    sleep 30
    QT_QPA_PLATFORM=xcb "$grab" "$out"
  ' shot "$language" "$help" "$cards" "$menu" "$panel" "$root/build/programs/analogsettings/AnalogSettings" \
    "$root/build/tools/grabscreen" "$out"
  echo "wrote $out"
}
shoot en "Instructions for Settings utility" "NVA-1616 Cards installed" c "A/D Calibration" \
  "$root/docs/calibration.png"
shoot de "Anleitung zum Programm Settings" "Eingebaute NVA-1616-Karten" k "A/D-Kalibrierung" \
  "$root/docs/calibration-de.png"
