#!/usr/bin/env bash
# Lists the C and C++ sources under the given folder (default: the repository) that include a
# header more than once, with the repeated lines; exits 1 when there is any. Merged branches
# that each added the same include leave such repeats behind.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
status=0
while IFS= read -r -d '' file; do
  repeats=$(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" | sed -E 's/[[:space:]]+/ /g; s/ $//' | sort | uniq -d || true)
  if [ -n "$repeats" ]; then
    echo "${file#"$root"/}:"
    sed 's/^/  /' <<<"$repeats"
    status=1
  fi
done < <(find "$root" -mindepth 1 -type d \( -name 'build*' -o -name '.git' \) -prune -o -type f \
           \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0)
exit $status
