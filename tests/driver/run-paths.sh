#!/usr/bin/env bash
# No program searches the current directory for its libraries.
#   run-paths.sh <build folder> <program that binds the driver> <planted library> <driver library>
# 1. Every ELF file of the build tree has a run path of absolute folders and $ORIGIN-based ones
#    only: an empty element, or a relative one, makes the loader look in the current directory.
# 2. The program, started from a folder where a library is planted under the driver's name and
#    under the name of every library it needs, loads none of them: it loads the build tree's
#    driver, and nothing of that folder is mapped into it.
set -uo pipefail
build=$1 program=$2 planted=$3 driver=$4
status=0
fail() { echo "FAIL: $*"; status=1; }

# Prints the elements of a file's run path that are neither absolute nor $ORIGIN-based.
bad_elements() {
  readelf -d "$1" 2>/dev/null | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p' |
    awk -F: '{ for (i = 1; i <= NF; i++) print $i }' |
    while IFS= read -r element; do
      case "$element" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        '') echo "(empty)" ;;
        *) echo "$element" ;;
      esac
    done | sort -u
}

checked=0
while IFS= read -r -d '' file; do
  head -c 4 "$file" 2>/dev/null | grep -q 'ELF' || continue
  checked=$((checked + 1))
  bad=$(bad_elements "$file")
  [ -z "$bad" ] || fail "${file#"$build"/} has run path elements that are not absolute: $(echo $bad)"
done < <(find "$build" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
echo "checked the run paths of $checked files"
[ "$checked" -gt 0 ] || fail "no file was checked"

work=$(mktemp -d)
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
for name in libKVXWDM.so $needed; do
  cp "$planted" "$work/$name"
done
echo "planted in $work: libKVXWDM.so" $needed

# Started where no display is, on Qt's own off-screen platform: it lists the installed cards at
# its first activation, which binds the driver.
(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH \
   "$program" -platform offscreen >"$work/output" 2>&1) &
pid=$!
loaded=""
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  loaded=$(grep -o '/[^ ]*libKVXWDM\.so$' "/proc/$pid/maps" 2>/dev/null | head -n 1)
  [ -n "$loaded" ] && break
  sleep 0.1
done
if ! kill -0 "$pid" 2>/dev/null; then
  fail "the program ended before it bound the driver (as it does when a planted library is taken for one it needs): $(cat "$work/output")"
elif [ -z "$loaded" ]; then
  fail "the program did not bind the driver within a minute"
else
  [ "$(realpath "$loaded")" = "$(realpath "$driver")" ] || fail "it loaded $loaded, not the build tree's driver"
  from_work=$(grep -F "$work/" "/proc/$pid/maps" | awk '{print $NF}' | sort -u)
  [ -z "$from_work" ] || fail "it loaded from the folder it started in: $from_work"
  echo "loaded the driver $loaded"
fi
[ ! -e "$work/planted-library-loaded" ] || fail "a planted library was loaded"
[ $status -eq 0 ] && echo "PASS: nothing is loaded from the current directory"
exit $status
