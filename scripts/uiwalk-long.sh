#!/usr/bin/env bash
# The long random walk: 100,000 steps through each program's main form for each seed given
# (default: three seeds). Usage: bash scripts/uiwalk-long.sh [steps] [seed...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps=${1:-100000}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(20261215 1 4242)
bash "$root/scripts/build.sh" build
for seed in "${seeds[@]}"; do
  echo "seed $seed, $steps steps"
  start=$(date +%s)
  # Qt Test ends a test function after five minutes unless told otherwise.
  QTEST_FUNCTION_TIMEOUT=86400000 UIWALK_SEED=$seed UIWALK_STEPS=$steps QT_QPA_PLATFORM=offscreen \
    "$root/build/tests/uiwalk" -maxwarnings 1 \
    | grep -E '^(FAIL|Totals)'
  echo "  $(( $(date +%s) - start )) s"
done
