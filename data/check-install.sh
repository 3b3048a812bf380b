#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks that every file a desktop needs is
# where it looks: the programs (the designer too), the simulated driver, the desktop entries and the icons.
set -euo pipefail
build=$1 bindir=$2 libdir=$3 datadir=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for file in "$bindir/Settings" "$bindir/AnalogSettings" "$bindir/SetupDesigner" "$libdir/libKVXWDM.so" \
            "$datadir/applications/varnel-settings.desktop" \
            "$datadir/applications/varnel-analogsettings.desktop" \
            "$datadir/icons/hicolor/32x32/apps/varnel-settings.png" \
            "$datadir/icons/hicolor/32x32/apps/varnel-analogsettings.png"; do
  if [ -e "$prefix/$file" ]; then
    echo "installed: $file"
  else
    echo "MISSING: $file"
    status=1
  fi
done
# An installed program finds the installed driver beside it, not the build tree's.
if command -v readelf >/dev/null; then
  for program in AnalogSettings SetupDesigner; do
    if readelf -d "$prefix/$bindir/$program" | grep -q "$build"; then
      echo "$program still points into the build tree"
      status=1
    fi
  done
fi
exit $status
