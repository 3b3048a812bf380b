#!/usr/bin/env bash
# Builds Settings and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" build
exec "$root/build/app/Settings" "$@"
