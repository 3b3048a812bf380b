#!/usr/bin/env bash
# Builds a Release tree (build-release) and runs the benchmarks, each figure measured side by
# side with its reference in the same run. Prints one table: figure, subject, reference, their
# ratio, the goal for the ratio and whether it is met. --quick makes few repetitions.
#
#   bash scripts/bench.sh [--quick]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quick=0
for argument in "$@"; do
  case "$argument" in
    --quick) quick=1 ;;
    *) echo "usage: bench.sh [--quick]" >&2; exit 2 ;;
  esac
done
if [ "$quick" -eq 1 ]; then startup_runs=3; shading_runs=30; firstframe_pairs=5
else startup_runs=11; shading_runs=300; firstframe_pairs=21; fi

bash "$root/scripts/install-deps.sh" run test
dir="$root/build-release"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target bench_shadering bench_startup bench_firstframe >/dev/null

# Qt wants a private runtime directory; the virtual display has no session to give one.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
results=$(mktemp)
trap 'rm -f "$results" "$results.shading" "$results.startup" "$results.firstframe"' EXIT

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(free -g | awk '/^Mem:/ {print $2}') GiB RAM"
echo "Shading ($shading_runs runs):"
QT_QPA_PLATFORM=offscreen "$dir/benchmarks/bench_shadering" "$shading_runs" >"$results.shading"
grep -v '^figure' "$results.shading"
grep '^figure' "$results.shading" >>"$results"
echo "Start-up, hover and memory ($startup_runs runs of each case, on a virtual display with a window manager) ..."
# A case whose runs failed says so on the error output; the others are still worth the table.
bash "$root/tests/realwindow/run-with-display.sh" "$dir/benchmarks/bench_startup" "$startup_runs" >"$results.startup" \
  || echo "bench.sh: some start-up runs failed (see above)" >&2
grep '^figure' "$results.startup" >>"$results"
echo "First painted frame seen from the X server ($firstframe_pairs alternating pairs of the programs as they are) ..."
bash "$root/tests/realwindow/run-with-display.sh" "$dir/benchmarks/bench_firstframe" "$firstframe_pairs" \
  >"$results.firstframe" || echo "bench.sh: some first-frame runs failed (see above)" >&2
grep '^figure' "$results.firstframe" >>"$results"

echo
awk '
  BEGIN { printf "%-36s %14s %14s %7s %6s %s\n", "figure", "subject", "reference", "ratio", "goal", "met" }
  $1 == "figure" {
    unit = $3; sub(/^subject_/, "", unit)
    met = ($8 == "-" || $10 == "-") ? "-" : ($8 + 0 <= $10 + 0 ? "yes" : "NO")
    reference = ($6 == "-") ? "-" : $6 " " unit
    printf "%-36s %14s %14s %7s %6s %s\n", $2, $4 " " unit, reference, $8, $10, met
  }' "$results"
