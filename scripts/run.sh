#!/usr/bin/env bash
# Builds Settings (only what it needs) and starts it; installs only the packages that takes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target Settings
exec "$root/build/programs/settings/Settings" "$@"
