#!/usr/bin/env bash
# Makes a new card program from the template beside this script (cardprogram-template/):
#
#   bash new-card-program.sh <Name> <photo.jpg> [<folder>]
#       a project of its own in <folder> (default: ./<name in lower case>), built against the
#       installed kit: cmake -S <folder> -B <folder>/build && cmake --build <folder>/build
#   bash scripts/new-card-program.sh --in-tree <Name> <photo.jpg>
#       in a Settings source tree: programs/<name>/, added to the tree's root CMakeLists.txt
#
# <Name> is the program's name (letters and digits, starting with a capital: MyCardSettings);
# the photo is the card photograph, a JPEG, shown at its own size. The program gets a layout
# with the photograph and one highlight of each kind, each with its info panel, a supporter,
# the menus, a form class in a few lines, a starting icon, and a CMakeLists.txt with its
# settings_add_card_program call; a project of its own also gets a README.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
template=$here/cardprogram-template

usage() {
  echo "usage: bash new-card-program.sh <Name> <photo.jpg> [<folder>]"
  echo "       bash scripts/new-card-program.sh --in-tree <Name> <photo.jpg>"
  echo
  echo "Makes a new card program: a project of its own in <folder> (default: ./<name>), or with"
  echo "--in-tree one under programs/<name>/ of this repository. <Name> is the program's name"
  echo "(letters and digits, starting with a capital: MyCardSettings), <photo.jpg> the card's photograph."
}
wrong_call() {
  usage >&2
  exit 2
}
case ${1:-} in
  -h | --help)
    usage
    exit 0 ;;
esac
in_tree=false
if [ "${1:-}" = --in-tree ]; then
  in_tree=true
  shift
  [ $# -eq 2 ] || wrong_call
else
  [ $# -eq 2 ] || [ $# -eq 3 ] || wrong_call
fi
name=$1 photo=$2
# The name becomes a class, a function, a target and a folder: nothing else may go into it.
if ! [[ $name =~ ^[A-Z][A-Za-z0-9]{0,39}$ ]]; then
  echo "new-card-program: the name must be letters and digits starting with a capital letter: $name" >&2
  exit 2
fi
[ -f "$photo" ] || { echo "new-card-program: no such photograph: $photo" >&2; exit 2; }
lower=${name,,}
if $in_tree; then
  root=$(cd "$here/.." && pwd)
  if [ ! -f "$root/CMakeLists.txt" ] || [ ! -d "$root/programs" ]; then
    echo "new-card-program: $root is not a Settings source tree (no programs/ beside scripts/)" >&2
    exit 2
  fi
  folder=$root/programs/$lower
else
  folder=${3:-$lower}
  # Absolute, so that the commands printed at the end work from anywhere.
  case $folder in /*) ;; *) folder=$PWD/$folder ;; esac
fi
if [ -e "$folder" ] && [ -n "$(ls -A -- "$folder" 2>/dev/null || echo x)" ]; then
  echo "new-card-program: $folder already exists and is not empty" >&2
  exit 1
fi

# The photograph's size, from the frame header of the JPEG: the markers are walked from the
# start, each segment's length skipping its contents, up to the first start-of-frame.
byte() { od -An -tu1 -j "$1" -N 1 -- "$photo" | tr -d ' \n'; }
word() { echo $(( $(byte "$1") * 256 + $(byte $(($1 + 1))) )); }
size=$(stat -c %s -- "$photo")
if [ "$size" -lt 4 ] || [ "$(byte 0)" != 255 ] || [ "$(byte 1)" != 216 ]; then
  echo "new-card-program: $photo is not a JPEG" >&2
  exit 1
fi
width='' height=''
at=2
while [ $((at + 9)) -le "$size" ]; do
  [ "$(byte "$at")" = 255 ] || break
  marker=$(byte $((at + 1)))
  # Start of frame: every C0 to CF but DHT (C4), JPG (C8) and DAC (CC).
  if [ "$marker" -ge 192 ] && [ "$marker" -le 207 ] && [ "$marker" != 196 ] && [ "$marker" != 200 ] \
     && [ "$marker" != 204 ]; then
    height=$(word $((at + 5)))
    width=$(word $((at + 7)))
    break
  fi
  at=$((at + 2 + $(word $((at + 2)))))
done
if [ -z "$width" ] || [ "$width" -eq 0 ] || [ "$height" -eq 0 ]; then
  echo "new-card-program: $photo has no frame header to take the picture's size from" >&2
  exit 1
fi

# Three highlights side by side across the middle of the photograph, for the user to move onto
# the card's parts.
spot=$(( width / 4 < height / 2 ? width / 4 : height / 2 ))
spot=$(( spot > 40 ? 40 : spot < 1 ? 1 : spot ))
class=T${name}Form
function=${lower:0:1}${name:1}Program
substitute() {
  sed -e "s/@NAME@/$name/g" -e "s/@LOWER@/$lower/g" -e "s/@CLASS@/$class/g" -e "s/@FUNCTION@/$function/g" \
      -e "s/@PHOTO_WIDTH@/$width/g" -e "s/@PHOTO_HEIGHT@/$height/g" \
      -e "s/@FORM_WIDTH@/$((width + 231))/g" -e "s/@FORM_HEIGHT@/$((height + 238))/g" \
      -e "s/@SIZE@/$spot/g" -e "s/@TOP@/$(( (height - spot) / 2 ))/g" \
      -e "s/@LEFT1@/$(( width / 4 - spot / 2 ))/g" -e "s/@LEFT2@/$(( width / 2 - spot / 2 ))/g" \
      -e "s/@LEFT3@/$(( width * 3 / 4 - spot / 2 ))/g" "$1"
}

mkdir -p -- "$folder"
if $in_tree; then
  substitute "$template/CMakeLists.txt.in" > "$folder/CMakeLists.txt"
else
  { substitute "$template/project.cmake.in"; substitute "$template/CMakeLists.txt.in"; } > "$folder/CMakeLists.txt"
  substitute "$template/README.md.in" > "$folder/README.md"
fi
substitute "$template/form.h.in" > "$folder/${lower}form.h"
substitute "$template/form.cpp.in" > "$folder/${lower}form.cpp"
substitute "$template/form.json.in" > "$folder/${lower}form.json"
cp -- "$photo" "$folder/$lower.jpg"
cp -- "$template/cardicon.ico" "$folder/${lower}icon.ico"
echo "made $folder: ${lower}form.json ($width x $height), ${lower}form.h, ${lower}form.cpp, $lower.jpg, ${lower}icon.ico, CMakeLists.txt$($in_tree || echo ", README.md")"

if ! $in_tree; then
  printf 'build it:  cmake -S %q -B %q && cmake --build %q\n' "$folder" "$folder/build" "$folder/build"
  printf 'start it:  %q\n' "$folder/build/$name"
  exit 0
fi
line="add_subdirectory(programs/$lower)"
if grep -qxF "$line" "$root/CMakeLists.txt"; then
  echo "$root/CMakeLists.txt already has $line"
else
  # After the last program folder, or at the end.
  last=$(grep -n '^add_subdirectory(programs/[^)]*)$' "$root/CMakeLists.txt" | tail -n 1 | cut -d: -f1)
  if [ -n "$last" ]; then
    sed -i "${last}a $line" "$root/CMakeLists.txt"
  else
    echo "$line" >> "$root/CMakeLists.txt"
  fi
  echo "added to $root/CMakeLists.txt: $line"
fi
printf 'build it:  cmake --build %q --target %s\n' "$root/build" "$name"
printf 'start it:  %q\n' "$root/build/programs/$lower/$name"
