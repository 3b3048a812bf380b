#!/usr/bin/env bash
# Man pages that groff formats without a single warning, and that name the options every card
# program takes.
#   check-man-pages.sh <page.1 or page.1.gz>...
set -uo pipefail
status=0
for page in "$@"; do
  case "$page" in
    *.gz) text=$(gzip -dc "$page") ;;
    *) text=$(cat "$page") ;;
  esac
  warnings=$(printf '%s\n' "$text" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page: groff warns:"; echo "$warnings" | sed 's/^/  /'
    status=1
  fi
  for option in '\-\-help' '\-\-version' '\-platform' 'ENVIRONMENT' 'FILES'; do
    # A here-string, not a pipe: grep -q stops at the first match, and a writer still writing
    # into the pipe would then fail the check with a broken pipe.
    grep -qF -- "$option" <<<"$text" || { echo "FAIL: $page does not name $option"; status=1; }
  done
  [ $status -eq 0 ] && echo "clean: $page"
done
exit $status
