#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what a user of the installation
# gets: every card program under its lower-case name with its desktop entry, AppStream metadata,
# icons at every size and as SVG, and man page, all valid and naming one another (the entry's
# window class is the class of the program's windows on a real display); Setup Designer; no
# driver library unless the simulator component is installed too; run paths that never name the
# current directory or the build tree; and the installed AnalogSettings, started from the
# prefix, finding no card without a driver and the simulated cards, marked as such, once the
# simulator component is installed; and, where the tree has a German translation, the
# installed programs speaking German.
#   check-install.sh <build> <bindir> <libdir> <datadir> <mandir> <Program>=<app id>=<executable>...
set -uo pipefail
build=$1 bindir=$2 libdir=$3 datadir=$4 mandir=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
sizes=(16 22 24 32 48 64 128 256)

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
files=("$bindir/SetupDesigner")
for program in "$@"; do
  IFS== read -r name id executable <<<"$program"
  files+=("$bindir/$executable" "$datadir/applications/$id.desktop" "$datadir/metainfo/$id.metainfo.xml"
          "$mandir/man1/$executable.1.gz" "$datadir/icons/hicolor/scalable/apps/$id.svg")
  for size in "${sizes[@]}"; do
    files+=("$datadir/icons/hicolor/${size}x$size/apps/$id.png")
  done
  [ ! -e "$prefix/$bindir/$name" ] || fail "$bindir/$name is installed under the build's name"
done
for file in "${files[@]}"; do
  if [ -e "$prefix/$file" ]; then
    echo "installed: $file"
  else
    fail "missing: $file"
  fi
done

# Each program's files name one another: the entry starts the installed executable and names
# the icon and window class by the application id, the metadata launches the entry and tells
# the version the program itself tells.
for program in "$@"; do
  IFS== read -r name id executable <<<"$program"
  entry=$prefix/$datadir/applications/$id.desktop
  metainfo=$prefix/$datadir/metainfo/$id.metainfo.xml
  [ -e "$entry" ] && [ -e "$metainfo" ] || continue
  desktop-file-validate "$entry" || fail "$id.desktop is not valid"
  for key in "Exec=$executable" "Icon=$id" "StartupWMClass=$id"; do
    grep -qxF "$key" "$entry" || fail "$id.desktop lacks $key"
  done
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$id.metainfo.xml is not valid"
  version=$(QT_QPA_PLATFORM=offscreen "$prefix/$bindir/$executable" --version | awk '{print $NF}')
  python3 - "$metainfo" "$id" "$version" <<'PY' || fail "$id.metainfo.xml does not match the program"
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
problems = []
if root.findtext("id") != sys.argv[2]:
    problems.append("id %r" % root.findtext("id"))
if root.find("launchable").text != sys.argv[2] + ".desktop":
    problems.append("launchable %r" % root.find("launchable").text)
if [r.get("version") for r in root.iter("release")][:1] != [sys.argv[3]]:
    problems.append("release %r, the program says %r" % ([r.get("version") for r in root.iter("release")], sys.argv[3]))
for problem in problems:
    print(sys.argv[1] + ": " + problem)
sys.exit(1 if problems else 0)
PY
  echo "$id: entry, metadata and program agree (version $version)"
done

# Icons: a true-colour PNG of its size for every size, and an SVG document.
python3 - "$prefix/$datadir/icons/hicolor" "${sizes[*]}" "$@" <<'PY' || fail "icons"
import struct, sys, xml.etree.ElementTree as tree
folder, sizes, programs = sys.argv[1], [int(s) for s in sys.argv[2].split()], sys.argv[3:]
bad = False
for program in programs:
    app_id = program.split("=")[1]
    for size in sizes:
        path = "%s/%dx%d/apps/%s.png" % (folder, size, size, app_id)
        try:
            head = open(path, "rb").read(33)
        except OSError:
            continue
        width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
        if head[:8] != b"\x89PNG\r\n\x1a\n" or (width, height) != (size, size) or depth != 8 or colour not in (2, 6):
            print("%s: %dx%d, depth %d, colour type %d: not a true-colour %dx%d PNG" % (path, width, height, depth, colour, size, size))
            bad = True
    path = "%s/scalable/apps/%s.svg" % (folder, app_id)
    try:
        root = tree.parse(path).getroot()
        if root.tag != "{http://www.w3.org/2000/svg}svg" or len(root) == 0:
            print(path + ": not an SVG drawing")
            bad = True
    except (OSError, tree.ParseError) as error:
        print("%s: %s" % (path, error))
        bad = True
sys.exit(1 if bad else 0)
PY

pages=()
for program in "$@"; do
  IFS== read -r name id executable <<<"$program"
  pages+=("$prefix/$mandir/man1/$executable.1.gz")
done
bash "$here/check-man-pages.sh" "${pages[@]}" || fail "man pages"

