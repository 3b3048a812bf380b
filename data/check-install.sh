#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks that every file a desktop needs is
# where it looks: each program with its desktop entry and icon, and the simulated driver.
#   check-install.sh <build> <bindir> <libdir> <datadir> <Program>=<desktop id>...
set -euo pipefail
build=$1 bindir=$2 libdir=$3 datadir=$4
shift 4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
files=("$libdir/libKVXWDM.so")
for program in "$@"; do
  name=${program%%=*} id=${program#*=}
  files+=("$bindir/$name" "$datadir/applications/$id.desktop" "$datadir/icons/hicolor/32x32/apps/$id.png")
done
for file in "${files[@]}"; do
  if [ -e "$prefix/$file" ]; then
    echo "installed: $file"
  else
    echo "MISSING: $file"
    status=1
  fi
done
# An installed program finds the installed driver beside it, not the build tree's.
if command -v readelf >/dev/null; then
  for program in "$@"; do
    name=${program%%=*}
    if readelf -d "$prefix/$bindir/$name" | grep -q "$build"; then
      echo "$name still points into the build tree"
      status=1
    fi
  done
fi
exit $status
