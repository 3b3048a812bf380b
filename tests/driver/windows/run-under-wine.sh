#!/usr/bin/env bash
# Builds the driver binding and its test as Windows programs with mingw-w64 and runs them under
# Wine: a fake KVXWDM.dll beside the program is loaded, one only in the current directory is not,
# and the binding's states hold. Exits 77, which CTest reports as skipped, only when Wine itself
# cannot start here (it is missing, or cannot run its own command interpreter); a program of this
# build that does not run under a working Wine fails the test.
#   run-under-wine.sh <source root> <work folder>
set -euo pipefail
root=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)

skip() {
  echo "SKIPPED: $*"
  exit 77
}

# The cross compiler and Wine come with the project's packages; a machine set up before they
# were added gets them now.
bash "$root/scripts/install-deps.sh" test || echo "Could not install the missing packages; going on with what is there."

command -v x86_64-w64-mingw32-g++ >/dev/null ||
  { echo "FAILED: the mingw-w64 cross compiler (x86_64-w64-mingw32-g++) is not installed."; exit 1; }

# Debian's wine64 package keeps its loader out of PATH.
wine=""
for candidate in "$(command -v wine64 || true)" /usr/lib/wine/wine64 "$(command -v wine || true)" /usr/lib/wine/wine; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then wine=$candidate; break; fi
done
[ -n "$wine" ] || skip "Wine is not installed, so the Windows programs cannot run here."
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)

echo "== Building for Windows in $work/build"
build_start=$SECONDS
# Flags meant for the host compiler (sanitizers and the like) must not reach the cross compiler.
env -u CFLAGS -u CXXFLAGS -u LDFLAGS \
  cmake -S "$root/tests/driver/windows" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAILED: configuring the Windows build"; exit 1; }
cmake --build "$work/build" -j2 >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "FAILED: building for Windows"; exit 1; }
echo "built in $((SECONDS - build_start)) s"

# A private prefix inside the build folder, no display, no add-on installers, no debug chatter.
export WINEPREFIX="$work/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
stop_wineserver() { [ -n "$wineserver" ] && "$wineserver" -k >/dev/null 2>&1 || true; }
trap stop_wineserver EXIT

echo "== Starting Wine (the first start creates the prefix $WINEPREFIX)"
wine_start=$SECONDS
# Wine's own command interpreter needs nothing of this build: when it does not run, Wine cannot
# start programs here, and that alone is a reason to skip.
wine_status=0
wine_output=$(cd "$work" && timeout 600 "$wine" cmd /c echo wine starts 2>&1) || wine_status=$?
case "$wine_output" in
  *"wine starts"*) ;;
  *) skip "Wine cannot start a program here: its own cmd did not run (exit status $wine_status${wine_output:+: $wine_output})" ;;
esac
echo "Wine ran its own cmd after $((SECONDS - wine_start)) s"

# Wine runs; a program of this build that does not is a fault of the build.
probe_status=0
probe_output=$(cd "$work/build" && timeout 300 "$wine" "$work/build/wine_probe.exe" 2>&1) || probe_status=$?
case "$probe_status:$probe_output" in
  0:*"wine runs programs"*) ;;
  *) echo "FAILED: Wine runs, but a program of this build does not (exit status $probe_status${probe_output:+: $probe_output})"
     exit 1 ;;
esac

# Each scenario in a fresh process, with the libraries placed where it needs them.
run=$work/run
rm -rf "$run"
mkdir -p "$run/retry/cwd" "$run/partial"
cp "$work/build/driver_binding_test.exe" "$run/retry/"
cp "$work/build/fakes/complete/KVXWDM.dll" "$run/retry/cwd/"
cp "$work/build/driver_binding_test.exe" "$run/partial/"
cp "$work/build/fakes/partial/KVXWDM.dll" "$run/partial/"

status=0
scenario() {
  local folder=$1 program=$2
  shift 2
  echo "== $* (in ${folder#"$run"/})"
  (cd "$folder" && timeout 300 "$wine" "$program" "$@") || status=1
}
scenario "$run/retry/cwd" "$run/retry/driver_binding_test.exe" plain-search
scenario "$run/retry/cwd" "$run/retry/driver_binding_test.exe" retry ..
scenario "$run/partial" "$run/partial/driver_binding_test.exe" partial
exit $status