driver=$(find "$prefix" -name 'libKVXWDM*')
[ -z "$driver" ] || fail "a default installation holds a driver library: $driver"

# Run paths: absolute or $ORIGIN-based elements only, none into the build tree.
for program in "$prefix/$bindir"/*; do
  runpath=$(readelf -d "$program" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
  [ -n "$runpath" ] || continue
  echo "run path of ${program#"$prefix"/}: $runpath"
  case ":$runpath:" in
    *::*) fail "${program#"$prefix"/} has an empty run path element" ;;
  esac
  case "$runpath" in
    *"$build"*) fail "${program#"$prefix"/} points into the build tree" ;;
  esac
  for element in ${runpath//:/ }; do
    case "$element" in
      /* | '$ORIGIN'*) ;;
      *) fail "${program#"$prefix"/} has the relative run path element $element" ;;
    esac
  done
done

# The class of the installed programs' windows on a real display is the entry's StartupWMClass,
# by which a task bar ties a window to its launcher.
programs=()
for program in "$@"; do
  IFS== read -r name id executable <<<"$program"
  programs+=("$prefix/$bindir/$executable")
done
# Where the tree has a German translation, the installed programs carry it compiled: started in
# German, their help window comes up under its German title.
german=""
if compgen -G "$here/translations/*_de.ts" >/dev/null; then
  german="Anleitung zum Programm Settings"
fi
seen=$(env -u LD_LIBRARY_PATH -u LC_ALL -u LC_MESSAGES bash "$here/../tests/realwindow/run-with-display.sh" bash -c '
  german=$1
  shift
  for program in "$@"; do
    LANGUAGE=en LANG=C.UTF-8 "$program" >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    echo "class $(basename "$program") $(xprop -id "$window" WM_CLASS 2>/dev/null)"
    kill "$pid"; wait "$pid" 2>/dev/null
    [ -n "$german" ] || continue
    LANGUAGE=de LANG=de_DE.UTF-8 "$program" >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 60 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^$german\$" | head -n 1)
    [ -n "$window" ] && echo "german $(basename "$program")"
    kill "$pid"; wait "$pid" 2>/dev/null
  done' bash "$german" "${programs[@]}")
for program in "$@"; do
  IFS== read -r name id executable <<<"$program"
  line=$(grep "^class $executable " <<<"$seen")
  echo "window of $executable: ${line#class * }"
  [ "$line" = "class $executable WM_CLASS(STRING) = \"$executable\", \"$id\"" ] ||
    fail "the windows of $executable do not have the class $id of its desktop entry"
  if [ -n "$german" ]; then
    if grep -qx "german $executable" <<<"$seen"; then
      echo "$executable in German shows \"$german\""
    else
      fail "$executable started in German shows no window \"$german\": its translation is not compiled in"
    fi
  fi
done

analog=""
for program in "$@"; do
  IFS== read -r name id executable <<<"$program"
  [ "$name" = AnalogSettings ] && analog=$executable
done
[ -n "$analog" ] || fail "no AnalogSettings among the programs"
# What the installed AnalogSettings tells the user, read off its windows by a screen reader on
# a virtual display of its own.
read_installed_cards() {
  env -u LD_LIBRARY_PATH -u KVXWDM_SIM_CARDS -u KVXWDM_SIM_FAIL_CHANNEL -u KVXWDM_SIM_TOTAL_FAILURE \
    bash "$here/../tests/realwindow/run-with-display.sh" bash -c 'source "$0" && with_accessibility_bus "$@"' \
      "$here/../tests/realwindow/accessibility-bus.sh" /usr/bin/python3 "$here/read-installed-cards.py" \
      "$prefix/$bindir/$analog" "NVA-1616 Cards installed"
}

# Only the reader's own lines: the accessibility registry may say something on the same output.
seen=$(read_installed_cards | grep -E "^(title|card): " || true)
echo "without a driver, AnalogSettings shows:"; echo "$seen" | sed 's/^/  /'
[ "$seen" = $'title: No NVA-1616 Series Card Found\ncard: No Card Found' ] ||
  fail "AnalogSettings without a driver should find no card"

cmake --install "$build" --prefix "$prefix" --component simulator >/dev/null || fail "installing the simulator"
[ -e "$prefix/$libdir/libKVXWDM.so" ] && echo "installed: $libdir/libKVXWDM.so (simulator)" ||
  fail "the simulator component installs no $libdir/libKVXWDM.so"
seen=$(read_installed_cards | grep -E "^(title|card): " || true)
echo "with the simulator installed, AnalogSettings shows:"; echo "$seen" | sed 's/^/  /'
expected=$'title: NVA-1616 Series Settings Program
card: #1 at D000h, bus 2, slot 4 (simulated)
card: #2 at D100h, bus 2, slot 5 (simulated)'
[ "$seen" = "$expected" ] || fail "AnalogSettings should list the two simulated cards of the installed driver"
exit $status
