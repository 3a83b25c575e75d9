#!/usr/bin/env bash
# Builds the Debian package into build-package/: a build without tests, with
# Debian's own compiler and hardening flags for every binary, the picture
# module too, then `cpack -G DEB`. Checks that the package holds what it
# must, and runs lintian on it where installed, showing every tag it gives
# (informational and pedantic ones too) and failing on errors and warnings.
# Needs dpkg-dev (dpkg-buildflags, dpkg-shlibdeps).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
for tool in dpkg-deb dpkg-buildflags dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "package.sh: $tool is missing: apt-get install dpkg-dev" >&2
    exit 1
  fi
done

build="$root/build-package"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=None \
  -DKELPA_BUILD_TESTS=OFF -DKELPA_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build"
rm -f "$build"/kelpa_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kelpa_*.deb)

# What the package must install.
contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for path in ./usr/bin/kelpa ./usr/bin/kelpa-export \
  ./usr/libexec/kelpa/kelpa-export-pictures.so \
  ./usr/share/applications/kelpa.desktop \
  ./usr/share/icons/hicolor/16x16/apps/kelpa.png \
  ./usr/share/icons/hicolor/32x32/apps/kelpa.png \
  ./usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/kelpa.png \
  ./usr/share/icons/hicolor/scalable/apps/kelpa.svg \
  ./usr/share/metainfo/example.kelpa.Kelpa.metainfo.xml \
  ./usr/share/man/man1/kelpa.1.gz ./usr/share/man/man1/kelpa-export.1.gz \
  ./usr/share/bash-completion/completions/kelpa-export \
  ./usr/share/zsh/vendor-completions/_kelpa-export \
  ./usr/share/doc/kelpa/copyright ./usr/share/doc/kelpa/changelog.gz; do
  if ! grep -qxF "$path" <<<"$contents"; then
    echo "package.sh: $deb lacks $path" >&2
    exit 1
  fi
done
depends=$(dpkg-deb --field "$deb" Depends)
for dependency in libqt6widgets6 libqt6gui6 libqt6printsupport6 libqt6svg6 \
  fonts-ipafont-gothic; do
  if ! grep -q "\b$dependency\b" <<<"$depends"; then
    echo "package.sh: $deb does not depend on $dependency: $depends" >&2
    exit 1
  fi
done

if command -v lintian >/dev/null; then
  lintian --display-level '>=pedantic' --display-experimental \
    --fail-on error,warning "$deb"
else
  echo "package.sh: lintian is not installed; the package was not linted"
fi
echo "$deb"
