#!/usr/bin/env bash
# Makes the README's picture: Settings on a virtual 1024 x 768 display with a window manager,
# with its help window open as it opens by itself.
# Run it again whenever the looks change: bash scripts/screenshot.sh [out.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshot.png}
bash "$root/scripts/install-deps.sh" run test
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target Settings grabscreen
mkdir -p "$(dirname "$out")"
SCREEN=1024x768x24 bash "$root/tests/realwindow/run-with-display.sh" bash -c '
  set -euo pipefail
  "$1" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  xdotool mousemove 1 767
  timeout 60 xdotool search --sync --onlyvisible --name "^Instructions for Settings utility$" >/dev/null
  # Mapped is not yet painted: the picture is taken once two grabs a moment apart agree, within
  # a minute by the clock.
  deadline=$((SECONDS + 60))
  QT_QPA_PLATFORM=xcb "$2" "$3"
  until [ "$SECONDS" -ge "$deadline" ]; do
    sleep 0.5
    QT_QPA_PLATFORM=xcb "$2" "$3.next.png"
    if cmp -s "$3" "$3.next.png"; then break; fi
    mv "$3.next.png" "$3"
  done
  rm -f "$3.next.png"
' screenshot "$root/build/programs/settings/Settings" "$root/build/tools/grabscreen" "$out"
echo "wrote $out"
