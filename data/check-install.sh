#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what a user of the installation
# gets: every file a desktop needs where it looks, no driver library unless the simulator
# component is installed too, run paths that never name the current directory or the build
# tree, and the installed AnalogSettings, started from the prefix, finding no card without a
# driver and the simulated cards, marked as such, once the simulator component is installed.
set -uo pipefail
build=$1 bindir=$2 libdir=$3 datadir=$4
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
for file in "$bindir/Settings" "$bindir/AnalogSettings" \
            "$datadir/applications/varnel-settings.desktop" \
            "$datadir/applications/varnel-analogsettings.desktop" \
            "$datadir/icons/hicolor/32x32/apps/varnel-settings.png" \
            "$datadir/icons/hicolor/32x32/apps/varnel-analogsettings.png"; do
  if [ -e "$prefix/$file" ]; then
    echo "installed: $file"
  else
    fail "missing: $file"
  fi
done
driver=$(find "$prefix" -name 'libKVXWDM*')
[ -z "$driver" ] || fail "a default installation holds a driver library: $driver"

# Run paths: absolute or $ORIGIN-based elements only, none into the build tree.
for program in "$prefix/$bindir"/*; do
  runpath=$(readelf -d "$program" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
  [ -n "$runpath" ] || continue
  echo "run path of ${program#"$prefix"/}: $runpath"
  case ":$runpath:" in
    *::*) fail "${program#"$prefix"/} has an empty run path element" ;;
  esac
  case "$runpath" in
    *"$build"*) fail "${program#"$prefix"/} points into the build tree" ;;
  esac
  for element in ${runpath//:/ }; do
    case "$element" in
      /* | '$ORIGIN'*) ;;
      *) fail "${program#"$prefix"/} has the relative run path element $element" ;;
    esac
  done
done

# What the installed AnalogSettings tells the user, read off its windows by a screen reader on
# a virtual display of its own.
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ] \
   || ! command -v dbus-run-session >/dev/null; then
  bash "$here/../scripts/install-deps.sh" || fail "the accessibility bus tools could not be installed"
fi
read_installed_cards() {
  env -u LD_LIBRARY_PATH -u KVXWDM_SIM_CARDS -u KVXWDM_SIM_FAIL_CHANNEL -u KVXWDM_SIM_TOTAL_FAILURE \
      QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    bash "$here/../tests/realwindow/run-with-display.sh" dbus-run-session -- bash -c '
      /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
      launcher=$!
      trap "kill $launcher 2>/dev/null" EXIT
      for _ in $(seq 1 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.1
      done
      /usr/bin/python3 "$@"' bash "$here/read-installed-cards.py" "$prefix/$bindir/AnalogSettings" \
      "NVA-1616 Cards installed"
}

seen=$(read_installed_cards)
echo "without a driver, AnalogSettings shows:"; echo "$seen" | sed 's/^/  /'
[ "$seen" = $'title: No NVA-1616 Series Card Found\ncard: No Card Found' ] ||
  fail "AnalogSettings without a driver should find no card"

cmake --install "$build" --prefix "$prefix" --component simulator >/dev/null || fail "installing the simulator"
[ -e "$prefix/$libdir/libKVXWDM.so" ] && echo "installed: $libdir/libKVXWDM.so (simulator)" ||
  fail "the simulator component installs no $libdir/libKVXWDM.so"
seen=$(read_installed_cards)
echo "with the simulator installed, AnalogSettings shows:"; echo "$seen" | sed 's/^/  /'
expected=$'title: NVA-1616 Series Settings Program
card: #1 at D000h, bus 2, slot 4 (simulated)
card: #2 at D100h, bus 2, slot 5 (simulated)'
[ "$seen" = "$expected" ] || fail "AnalogSettings should list the two simulated cards of the installed driver"
exit $status
