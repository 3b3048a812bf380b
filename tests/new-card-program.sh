#!/usr/bin/env bash
# The card-program template as an author outside this repository meets it: the kit is installed
# into a scratch prefix, the installed script makes a program in a folder of its own, which is
# configured and built against that prefix alone and started with its bundled layout and again
# with --layout on an edited copy, each checked by its window's title and by the lines its own
# handler gives the installed-cards window. Inside a copy of the tree,
# --in-tree still adds a program under programs/. Run inside run-with-display.sh.
#   new-card-program.sh <source tree> <build tree> [cmake arguments...]
set -euo pipefail
source=$1 build=$2
shift 2
work=$(mktemp -d)
cleanup() {
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
photo=$source/programs/settings/card.jpg

# --help tells how to call it and succeeds; a call without its arguments fails.
# (Read whole before it is searched: a grep that stops at its first match would end the script
# with a broken pipe.)
help=$(bash "$source/scripts/new-card-program.sh" --help) || fail "--help fails"
grep -q '^usage: ' <<<"$help" || fail "--help shows no usage"
if bash "$source/scripts/new-card-program.sh" >/dev/null 2>&1; then
  fail "a call without arguments succeeded"
fi

# In a copy of the tree: a program under programs/, added to the root CMakeLists.txt once.
copy=$work/tree
mkdir -p "$copy/scripts" "$copy/programs"
cp "$source/CMakeLists.txt" "$copy/"
cp -r "$source/scripts/new-card-program.sh" "$source/scripts/cardprogram-template" "$copy/scripts/"
bash "$copy/scripts/new-card-program.sh" --in-tree ThirdCard "$photo" >/dev/null
for file in CMakeLists.txt thirdcardform.h thirdcardform.cpp thirdcardform.json thirdcard.jpg thirdcardicon.ico; do
  [ -f "$copy/programs/thirdcard/$file" ] || fail "the template made no programs/thirdcard/$file"
done
[ "$(grep -cxF 'add_subdirectory(programs/thirdcard)' "$copy/CMakeLists.txt")" = 1 ] \
  || fail "the root CMakeLists.txt does not add the program once"
if bash "$copy/scripts/new-card-program.sh" --in-tree ThirdCard "$photo" >/dev/null 2>&1; then
  fail "a second run over the same program succeeded"
fi

# The kit installed into a prefix of its own.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --component dev >/dev/null
script=$(find "$prefix" -name new-card-program.sh -path '*settingskit*' | head -n 1)
[ -n "$script" ] || fail "the development files hold no new-card-program.sh"

# A program in a folder of the author's, out of the source tree.
project=$work/cards/mycard
(cd "$work" && bash "$script" MyCard "$photo" cards/mycard) >"$work/made.txt" || fail "the installed script failed"
for file in CMakeLists.txt README.md mycardform.h mycardform.cpp mycardform.json mycard.jpg mycardicon.ico; do
  [ -f "$project/$file" ] || fail "the installed script made no $file"
done
grep -q "cmake -S $project -B $project/build" "$work/made.txt" || fail "the script does not say how to build: $(cat "$work/made.txt")"
# The board takes the photograph's size, whatever kind of JPEG it is (this one is progressive).
bash "$script" Tiny "$source/fuzz/corpus/jpeg/progressive-17x11.jpg" "$work/cards/tiny" >/dev/null
grep -q '"Width": 17,' "$work/cards/tiny/tinyform.json" && grep -q '"Height": 11,' "$work/cards/tiny/tinyform.json" \
  || fail "the board of a 17 x 11 photograph is not 17 x 11"

# Translated, as an author adds it: a German .ts file named in TRANSLATIONS, which needs Qt's
# LinguistTools; without them configuring says which package to install.
sed -i 's/^\(  DESKTOP_NAME "MyCard"\))$/\1\n  TRANSLATIONS mycard_de.ts)/' "$project/CMakeLists.txt"
grep -qx '  TRANSLATIONS mycard_de.ts)' "$project/CMakeLists.txt" || fail "TRANSLATIONS could not be added: $(cat "$project/CMakeLists.txt")"
cat >"$project/mycard_de.ts" <<'TS'
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
</TS>
TS
if cmake -S "$project" -B "$work/without-linguist" -DCMAKE_PREFIX_PATH="$prefix" \
         -DCMAKE_DISABLE_FIND_PACKAGE_Qt6LinguistTools=ON "$@" >"$work/without-linguist.log" 2>&1; then
  fail "TRANSLATIONS without Qt's LinguistTools configured"
fi
grep -q 'qt6-tools-dev' "$work/without-linguist.log" \
  || { cat "$work/without-linguist.log"; fail "TRANSLATIONS without Qt's LinguistTools do not name qt6-tools-dev"; }

# Configured and built against the prefix alone.
cmake -S "$project" -B "$project/build" -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; fail "the new program did not configure"; }
if grep -rIl -e "$source" -e "$build" "$project/build" >"$work/leaks.txt"; then
  fail "the program's build reaches into the source or build tree: $(head -n 3 "$work/leaks.txt")"
