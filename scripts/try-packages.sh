#!/usr/bin/env bash
# Tries the packages of build-deb/ (bash scripts/package.sh) as a new author meets them, on a
# scratch root that leaves this machine as it is: the machine's own /usr, /etc, /var and /opt are
# the read-only lower layers of overlays whose changes go to a scratch folder, in a mount
# namespace of its own. Inside it, as the README's "Write your own card program" says, it
# installs the development and Setup Designer packages with apt, makes a card program with the
# installed script in ~/cards/mycard, builds it, and starts it on a virtual display, then does
# the same beside the simulated driver's package and checks that the program's window and its
# installed-cards window show, and Setup Designer opens its layout. Needs root (unshare, mount,
# chroot); the packages' dependencies come from the machine (installed here first), not from a
# network: the scratch root has none of its own, so its virtual displays are its own too.
#   bash scripts/try-packages.sh [scratch folder]     (default: a new one under /tmp)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
debs=$root/build-deb
version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ "$(id -u)" = 0 ] || { echo "try-packages: needs root for its scratch root (unshare, mount, chroot)" >&2; exit 2; }
for package in libsettingskit-dev setup-designer settings-simulated-driver; do
  [ -f "$debs/${package}_${version}_amd64.deb" ] || { echo "try-packages: no $debs/${package}_${version}_amd64.deb; run bash scripts/package.sh" >&2; exit 2; }
done
# On the machine: what a card program's build takes (the packages' dependencies, which the
# scratch root sees through its lower layers) and the virtual display with its tools.
bash "$root/scripts/install-deps.sh" run test
scratch=${1:-$(mktemp -d /tmp/try-packages.XXXXXX)}
mkdir -p "$scratch/home/author/settings" "$scratch/tmp" "$scratch/upper/usr/local/bin"
cp -r "$debs" "$scratch/home/author/settings/"
cp "$root/programs/settings/card.jpg" "$scratch/home/author/photo.jpg"
# Inside, everything runs as root already; the README's commands say sudo.
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/upper/usr/local/bin/sudo"
chmod +x "$scratch/upper/usr/local/bin/sudo"

# The author's steps, run inside: the README's commands, then the program on a display.
cat >"$scratch/tmp/author.sh" <<EOF
#!/bin/bash
set -euo pipefail
export HOME=/home/author
cd ~/settings
fail() { echo "FAIL: \$*"; exit 1; }
# shows <program> <window>...: the program, started on a virtual display of its own with a
# window manager, shows a window of each caption (regular expressions).
shows() {
  local program=\$1
  shift
  # A display Xvfb finds free itself: other virtual displays of the machine may be running.
  rm -f /tmp/display
  Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>/tmp/display 2>/tmp/xvfb.log &
  local xvfb=\$!
  until [ -s /tmp/display ]; do kill -0 \$xvfb 2>/dev/null || fail "no display: \$(cat /tmp/xvfb.log)"; sleep 0.2; done
  export DISPLAY=:\$(cat /tmp/display)
  until xdotool getdisplaygeometry >/dev/null 2>&1; do kill -0 \$xvfb 2>/dev/null || fail "no display"; sleep 0.2; done
  openbox >/dev/null 2>&1 &
  # The window manager first: a window mapped before it runs is never activated, and a card
  # program starts its supporter at its first activation.
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.2; done
  \$program >/tmp/program.log 2>&1 &
  local running=\$! missing=("\$@") window caption
  for _ in \$(seq 600); do
    window=
    for caption in "\${missing[@]}"; do
      xdotool search --onlyvisible --name "\$caption" >/dev/null 2>&1 || { window=\$caption; break; }
    done
    [ -n "\$window" ] || { missing=(); break; }
    kill -0 \$running 2>/dev/null || break
    sleep 0.2
  done
  [ \${#missing[@]} = 0 ] || { cat /tmp/program.log; echo "on the display:"; xwininfo -root -tree | grep '"' || true; }
  kill \$running \$xvfb 2>/dev/null || true
  wait \$xvfb 2>/dev/null || true
  [ \${#missing[@]} = 0 ] || fail "\$program showed not every window of: \$*"
  echo "\$program shows: \$*"
}
sudo apt install ./build-deb/libsettingskit-dev_${version}_amd64.deb ./build-deb/setup-designer_${version}_amd64.deb
bash /usr/share/settingskit/new-card-program.sh MyCard ~/photo.jpg ~/cards/mycard
cmake -S ~/cards/mycard -B ~/cards/mycard/build && cmake --build ~/cards/mycard/build
if grep -rIl "$root" ~/cards/mycard/build >/tmp/leaks.txt; then fail "the build names the source tree: \$(head -n 3 /tmp/leaks.txt)"; fi
shows ~/cards/mycard/build/MyCard '^MyCard Setup\$' '^MyCard Cards installed\$'
sudo apt install ./build-deb/settings-simulated-driver_${version}_amd64.deb
shows ~/cards/mycard/build/MyCard '^MyCard Setup\$' '^MyCard Cards installed\$'
shows "setupdesigner \$HOME/cards/mycard/mycardform.json" '^mycardform.json - Setup Designer\$'
echo "PASS: the packages installed, MyCard made, built and started from the installed files alone"
EOF

exec unshare --mount --net --fork --pid --mount-proc=/proc bash -c '
set -euo pipefail
scratch=$1
mount --make-rprivate /
new=$scratch/root
for d in usr etc var opt; do
  mkdir -p "$scratch/upper/$d" "$scratch/work/$d" "$new/$d"
  mount -t overlay overlay -o "lowerdir=/$d,upperdir=$scratch/upper/$d,workdir=$scratch/work/$d" "$new/$d"
done
for link in bin lib lib32 lib64 sbin; do
  [ -e "/$link" ] && [ ! -e "$new/$link" ] && ln -s "usr/$link" "$new/$link"
done
mkdir -p "$new/proc" "$new/dev" "$new/sys" "$new/tmp" "$new/home" "$new/root" "$new/run"
chmod 1777 "$scratch/tmp"
mount -t proc proc "$new/proc"
mount --rbind /dev "$new/dev"
mount --rbind /sys "$new/sys"
mount --bind "$scratch/tmp" "$new/tmp"
mount --bind "$scratch/home" "$new/home"
mount -t tmpfs tmpfs "$new/run"
mount -t tmpfs tmpfs "$new/root"
exec chroot "$new" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root TERM=dumb LANG=C.UTF-8 bash /tmp/author.sh
' bash "$scratch"
