#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing:
#   install-deps.sh [run] [test] [package]     (no argument: all three)
# run: building and starting the programs; test: the tests (virtual displays, the accessibility
# bus, the desktop-file, AppStream and man-page checks, the Windows cross build under Wine);
# package: making and checking the Debian package.
set -euo pipefail
# qt6-tools-dev and qt6-l10n-tools: CMake's Qt LinguistTools with lupdate and lrelease, which
# compile the translations; qt6-translations-l10n: Qt's own, for its standard buttons.
run=(cmake g++ make pkg-config qt6-base-dev libjpeg62-turbo-dev fonts-dejavu-core fonts-liberation
     qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# poppler-utils: pdftotext and pdftoppm read the exported setup sheets back; libxcb-damage0-dev:
# the first-frame benchmark watches the X server's drawing.
test=(xvfb xauth openbox xdotool x11-utils desktop-file-utils appstream groff-base poppler-utils
      dbus-x11 at-spi2-core python3-pyatspi
      g++-mingw-w64-x86-64 wine64 libxcb-damage0-dev)
package=(dpkg-dev file fakeroot lintian)
[ $# -eq 0 ] && set -- run test package
packages=()
for set in "$@"; do
  case "$set" in
    run) packages+=("${run[@]}") ;;
    test) packages+=("${test[@]}") ;;
    package) packages+=("${package[@]}") ;;
    *) echo "install-deps.sh: no set of packages called $set (run, test, package)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