fi
cmake --build "$project/build" -j2 >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the new program did not build"; }
# lupdate takes the texts of the program's sources and of its layout into the .ts file.
cmake --build "$project/build" --target update_translations >"$work/lupdate.log" 2>&1 \
  || { cat "$work/lupdate.log"; fail "update_translations failed"; }
grep -q '<source>MyCard Setup</source>' "$project/mycard_de.ts" \
  || fail "lupdate took not the layout's caption into mycard_de.ts: $(cat "$project/mycard_de.ts")"
[ -n "$(find "$project/build" -name mycard_de.qm)" ] || fail "the build made no mycard_de.qm"

# Started, with its bundled layout and with an edited copy, beside the simulated driver
# installed into the prefix: each shows its form's caption, and its installed-cards window the
# lines of the template's own handler (the supporter's OnGetCardString), read off the windows by
# a screen reader on the accessibility bus.
cmake --install "$build" --prefix "$prefix" --component simulator >/dev/null || fail "installing the simulator"
driver=$(find "$prefix" -name libKVXWDM.so | head -n 1)
[ -n "$driver" ] || fail "the simulator component installs no libKVXWDM.so"
reads() {
  env -u KVXWDM_SIM_CARDS -u KVXWDM_SIM_FAIL_CHANNEL -u KVXWDM_SIM_TOTAL_FAILURE \
      LD_LIBRARY_PATH="$(dirname "$driver")" \
    bash -c 'source "$0" && with_accessibility_bus "$@"' "$source/tests/realwindow/accessibility-bus.sh" \
      /usr/bin/python3 "$source/data/read-installed-cards.py" "$project/build/MyCard" "MyCard Cards installed" "$@" \
    | grep -E '^(title|card|window): ' || true
}
cards=$'title: MyCard Series Settings Program
card: MyCard #1: NVA-1616 (sim) at D000h, bus 2, slot 4
card: MyCard #2: NVA-1616 (sim) at D100h, bus 2, slot 5'
shows() {
  local caption=$1 seen
  shift
  seen=$(reads "$@")
  echo "MyCard${*:+ $*} shows:"; echo "$seen" | sed 's/^/  /'
  [ "$(grep -E '^(title|card): ' <<<"$seen")" = "$cards" ] \
    || fail "MyCard $* does not list the simulated cards with the template's handler"
  grep -qxF "window: $caption" <<<"$seen" || fail "MyCard $* shows no window \"$caption\""
}
shows "MyCard Setup"
edited=$work/edited
mkdir -p "$edited"
sed 's/"Caption": "MyCard Setup"/"Caption": "MyCard Setup, edited"/' "$project/mycardform.json" >"$edited/mycardform.json"
cp "$project/mycard.jpg" "$edited/"
shows "MyCard Setup, edited" --layout "$edited/mycardform.json"
echo "PASS: MyCard made by the installed script, built against the installed kit alone, started with both layouts"
