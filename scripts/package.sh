#!/usr/bin/env bash
# Makes the Debian packages in build-deb/: settings_<version>_amd64.deb (the card programs with
# their desktop entries, metadata, icons, man pages and translations),
# settings-simulated-driver_<version>_amd64.deb, libsettingskit-dev_<version>_amd64.deb (the kit
# for authors of card programs) and setup-designer_<version>_amd64.deb, then lets lintian check
# them.
# Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-deb
bash "$root/scripts/install-deps.sh" run package
# Installed under /usr, the driver library folder is one the loader searches anyway; stripped,
# as Debian ships binaries, and hardened with the flags Debian builds its own packages with
# (fortified functions, stack protector, read-only relocations bound at start). Without -g: the
# static libraries of the development package go out as they are built, and nothing strips them.
# Only what the packages hold is built: cpack builds nothing more. The packaged designer names
# no path of this machine (SETTINGS_DESIGNER_SOURCE_TREE_SCRIPT).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')"
links="-s $(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="$links" -DCMAKE_SHARED_LINKER_FLAGS="$links" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
      -DSETTINGS_DESIGNER_SOURCE_TREE_SCRIPT=OFF \
      "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target Settings AnalogSettings kvxwdm_simulated settings_app_icons \
      analogsettings_app_icons settings_man_page analogsettings_man_page package_docs \
      SettingsToolkit SettingsSetupCtrls SettingsDriver makeappicons SetupDesigner setupdesigner_app_icons \
      setupdesigner_man_page
(cd "$dir" && cpack -G DEB)
# CPack gives a package with a library in the loader's folders a postinst and a postrm that call
# ldconfig. The simulated driver's package renews the loader's cache through libc's ldconfig
# trigger instead, as Debian asks, so the two scripts are taken out again.
for deb in "$dir"/settings-simulated-driver_*.deb; do
  unpacked=$(mktemp -d)
  dpkg-deb -R "$deb" "$unpacked/package"
  rm -f "$unpacked/package/DEBIAN/postinst" "$unpacked/package/DEBIAN/postrm"
  dpkg-deb --root-owner-group -b "$unpacked/package" "$deb" >/dev/null
  rm -rf "$unpacked"
done
status=0
# No packaged program names the source tree it was built from (a script found there on a user's
# machine would be run), in 8-bit or in UTF-16 strings.
for deb in "$dir"/*.deb; do
  unpacked=$(mktemp -d)
  dpkg-deb -x "$deb" "$unpacked"
  for program in $(find "$unpacked" -type f -path '*/bin/*'); do
    if { strings "$program"; strings -el "$program"; } | grep -qF -e "$root"; then
      echo "${deb#"$root"/}: ${program#"$unpacked"} names the source tree $root"
      status=1
    fi
  done
  rm -rf "$unpacked"
done
for deb in "$dir"/*.deb; do
  echo "== ${deb#"$root"/}"
  lintian --fail-on error "$deb" || { echo "lintian reports errors on ${deb#"$root"/}"; status=1; }
done
exit $status
