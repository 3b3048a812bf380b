#!/usr/bin/env bash
# Makes a new card program in programs/<name>/ from the template in scripts/cardprogram-template:
#
#   bash scripts/new-card-program.sh <Name> <photo.jpg>
#
# <Name> is the program's name (letters and digits, starting with a capital: MyCardSettings);
# the photo is the card photograph, a JPEG, shown at its own size. The program gets a layout
# with the photograph and one highlight of each kind, each with its info panel, a supporter,
# the menus, a form class in a few lines, Settings' icon to start with, and a CMakeLists.txt
# with its settings_add_card_program call. The script adds add_subdirectory(programs/<name>) to
# the root CMakeLists.txt; the next build makes the program, and the random UI walk and the
# installation check cover it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
template=$root/scripts/cardprogram-template

usage() {
  echo "usage: bash scripts/new-card-program.sh <Name> <photo.jpg>"
  echo
  echo "Makes a new card program in programs/<name>/: <Name> is the program's name (letters and"
  echo "digits, starting with a capital: MyCardSettings), <photo.jpg> the card's photograph."
}
case ${1:-} in
  -h | --help)
    usage
    exit 0 ;;
esac
[ $# -eq 2 ] || { usage >&2; exit 2; }
name=$1 photo=$2
# The name becomes a class, a function, a target and a folder: nothing else may go into it.
if ! [[ $name =~ ^[A-Z][A-Za-z0-9]{0,39}$ ]]; then
  echo "new-card-program: the name must be letters and digits starting with a capital letter: $name" >&2
  exit 2
fi
[ -f "$photo" ] || { echo "new-card-program: no such photograph: $photo" >&2; exit 2; }
lower=${name,,}
folder=$root/programs/$lower
if [ -e "$folder" ]; then
  echo "new-card-program: $folder already exists" >&2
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

mkdir -p "$folder"
substitute "$template/CMakeLists.txt.in" > "$folder/CMakeLists.txt"
substitute "$template/form.h.in" > "$folder/${lower}form.h"
substitute "$template/form.cpp.in" > "$folder/${lower}form.cpp"
substitute "$template/form.json.in" > "$folder/${lower}form.json"
cp -- "$photo" "$folder/$lower.jpg"
cp -- "$root/programs/settings/mainicon.ico" "$folder/${lower}icon.ico"
echo "made $folder: ${lower}form.json ($width x $height), ${lower}form.h, ${lower}form.cpp, $lower.jpg, ${lower}icon.ico, CMakeLists.txt"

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
echo "build and start it: cmake --build build --target $name && build/programs/$lower/$name"
