#!/usr/bin/env bash
# Lists the C and C++ sources under the given folder (default: the repository) that include a
# header more than once, with the repeated lines; exits 1 when there is any. Merged branches
# that each added the same include leave such repeats behind.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
status=0
find "$root" -mindepth 1 -type d \( -name 'build*' -o -name '.git' \) -prune -o -type f \
     \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
  xargs -0 -r awk -v root="$root/" '
    FNR == 1 { delete seen }
    /^[[:space:]]*#[[:space:]]*include/ {
      line = $0
      gsub(/[[:space:]]+/, " ", line)
      sub(/^ /, "", line)
      sub(/ $/, "", line)
      if (seen[line]++ == 1) {
        print substr(FILENAME, length(root) + 1) ": " line " (repeated)"
        repeats = 1
      }
    }
    END { exit repeats }' || status=1
exit $status
