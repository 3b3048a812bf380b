#!/bin/bash
# The designer's German translation is current: lupdate over the designer's sources finds every
# text already in data/translations/designer_de.ts, translated, and would change nothing there.
# Usage: translation-current.sh <lupdate> <designer source folder> <designer_de.ts>
set -eu
lupdate=$1
sources=$2
ts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -- "$ts" "$work/designer_de.ts"
"$lupdate" -silent -locations none -no-obsolete "$sources" -ts "$work/designer_de.ts"
status=0
if grep -c 'type="unfinished"' "$work/designer_de.ts" > "$work/count"; then
    echo "texts of the designer without their German ($(cat "$work/count")):"
    grep -B1 'type="unfinished"' "$work/designer_de.ts" | grep '<source>' || true
    status=1
fi
if ! diff -u -- "$ts" "$work/designer_de.ts" > "$work/diff"; then
    echo "lupdate would change $ts (run: cmake --build build --target designer_lupdate):"
    cat "$work/diff"
    status=1
fi
[ "$status" = 0 ] && echo "designer_de.ts holds every text of the designer, translated"
exit "$status"
