#!/usr/bin/env bash
# Builds everything and runs every test (extra arguments go to CMake, e.g. -DSETTINGS_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${SETTINGS_BUILD_DIR:-build}
bash "$root/scripts/build.sh" "$dir" "$@"
cd "$root/$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
