#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing.
set -euo pipefail
# qt6-tools-dev and qt6-l10n-tools: CMake's Qt LinguistTools with lupdate and lrelease, which
# compile the translations; qt6-translations-l10n: Qt's own, for its standard buttons.
packages=(cmake g++ make pkg-config qt6-base-dev libjpeg62-turbo-dev fonts-dejavu-core fonts-liberation
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
          xvfb xauth openbox xdotool x11-utils desktop-file-utils
          dbus-x11 at-spi2-core python3-pyatspi
          g++-mingw-w64-x86-64 wine64)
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
