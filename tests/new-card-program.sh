#!/usr/bin/env bash
# The card-program template makes a program that builds and runs: scripts/new-card-program.sh
# runs in a scratch copy of the tree, then the new program is built against this build's kit
# (SettingsKitConfig.cmake, so only the program is compiled), walked through at random offscreen
# the way the CTest case uiwalk walks every program, and started as a program.
#   new-card-program.sh <source tree> <build tree> [cmake arguments...]
set -euo pipefail
source=$1 build=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# --help tells how to call it and succeeds; a call without its arguments fails.
bash "$source/scripts/new-card-program.sh" --help | grep -q '^usage: ' || fail "--help shows no usage or fails"
if bash "$source/scripts/new-card-program.sh" >/dev/null 2>&1; then
  fail "a call without arguments succeeded"
fi

# What the script reads and writes of the tree.
copy=$work/tree
mkdir -p "$copy/scripts" "$copy/programs/settings"
cp "$source/CMakeLists.txt" "$copy/"
cp -r "$source/scripts/new-card-program.sh" "$source/scripts/cardprogram-template" "$copy/scripts/"
cp "$source/programs/settings/mainicon.ico" "$copy/programs/settings/"

bash "$copy/scripts/new-card-program.sh" ThirdCard "$source/programs/settings/card.jpg"
program=$copy/programs/thirdcard
for file in CMakeLists.txt thirdcardform.h thirdcardform.cpp thirdcardform.json thirdcard.jpg thirdcardicon.ico; do
  [ -f "$program/$file" ] || fail "the template made no $file"
done
[ "$(grep -cxF 'add_subdirectory(programs/thirdcard)' "$copy/CMakeLists.txt")" = 1 ] \
  || fail "the root CMakeLists.txt does not add the program once"
# A second run must not overwrite the program.
if bash "$copy/scripts/new-card-program.sh" ThirdCard "$source/programs/settings/card.jpg" >/dev/null 2>&1; then
  fail "a second run over the same program succeeded"
fi
# The board takes the photograph's size, whatever kind of JPEG it is (this one is progressive).
bash "$copy/scripts/new-card-program.sh" Tiny "$source/fuzz/corpus/jpeg/progressive-17x11.jpg" >/dev/null
grep -q '"Width": 17,' "$copy/programs/tiny/tinyform.json" && grep -q '"Height": 11,' "$copy/programs/tiny/tinyform.json" \
  || fail "the board of a 17 x 11 photograph is not 17 x 11"

# The program alone, against the kit this build made.
project=$work/project
mkdir -p "$project"
cat > "$project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.21)
project(NewCardProgram LANGUAGES C CXX)
include("$build/SettingsKitConfig.cmake")
add_subdirectory("$program" thirdcard)
add_executable(uiwalk "$source/tests/uiwalk.cpp")
target_link_libraries(uiwalk PRIVATE testsupport)
settings_link_card_programs(uiwalk)
EOF
cmake -S "$project" -B "$project/build" "$@" >/dev/null
cmake --build "$project/build" --target ThirdCard uiwalk -j2 >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the new program did not build"; }

# Its main form from its layout, offscreen, through the random walk's steps and rules.
QT_QPA_PLATFORM=offscreen UIWALK_STEPS=${UIWALK_STEPS:-300} "$project/build/uiwalk" -maxwarnings 1 \
  || fail "the random walk through the new program broke a rule"

# The program itself: where it cannot show its window it says so and ends with status 2.
set +e
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$project/build/thirdcard/ThirdCard" 2>&1)
status=$?
set -e
[ "$status" = 2 ] && [[ $output == ThirdCard:* ]] || fail "the program started with status $status: $output"
echo "PASS: ThirdCard made, built, walked and started"
